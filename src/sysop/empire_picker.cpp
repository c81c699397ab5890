/*
 * Draws a full-screen list of the empires in use on the local console and turns key presses into a
 * chosen slot. ChooseEmpireLocal builds the list once, then loops: MovedRow translates a key into
 * a row, and DrawRow repaints the row left and the row entered. Rows count from 1 through the slot
 * list, while letters follow the slot itself, so the two drift apart after an unused slot.
 */
#include <string>
#include <vector>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "platform/screen_model.h"
#include "sysop/empire_viewer.h"
#include "terminal/caller.h"
#include "terminal/local_pick_window.h"
#include "terminal/local_screen.h"
#include "terminal/output_stream.h"
#include "terminal/pick_list.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// Keys without a character have codes from 256 up, Home being 71 * 256 = 18176, so MovedRow can
// tell them from typed letters.
constexpr int kHomeKey = 71 * 256;
constexpr int kEndKey = 79 * 256;
constexpr int kAltXKey = 45 * 256;
constexpr int kPageStep = 5;

constexpr ColorPair kRowColor{7, 0};
constexpr ColorPair kLetterBracketColor{2, 0};
constexpr ColorPair kLetterColor{15, 2};

// The picker opens where the sysop left it, for the whole run.
int& RememberedRow()
{
    static int row = 1;
    return row;
}

std::string Padded(std::string text, std::size_t width, bool right)
{
    // Longer text is returned whole, so a wide number pushes the later columns right instead of
    // losing digits.
    if (text.size() >= width)
        return text;
    std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

std::string NumberField(std::int64_t value, std::size_t width)
{
    return Padded(NumberText(value, ThousandsSeparator()), width, true);
}

void DrawRow(int row, int slot, bool selected)
{
    const Empire& empire = Empires()[static_cast<std::size_t>(slot)];
    const ColorPair color =
        selected ? ColorPair{15, Terminal().statusBackground} : kRowColor;
    SetLocalCursor(row, 1);
    WriteLocalText("<", kLetterBracketColor);
    WriteLocalText(std::string(1, static_cast<char>('A' + slot)), kLetterColor);
    WriteLocalText(">", kLetterBracketColor);
    WriteLocalText(" " + Padded(std::string(empire.Name()), 30, false) + " ", color);
    WriteLocalText(NumberField(empire.TotalPlanets(), 10), ColorPair{11, color.background});
    WriteLocalText(NumberField(empire.score, 11), ColorPair{14, color.background});
    WriteLocalText(NumberField(empire.NetWorth(), 13), ColorPair{13, color.background});
    // The cursor comes to rest on the empire's letter.
    SetLocalCursor(row, 2);
}

void ClearWholeScreen()
{
    const int rows = Console().Screen() ? Console().Screen()->Rows() : 25;
    SetLocalWindow(1, rows);
    Local().SetColor(kRowColor.foreground, kRowColor.background);
    Local().ApplyColor();
    ClearLocalWindow();
}

// With only slots 0, 2 and 5 named the result is {0, 2, 5}, and rows 1 to 3 show A, C and F.
std::vector<int> ListedSlots()
{
    std::vector<int> slots;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (!Empires()[static_cast<std::size_t>(slot)].Name().empty())
            slots.push_back(slot);
    return slots;
}

// The row a key moves the selection to; 0 leaves it where it is.
int MovedRow(int key, int row, const std::vector<int>& slots)
{
    const int last = static_cast<int>(slots.size());
    // Moves stop at the ends: with 7 rows, Page Down from row 4 asks for 9 and gets 7.
    auto within = [last](int r) { return r < 1 ? 1 : (r > last ? last : r); };
    switch (key) {
    case kUpKey: return within(row - 1);
    case kDownKey: return within(row + 1);
    case kPageUpKey: return within(row - kPageStep);
    case kPageDownKey: return within(row + kPageStep);
    case kHomeKey: return 1;
    case kEndKey: return last;
    default: break;
    }
    const char letter = ToUpper(static_cast<char>(key));
    // The range test looks at `key` because the cast keeps only its low byte. With slots {0, 2,
    // 5}, C gives 2, found at index 1, so row 2; B finds nothing and gives 0.
    if (key > 0 && key < 256 && letter >= 'A' && letter <= 'Y')
        for (int i = 0; i < last; ++i)
            if (slots[static_cast<std::size_t>(i)] == letter - 'A')
                return i + 1;
    return 0;
}

} // namespace

int ChooseEmpireLocal()
{
    (void)OpenGalaxy();
    ClearWholeScreen();
    const std::vector<int> slots = ListedSlots();
    if (slots.empty()) {
        Local() << "Sorry, there are no users here!\nPress a key...";
        (void)WaitLocalKey();
        return -1;
    }
    const int last = static_cast<int>(slots.size());
    // The remembered row may lie past the end if empires have gone since, so it is brought back
    // into the list.
    int row = RememberedRow() < 1 ? 1 : (RememberedRow() > last ? last : RememberedRow());
    for (int r = 1; r <= last; ++r)
        DrawRow(r, slots[static_cast<std::size_t>(r - 1)], r == row);
    SetLocalCursor(row, 2);
    int chosen = -1;
    for (;;) {
        const int key = WaitLocalKey();
        if (key == '\r') {
            chosen = slots[static_cast<std::size_t>(row - 1)];
            break;
        }
        if (key == 0 || key == 27 || key == kAltXKey)
            break;
        const int moved = MovedRow(key, row, slots);
        if (moved == 0 || moved == row)
            continue;
        DrawRow(row, slots[static_cast<std::size_t>(row - 1)], false);
        row = moved;
        // Drawn last, because DrawRow leaves the cursor on the row it painted.
        DrawRow(row, slots[static_cast<std::size_t>(row - 1)], true);
    }
    RememberedRow() = row;
    ClearWholeScreen();
    return chosen;
}

} // namespace qel
