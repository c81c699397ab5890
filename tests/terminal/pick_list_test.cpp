#include "terminal/pick_list.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/screen_model.h"
#include "terminal/input_stream.h"
#include "terminal/local_pick_window.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

constexpr ColorPair kNormal(7, 1);
constexpr ColorPair kHighlight(15, 7);
// No test draws in this pair, so a cell that still has it has not been drawn since it was created.
constexpr ColorPair kUntouched(-9, -9);

// A small text window that keeps what was drawn in each cell.
class GridWindow final : public PickWindow {
public:
    GridWindow(int rows, int columns)
        : columns_(columns), cells_(static_cast<std::size_t>(rows), Row(columns))
    {
    }

    int Rows() const override { return static_cast<int>(cells_.size()); }
    int Columns() const override { return columns_; }
    // Fills the row to its last column with spaces, so a shorter text leaves nothing of the old
    // one behind and the whole row takes the colour.
    void DrawRow(int row, std::string_view text, ColorPair color) override
    {
        for (int column = 1; column <= columns_; ++column) {
            std::size_t at = static_cast<std::size_t>(column - 1);
            DrawChar(row, column, at < text.size() ? text[at] : ' ', color);
        }
    }
    void DrawChar(int row, int column, char c, ColorPair color) override
    {
        // A failed ASSERT returns from this function, so a cell outside the window is reported and
        // not stored. Rows count from 0 and columns from 1.
        ASSERT_GE(row, 0);
        ASSERT_LT(row, Rows());
        ASSERT_GE(column, 1);
        ASSERT_LE(column, columns_);
        cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)] = {c, color};
    }
    // Drops the last row before adding one on top, so the height stays the same. The new row is
    // blank and untouched until the list draws it.
    void InsertTopRow() override
    {
        cells_.pop_back();
        cells_.insert(cells_.begin(), Row(columns_));
        ++inserted;
    }
    // The reverse of InsertTopRow: the rows move up and an untouched one comes in at the foot.
    void DeleteTopRow() override
    {
        cells_.erase(cells_.begin());
        cells_.push_back(Row(columns_));
        ++deleted;
    }
    void ShowCursor(bool shown) override { cursorShown = shown; ++cursorChanges; }

    // The rows' text without trailing spaces.
    std::vector<std::string> Text() const
    {
        std::vector<std::string> out;
        for (const Row& row : cells_) {
            std::string line;
            for (const Cell& cell : row)
                line += cell.c;
            // For a blank row the search gives npos, and npos + 1 is 0, so the whole line is
            // erased.
            line.erase(line.find_last_not_of(' ') + 1);
            out.push_back(line);
        }
        return out;
    }
    // The rows drawn in `color` from their first to their last column.
    std::vector<int> RowsIn(ColorPair color) const
    {
        std::vector<int> out;
        // A row counts only when all its cells have the colour, so a row painted in part is in no
        // result.
        for (std::size_t r = 0; r < cells_.size(); ++r)
            if (std::all_of(cells_[r].begin(), cells_[r].end(), [&](const Cell& c) { return c.color == color; }))
                out.push_back(static_cast<int>(r));
        return out;
    }

    int inserted = 0;
    int deleted = 0;
    int cursorChanges = 0;
    bool cursorShown = true;

private:
    struct Cell {
        char c = ' ';
        ColorPair color = kUntouched;
    };
    using Row = std::vector<Cell>;
    int columns_;
    std::vector<Row> cells_;
};

// Gives the keys one at a time. The queue is held by a shared pointer, so copies of the source
// take from the same keys. When they run out it returns 0, which ends the list with nothing chosen
// instead of leaving it waiting.
PickKeySource Script(std::vector<int> keys)
{
    auto queue = std::make_shared<std::deque<int>>(keys.begin(), keys.end());
    return [queue] {
        if (queue->empty())
            return 0;
        int key = queue->front();
        queue->pop_front();
        return key;
    };
}

