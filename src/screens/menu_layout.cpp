/*
 * Measures a menu in characters so that it can be drawn in even columns. LayoutMenu passes over
 * the items twice: first for the widest text and the width of each value column, then for the
 * widest whole item, which needs those results. From that width come the columns, the rows and the
 * frame lines. Item texts are measured after translation, text values as stored, matching the way
 * they are written. The menu itself is not changed.
 */
#include "screens/menu_layout.h"

#include <algorithm>

#include "terminal/output_stream.h"

namespace qel {
namespace {

// A row of the 80-column screen holds columns of F + 2 characters within 77.
constexpr int kScreenRoom = 77;

int NumberWidth(std::int64_t value)
{
    // Starts from a margin of 2, which is also the whole width for zero and negative numbers. Each
    // full group of three digits adds 4: 1234567 goes 2, 6, 10, and its leading digit makes 11.
    int width = 2;
    if (value <= 0)
        return width;
    while (value >= 1000) {
        width += 4;
        value /= 1000;
    }
    return width + (value >= 100 ? 4 : value >= 10 ? 2 : 1);
}

} // namespace

int VisibleLength(std::string_view text)
{
    return static_cast<int>(TranslateText(text).size());
}

bool TitleIsLiteral(std::string_view title)
{
    return !title.empty() && title.front() == '\\';
}

String ShownTitle(std::string_view title)
{
    return TitleIsLiteral(title) ? String(title.substr(1)) : TranslateText(title);
}

int MenuValueWidth(const MenuValue& value)
{
    if (value.kind == MenuValue::Kind::Number)
        return NumberWidth(value.number);
    const int length = value.text ? static_cast<int>(value.text->size()) : 0;
    // Texts of three or more characters get a margin of 2, shorter ones none: length 2 claims 2,
    // length 3 claims 5. A null text claims nothing.
    return length >= 3 ? length + 2 : length;
}

MenuLayout LayoutMenu(const Menu& menu)
{
    MenuLayout layout;
    for (int i = 0; i < menu.ItemCount(); ++i) {
        const MenuItem& item = menu.Item(i);
        int length = VisibleLength(item.Text());
        bool anyWidth = false;
        for (std::size_t p = 0; p < item.Values().size(); ++p) {
            const int width = MenuValueWidth(item.Values()[p]);
            layout.valueWidths[p] = std::max(layout.valueWidths[p], width);
            anyWidth = anyWidth || width != 0;
        }
        // Keeps two characters between a text and its values. An item whose values all have width
        // 0 needs no such gap.
        if (anyWidth)
            length += 2;
        layout.textWidth = std::max(layout.textWidth, length);
    }

    int valueColumns = 0;
    for (int width : layout.valueWidths)
        valueColumns += width;
    for (int i = 0; i < menu.ItemCount(); ++i) {
        const MenuItem& item = menu.Item(i);
        // An item with values fills the common text column and all value columns, whatever its own
        // text length; one without counts only its own text and the 4 characters before it.
        const int full = item.Values().empty() ? VisibleLength(item.Text()) + 4
                                               : layout.textWidth + 5 + valueColumns;
        layout.fullWidth = std::max(layout.fullWidth, full);
    }

    // With F = 24, 77 / 26 gives 2 columns, and 5 items then need (5 + 1) / 2 = 3 rows. An item
    // too wide for the screen still gets one column, and a column limit below 1 counts as 1. Only
    // a menu without items ends with 0 columns, which the next division must avoid.
    int columns = std::max(1, kScreenRoom / (layout.fullWidth + 2));
    columns = std::min(columns, std::max(1, menu.MaxColumns()));
    layout.columns = std::min(columns, menu.ItemCount());
    layout.rows = layout.columns > 0 ? (menu.ItemCount() + layout.columns - 1) / layout.columns : 0;

    const String title = ShownTitle(menu.Title());
    layout.lineWidth = static_cast<int>(title.size()) + 5 + (TitleIsLiteral(menu.Title()) ? 4 : 0);
    // The gap after the last column is not part of the line: 2 columns of F = 24 give 26 * 2 - 2 =
    // 50. A longer title widens the line.
    layout.lineWidth = std::max(layout.lineWidth, (layout.fullWidth + 2) * layout.columns - 2);
    return layout;
}

} // namespace qel
