// Drawing a menu: the framed title line, the items in rows filled column by
// column, and the bottom line.
#include "screens/menu.h"
#include "screens/menu_layout.h"
#include "terminal/caller.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

// Writes nothing when count is zero or negative.
void LineCharacters(OutputStream& out, int count)
{
    for (int i = 0; i < count; ++i)
        out.PutChar(kHorizontalLine);
}

void TopLine(OutputStream& out, const Menu& menu, const MenuLayout& layout)
{
    const MenuColors& colors = menu.Colors();
    out << ColorFromByte(colors[1]);
    if (menu.Title().empty()) {
        LineCharacters(out, layout.lineWidth);
        return;
    }
    const String shown = ShownTitle(menu.Title());
    const int t = static_cast<int>(shown.size()) + 2 + (TitleIsLiteral(menu.Title()) ? 1 : 0);
    const int lines = layout.lineWidth - t;
    LineCharacters(out, lines / 2);
    out << '[' << ColorFromByte(colors[0]);
    out.PutUntranslated(shown);
    out << ColorFromByte(colors[1]) << ']';
    LineCharacters(out, lines - lines / 2);
}

void DrawValue(OutputStream& out, const MenuValue& value, int width, ColorByte color)
{
    out << ColorFromByte(color);
    out.RightWidth(width);
    if (value.kind == MenuValue::Kind::Number) {
        // A negative number shows as a lone dash, right-aligned like the numbers; its value is not
        // written.
        if (value.number < 0)
            out.PutString("-");
        else
            out.PutNumber(value.number);
    } else {
        // Shown as stored (names of empires and topics): the column was
        // measured on the text itself.
        out.PutUntranslated(value.text ? std::string_view(*value.text) : std::string_view(" "));
    }
    // Set back to 0 so that the column width does not carry over to whatever is written next.
    out.Width(0);
}

// The three blanks of an item without a hot-key stand where the key and its brackets would be, so
// texts line up down a column. LayoutMenu counts on this: key part 3, blank 1, text padded to T +
// 1, then the values. A change here needs the same change in its widths.
void DrawItem(OutputStream& out, const MenuItem& item, const MenuLayout& layout, bool lastOfRow)
{
    if (item.Hidden())
        return;
    const MenuItemColors& colors = item.Colors();
    if (item.HotKey() != '\0') {
        const OutputColors& look = TheOutputColors();
        out << ColorFromByte(colors[0]) << look.menuLeftBracket << ColorFromByte(colors[1])
            << item.HotKey() << ColorFromByte(colors[0]) << look.menuRightBracket;
    } else {
        out << "   ";
    }
    out << ColorFromByte(colors[2]) << ' ';
    // Padding matters only when something follows on the row, a value or a further item; otherwise
    // width 0 avoids trailing blanks.
    const bool padded = !item.Values().empty() || !lastOfRow;
    out.Width(padded ? layout.textWidth + 1 : 0);
    out.PutString(item.Text());
    out.Width(0);
    // Value p uses column width p and colour 3 + p, the first three colours being those of the
    // brackets, the key and the text. An item may have no more than kMenuMaxValues values.
    for (std::size_t p = 0; p < item.Values().size(); ++p)
        DrawValue(out, item.Values()[p], layout.valueWidths[p], colors[3 + p]);
}

// Row r holds the items r, r + R, r + 2R, ... A row whose items are all
// hidden writes nothing, not even its line end.
void DrawRow(OutputStream& out, const Menu& menu, const MenuLayout& layout, int row)
{
    bool shown = false;
    for (int index = row; index < menu.ItemCount(); index += layout.rows) {
        // With 7 items in 3 rows, row 0 visits 0, 3 and 6, and 6 + 3 >= 7 marks item 6 as the
        // last; row 1 ends at item 4.
        const bool last = index + layout.rows >= menu.ItemCount();
        DrawItem(out, menu.Item(index), layout, last);
        shown = shown || !menu.Item(index).Hidden();
        if (!last)
            out << "  ";
    }
    if (shown)
        out.NewLine();
}

} // namespace

void Menu::Draw() const
{
    OutputStream& out = Caller();
    // Measured afresh for each drawing, so a column limit that Run has just changed takes effect
    // here. A menu without items has 0 rows and gets only its two frame lines.
    const MenuLayout layout = LayoutMenu(*this);
    out.NewLine();
    TopLine(out, *this, layout);
    out.NewLine();
    for (int row = 0; row < layout.rows; ++row)
        DrawRow(out, *this, layout, row);
    out << ColorFromByte(colors_[1]);
    LineCharacters(out, layout.lineWidth);
    out.NewLine();
    out << NormalColor;
}

// The short form needs no layout: the line on each side of the title is a fixed two characters.
void Menu::DrawHeading() const
{
    OutputStream& out = Caller();
    out.NewLine();
    out << ColorFromByte(colors_[1]);
    LineCharacters(out, 2);
    out << '[' << ColorFromByte(colors_[0]);
    out.PutUntranslated(ShownTitle(title_));
    out << ColorFromByte(colors_[1]) << ']';
    LineCharacters(out, 2);
    out << NormalColor;
    out.NewLine();
}

} // namespace qel