// There are six names, so count must not exceed 6.
StringList Names(int count)
{
    static const char* const kNames[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay"};
    StringList list;
    for (int i = 0; i < count; ++i)
        list.Add(kNames[i]);
    return list;
}

constexpr int kEnter = kEnterKey;
constexpr int kEsc = kEscapeKey;
const std::string kUp(1, kUpArrow);
const std::string kDown(1, kDownArrow);

// One run of the list: chosen counts entries from 1, while highlighted is a window row counted
// from 0. The two last numbers are how often the window was scrolled down and up.
struct PickCase {
    const char* what;
    std::vector<int> keys;
    int chosen;
    std::vector<std::string> rows;
    int highlighted;
    int inserted;
    int deleted;
};

// Six names in a window of three rows and eight columns.
TEST(PickList, KeysMoveTheBarAndScrollTheWindow)
{
    const PickCase cases[] = {
        {"Enter takes the first", {kEnter}, 1, {"Ann", "Bob", "Cid"}, 0, 0, 0},
        {"down one", {kDownKey, kEnter}, 2, {"Ann", "Bob", "Cid"}, 1, 0, 0},
        {"Esc chooses nothing", {kDownKey, kEsc}, 0, {"Ann", "Bob", "Cid"}, 1, 0, 0},
        {"up stops at the first", {kUpKey, kEnter}, 1, {"Ann", "Bob", "Cid"}, 0, 0, 0},
        {"other keys do nothing", {'q', 'Z', 59 * 256, kEnter}, 1, {"Ann", "Bob", "Cid"}, 0, 0, 0},
        {"bottom row shows more below", {kDownKey, kDownKey, kEnter}, 3, {"Ann", "Bob", "Cid    " + kDown}, 2, 0, 0},
        {"one past the bottom scrolls", {kDownKey, kDownKey, kDownKey, kEnter}, 4,
         {"Bob", "Cid", "Dee    " + kDown}, 2, 0, 1},
        {"page down jumps to the last", {kPageDownKey, kEnter}, 6, {"Dee", "Eve", "Fay"}, 2, 0, 0},
        {"down stops at the last", {kPageDownKey, kDownKey, kEnter}, 6, {"Dee", "Eve", "Fay"}, 2, 0, 0},
        {"top row shows more above", {kPageDownKey, kUpKey, kUpKey, kEnter}, 4,
         {"Dee    " + kUp, "Eve", "Fay"}, 0, 0, 0},
        {"one past the top scrolls back", {kPageDownKey, kUpKey, kUpKey, kUpKey, kEnter}, 3,
         {"Cid    " + kUp, "Dee", "Eve"}, 0, 1, 0},
        {"page up jumps to the first", {kPageDownKey, kPageUpKey, kEnter}, 1, {"Ann", "Bob", "Cid"}, 0, 0, 0},
        {"top row one below the first shows more above", {kDownKey, kDownKey, kDownKey, kUpKey, kUpKey, kEnter}, 2,
         {"Bob    " + kUp, "Cid", "Dee"}, 0, 0, 1},
        {"no key can come", {kDownKey}, 0, {"Ann", "Bob", "Cid"}, 1, 0, 0},
    };
    for (const PickCase& c : cases) {
        GridWindow window(3, 8);
        EXPECT_EQ(ShowPickList(Names(6), kNormal, kHighlight, window, Script(c.keys)), c.chosen) << c.what;
        EXPECT_EQ(window.Text(), c.rows) << c.what;
        EXPECT_EQ(window.RowsIn(kHighlight), std::vector<int>{c.highlighted}) << c.what;
        std::vector<int> others;
        for (int r = 0; r < 3; ++r)
            if (r != c.highlighted)
                others.push_back(r);
        EXPECT_EQ(window.RowsIn(kNormal), others) << c.what;
        EXPECT_EQ(window.inserted, c.inserted) << c.what;
        EXPECT_EQ(window.deleted, c.deleted) << c.what;
        EXPECT_TRUE(window.cursorShown) << c.what;
        EXPECT_EQ(window.cursorChanges, 2) << c.what;
    }
}

TEST(PickList, ShortListLeavesTheOtherRowsAlone)
{
    GridWindow window(4, 6);
    // Page Down stops at the last name, not at the last row, and Down then has nowhere to go.
    EXPECT_EQ(ShowPickList(Names(2), kNormal, kHighlight, window, Script({kPageDownKey, kDownKey, kEnter})), 2);
    EXPECT_EQ(window.Text(), (std::vector<std::string>{"Ann", "Bob", "", ""}));
    EXPECT_EQ(window.RowsIn(kHighlight), std::vector<int>{1});
    EXPECT_EQ(window.RowsIn(kUntouched), (std::vector<int>{2, 3}));
}

TEST(PickList, EmptyListOrWindowChoosesNothingAndDrawsNothing)
{
    GridWindow window(3, 8);
    EXPECT_EQ(ShowPickList(StringList{}, kNormal, kHighlight, window, Script({kEnter})), 0);
    EXPECT_EQ(window.RowsIn(kUntouched), (std::vector<int>{0, 1, 2}));
    // The list returns before it hides the cursor, even with an Enter waiting.
    EXPECT_EQ(window.cursorChanges, 0);
    GridWindow none(0, 8);
    EXPECT_EQ(ShowPickList(Names(3), kNormal, kHighlight, none, Script({kEnter})), 0);
}

// The keys by their codes (scan code times 256): Up 72, PgUp 73, Down 80,
// PgDn 81; the arrows are characters 24 and 25.
TEST(PickList, KeyCodesAndArrowCharacters)
{
    GridWindow window(3, 8);
    EXPECT_EQ(ShowPickList(Names(6), kNormal, kHighlight, window,
                           Script({81 * 256, 72 * 256, 72 * 256, 73 * 256, 80 * 256, 80 * 256, kEnter})),
              3);
    EXPECT_EQ(window.Text(), (std::vector<std::string>{"Ann", "Bob", "Cid    \x19"}));
    GridWindow top(3, 8);
    EXPECT_EQ(ShowPickList(Names(6), kNormal, kHighlight, top, Script({81 * 256, 72 * 256, 72 * 256, kEnter})), 4);
    EXPECT_EQ(top.Text(), (std::vector<std::string>{"Dee    \x18", "Eve", "Fay"}));
    // Escape is 27, Enter 13.
    GridWindow escape(3, 8);
    EXPECT_EQ(ShowPickList(Names(6), kNormal, kHighlight, escape, Script({80 * 256, 27, 13})), 0);
    GridWindow enter(3, 8);
    EXPECT_EQ(ShowPickList(Names(6), kNormal, kHighlight, enter, Script({80 * 256, 13})), 2);
}

// A window of one row still takes a choice, scrolling at every move.
TEST(PickList, WindowOfOneRow)
{
    GridWindow window(1, 8);
    EXPECT_EQ(ShowPickList(Names(3), kNormal, kHighlight, window, Script({kDownKey, kDownKey, kEnter})), 3);
    EXPECT_EQ(window.Text(), std::vector<std::string>{"Cid    " + kUp});
    EXPECT_EQ(window.deleted, 2);
}

TEST(PickList, FilterChangesOrClearsKeys)
{
    // The filter sees each key before the list does. A 0 from the filter means the key is ignored,
    // unlike a 0 from the key source, which ends the list. Here j moves to 2, x and Esc are
    // dropped, j moves to 3 and Enter takes it.
    PickKeyFilter filter = [](int key) {
        if (key == 'j')
            return kDownKey;
        if (key == 'x' || key == kEsc)
            return 0;
        return key;
    };
    GridWindow window(3, 8);
    EXPECT_EQ(ShowPickList(Names(6), kNormal, kHighlight, window, Script({'j', 'x', kEsc, 'j', kEnter}), filter), 3);
    EXPECT_EQ(window.RowsIn(kHighlight), std::vector<int>{2});
}

// The local console's window: cursor sequences through the local stream,
// keys from the local keyboard.
TEST(LocalPickList, DrawsWithCursorSequencesAndReadsLocalKeys)
{
    test::ScriptedCaller caller(test::CallerOptions{.remote = false});
    caller.PressLocal(kDownKey);
    caller.PressLocal(kDownKey);
    caller.PressLocal(kEnter);
    // The area is rows 5 to 6 and six columns wide, so the third name can be reached only by
    // scrolling.
    int chosen = ShowLocalPickList(Names(3), kNormal, kHighlight, {}, LocalWindowArea{5, 6, 6});
    EXPECT_EQ(chosen, 3);
    // The scroll limits the region to rows 5 to 6, deletes the top row and then frees the region,
    // so lines outside the list stay where they are.
    EXPECT_EQ(caller.Console().TakeShown(),
              "\x1b[5;1HAnn   \x1b[6;1HBob   "   // the visible rows
              "\x1b[?25l"
              "\x1b[5;1HAnn   "                  // highlighted
              "\x1b[5;1HAnn   \x1b[6;1HBob   "   // Ann back to normal, Bob highlighted
              "\x1b[6;6H\x19"                    // more below
              "\x1b[6;1HBob   "                  // Bob back to normal, scroll by one
              "\x1b[5;6r\x1b[5;1H\x1b[M\x1b[r"
              "\x1b[6;1HCid   "
              "\x1b[?25h");
    // The bar was the last thing drawn, and its colour is left in force.
    EXPECT_EQ(caller.Console().Foreground(), kHighlight.foreground);
    EXPECT_EQ(caller.Console().Background(), kHighlight.background);
    EXPECT_FALSE(Local().InterpretAnsi());
}

// With a screen model the list is written into its cells: a full-width row
// at the window's foot never scrolls the screen, and the rows move inside
// the list's area only.
TEST(LocalPickList, DrawsIntoTheScreenModel)
{
    test::ScriptedCaller caller(test::CallerOptions{.remote = false});
    caller.Console().UseScreen();
    ScreenModel& screen = *caller.Console().Screen();
    screen.SetWindow(2, 24);
    // This text lies directly under the list, so a scroll that reached past row 6 would move it.
    screen.WriteAt(7, 1, "below", 7);
    for (int key : {kDownKey, kDownKey, kEnter})
        caller.PressLocal(key);
    EXPECT_EQ(LocalTextWindowArea().firstRow, 2);
    EXPECT_EQ(ShowLocalPickList(Names(3), kNormal, kHighlight, {}, LocalWindowArea{5, 6, 80}), 3);
    EXPECT_EQ(screen.RowText(5).substr(0, 4), "Bob ");
    EXPECT_EQ(screen.RowText(6).substr(0, 4), "Cid ");
    EXPECT_EQ(screen.RowText(7).substr(0, 5), "below");
    EXPECT_EQ(screen.At(6, 1).attribute, MakeAttribute(kHighlight.foreground, kHighlight.background));
    EXPECT_EQ(screen.At(5, 1).attribute, MakeAttribute(kNormal.foreground, kNormal.background));
    EXPECT_EQ(screen.WindowBottom(), 24);
    EXPECT_TRUE(screen.CursorShown());
}

// Colours that keep the background are drawn on black; the default area is
// the local text window.
TEST(LocalPickList, KeptBackgroundIsBlackAndTheAreaIsTheTextWindow)
{
    test::ScriptedCaller caller(test::CallerOptions{.remote = false});
    caller.Console().UseScreen();
    ScreenModel& screen = *caller.Console().Screen();
    screen.SetWindow(3, 20);
    screen.SetColor(7, 4);
    const LocalWindowArea area = LocalTextWindowArea();
    EXPECT_EQ(area.firstRow, 3);
    EXPECT_EQ(area.lastRow, 20);
    EXPECT_EQ(area.columns, 80);
    caller.PressLocal(kEnter);
    EXPECT_EQ(ShowLocalPickList(Names(2), ColorPair(3), ColorPair(14), {}, area), 1);
    EXPECT_EQ(screen.At(3, 1).attribute, MakeAttribute(14, 0));
    EXPECT_EQ(screen.At(4, 1).attribute, MakeAttribute(3, 0));
}

// Without a screen model the area is the text window between the two bars
// of a 25-row screen.
TEST(LocalPickList, DefaultAreaWithoutAScreen)
{
    test::ScriptedCaller caller(test::CallerOptions{.remote = false});
    const LocalWindowArea area = LocalTextWindowArea();
    EXPECT_EQ(area.firstRow, 2);
    EXPECT_EQ(area.lastRow, 24);
    EXPECT_EQ(area.columns, 80);
}

TEST(LocalPickList, NoKeyboardChoosesNothing)
{
    test::ScriptedCaller caller(test::CallerOptions{.remote = false});
    HeadlessConsole headless;
    SetConsole(&headless);
    // This console can supply no Enter or Esc, so the list has to end by itself.
    EXPECT_EQ(ShowLocalPickList(Names(3), kNormal, kHighlight), 0);
}

} // namespace
} // namespace qel
