#include "platform/ansi_interpreter.h"

#include <gtest/gtest.h>
#include <random>

#include "platform/screen_painter.h"

namespace qel {
namespace {

// A 25-row screen whose text window is rows 2 to 24, as the status bars
// leave it.
struct Screen {
    ScreenModel model{25};
    AnsiInterpreter ansi;
    Screen()
    {
        // The window is 23 rows high, and the cursor starts in its top left corner, where the
        // first fed text lands.
        model.SetWindow(2, 24);
        model.SetCursor(2, 1);
    }
    Screen& Feed(std::string_view bytes)
    {
        ansi.Feed(model, bytes);
        return *this;
    }
    // Takes a screen row, not a window row. Trailing blanks are cut, so an erased row compares
    // equal to an empty string.
    std::string Row(int row) const
    {
        std::string text = model.RowText(row);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }
    // Cursor as (window row, column).
    std::pair<int, int> Cursor() const { return {model.CursorRow() - model.WindowTop() + 1, model.CursorColumn()}; }
};

TEST(AnsiInterpreter, CursorCommandsStayInsideTheWindow)
{
    struct Case {
        const char* bytes;
        std::pair<int, int> cursor;
    } cases[] = {
        {"\x1b[5;10H", {5, 10}},
        {"\x1b[5;10f", {5, 10}},
        {"\x1b[H", {1, 1}},
        {"\x1b[0;0H", {1, 1}},
        {"\x1b[;7H", {1, 7}},
        {"\x1b[23;80H", {23, 80}},
        {"\x1b[5;10H\x1b[24;1H", {5, 10}},   // beyond the window's last row: ignored
        {"\x1b[5;10H\x1b[3;81H", {5, 10}},   // beyond column 80: ignored
        {"\x1b[5;10H\x1b[2A", {3, 10}},
        {"\x1b[5;10H\x1b[A", {4, 10}},
        {"\x1b[5;10H\x1b[9A", {1, 10}},
        {"\x1b[5;10H\x1b[30B", {23, 10}},
        {"\x1b[5;10H\x1b[99C", {5, 80}},
        {"\x1b[5;10H\x1b[3D", {5, 7}},
        {"\x1b[5;10H\x1b[20D", {5, 1}},
        {"\x1b[5;10H\x1b[s\x1b[H\x1b[u", {5, 10}},
        {"\x1b[5;10H\x1b[u", {5, 10}},       // nothing saved: stays
        {"\x1b[7H", {7, 1}},                  // a row alone: column 1
        {"\x1b[5;10H\x1b[7H", {7, 1}},        // the column of the earlier sequence is not kept
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.Feed(c.bytes);
        EXPECT_EQ(screen.Cursor(), c.cursor) << c.bytes + 1;
        EXPECT_FALSE(screen.ansi.Pending());
    }
}

TEST(AnsiInterpreter, AttributesTranslateAnsiColoursToPcColours)
{
    struct Case {
        const char* bytes;
        int attribute;
    } cases[] = {
        {"\x1b[1;33;44m", MakeAttribute(14, 1)},  // bright yellow on blue
        {"\x1b[31m", MakeAttribute(4, 0)},        // ANSI red is PC colour 4
        {"\x1b[34m", MakeAttribute(1, 0)},        // ANSI blue is PC colour 1
        {"\x1b[1;31m\x1b[m", 7},
        {"\x1b[1;31m\x1b[0m", 7},
        {"\x1b[1;31;0;32m", MakeAttribute(2, 0)},
        {"\x1b[5;36m", 0x80 | MakeAttribute(3, 0)},
        {"\x1b[32;41m\x1b[7m", MakeAttribute(4, 2)},
        {"\x1b[1;33m\x1b[;44m", MakeAttribute(7, 1)},  // an empty parameter before ";" is a 0
        {"\x1b[1;33;m", MakeAttribute(14, 0)},         // a missing one after the last ";" is absent, not a 0
        // Every ANSI colour at both ends of 30-37 and 40-47, blue and red
        // swapped: 0 black, 1 red (PC 4), 2 green, 3 yellow (PC 6), 4 blue
        // (PC 1), 5 magenta, 6 cyan (PC 3), 7 white.
        {"\x1b[30;47m", MakeAttribute(0, 7)},
        {"\x1b[37;40m", MakeAttribute(7, 0)},
        {"\x1b[33;45m", MakeAttribute(6, 5)},
        {"\x1b[35;43m", MakeAttribute(5, 6)},
        {"\x1b[32;46m", MakeAttribute(2, 3)},
        {"\x1b[36;42m", MakeAttribute(3, 2)},
        {"\x1b[33;44m\x1b[29;38;39;48;49m", MakeAttribute(6, 1)},  // just outside both ranges: no change
        {"\x1b[32;1m", MakeAttribute(10, 0)},                   // bright after the colour adds 8
        {"\x1b[32;5m", 0x80 | MakeAttribute(2, 0)},              // blink after the colour adds 128
        {"\x1b[31;42m\x1b[37;40m", MakeAttribute(7, 0)},          // 37 and 40 replace the colours there were
        // 7 swaps the two colours, whichever of their bits are set.
        {"\x1b[36;42m\x1b[7m", MakeAttribute(2, 3)},
        {"\x1b[31;44m\x1b[7m", MakeAttribute(1, 4)},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.Feed(c.bytes);
        EXPECT_EQ(screen.model.Attribute(), c.attribute) << c.bytes + 1;
    }
}

TEST(AnsiInterpreter, BrokenSequencesAreWrittenWithoutTheirEscape)
{
    struct Case {
        const char* bytes;
        const char* row;
    } cases[] = {
        {"\x1bXab", "Xab"},
        {"\x1b[12\x1b[1;1Hz", "[12[1;1Hz"},  // a second escape: the first sequence written, the escape dropped
        {"\x1b[3[x", "[3[x"},
        {"\x1b[5;100Hq", "[5;100Hq"},     // a parameter of 100 or more
        {"\x1b[2?q", "[2?q"},
        {"a\x1b[1;33mb", "ab"},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.Feed(c.bytes);
        EXPECT_EQ(screen.Row(2), c.row) << c.bytes + 1;
        EXPECT_FALSE(screen.ansi.Pending()) << c.bytes + 1;
    }
    Screen longOne;
    longOne.Feed("\x1b[" + std::string(60, '1') + "m");
    EXPECT_EQ(longOne.Row(2), "[" + std::string(60, '1') + "m");
    // "[" and 49 more collected characters, 50 in all, still make a
    // sequence (48 zeros and a 1: bright); one more writes it as text.
    Screen fifty;
    fifty.Feed("\x1b[" + std::string(48, ';') + "1m");
    EXPECT_EQ(fifty.Row(2), "");
    EXPECT_EQ(fifty.model.Attribute(), 0x0F);
    Screen fiftyOne;
    fiftyOne.Feed("\x1b[" + std::string(49, ';') + "1m");
    EXPECT_EQ(fiftyOne.Row(2), "[" + std::string(49, ';') + "1m");
    EXPECT_EQ(fiftyOne.model.Attribute(), 7);
}

TEST(AnsiInterpreter, ClearsTouchOnlyTheWindow)
{
    Screen screen;
    // The bars are written straight into the model, outside the window, to show that no clear
    // below reaches them.
    screen.model.WriteAt(1, 1, "top bar", 0x2F);
    screen.model.WriteAt(25, 1, "bottom bar", 0x2F);
    screen.Feed("one\r\ntwo\r\nthree\r\nfour");
    // Window row 3 is screen row 4. The clear takes the cursor's whole row: "three" goes although
    // the cursor stands in column 1.
    screen.Feed("\x1b[3;1H\x1b[1J");
    EXPECT_EQ(screen.Row(2), "");
    EXPECT_EQ(screen.Row(4), "");
    EXPECT_EQ(screen.Row(5), "four");
    // Erasing to the end of the line includes the cursor's own cell, so only the "f" in column 1
    // is left.
    screen.Feed("\x1b[4;2H\x1b[K");
    EXPECT_EQ(screen.Row(5), "f");
    // The "x" lies left of the cursor and still goes, because this clear too works on whole rows.
    screen.Feed("\x1b[1;1Hx\x1b[0J");
    EXPECT_EQ(screen.Row(2), "");
    EXPECT_EQ(screen.Row(5), "");
    screen.Feed("abc\x1b[2J");
    EXPECT_EQ(screen.Row(2), "");
    EXPECT_EQ(screen.Cursor(), std::make_pair(1, 1));
    EXPECT_EQ(screen.Row(1), "top bar");
    EXPECT_EQ(screen.Row(25), "bottom bar");
}

TEST(ScreenModel, ControlBytes)
{
    Screen screen;
    // Tab stops are 8 columns apart: from column 3 the tab moves to column 9.
    screen.Feed("ab\tc");
    EXPECT_EQ(screen.Row(2), "ab      c");
    screen.Feed("\r\n\x1b[1;79H\tz");  // a tab at the end of a row starts a new line
    EXPECT_EQ(screen.Row(3), "z");
    screen.Feed("\r\x08");              // backspace at column 1 goes to column 80 of the row above
    EXPECT_EQ(screen.Cursor(), std::make_pair(1, 80));
    screen.Feed("\x0b");
    EXPECT_EQ(screen.Cursor(), std::make_pair(1, 1));
    int bells = 0;
    screen.model.SetBell([&] { ++bells; });
    screen.Feed("\a\a");
    EXPECT_EQ(bells, 2);
    screen.Feed("\f");
    EXPECT_EQ(screen.Row(2), "");
}

// Backspace: one column left, or from column 1 to column 80 of the row
// above, blanking that cell; at the window's first row it stays. A tab goes
// to the next column after a multiple of 8.
TEST(ScreenModel, BackspaceAndTabAtTheirBoundaries)
{
    struct Case {
        const char* bytes;
        std::pair<int, int> cursor;
    } cases[] = {
        {"\x1b[1;5H\b", {1, 4}},
        {"\x1b[2;2H\b", {2, 1}},
        {"\x1b[3;1H\b", {2, 80}},
        {"\x1b[1;1H\b", {1, 1}},
        {"\x1b[1;8H\t", {1, 9}},
        {"\x1b[1;9H\t", {1, 17}},
        {"\x1b[1;72H\t", {1, 73}},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.model.WriteAt(2, 80, "Q", 7);
        screen.model.WriteAt(3, 80, "R", 7);
        screen.Feed(c.bytes);
        EXPECT_EQ(screen.Cursor(), c.cursor) << c.bytes + 1;
        EXPECT_EQ(screen.model.At(2, 80).c, 'Q') << c.bytes + 1;
        EXPECT_EQ(screen.model.At(3, 80).c, c.cursor == std::make_pair(2, 80) ? ' ' : 'R') << c.bytes + 1;
    }
    // Escape is dropped by the window's control handling; other control
    // bytes without a meaning there are written.
    Screen plain;
    WriteToScreen(plain.model, plain.ansi, "a\x1b\x1a\x1c" "b", false);
    EXPECT_EQ(plain.Row(2), "a\x1a\x1c" "b");
}

// The cursor is kept inside the window, rows and columns; text written at
// a fixed place stops at the end of its row; a row filled from a column
// is filled to column 80; clearing to the end of the line takes column 80.
TEST(ScreenModel, PlacesAndEndsOfRows)
{
    ScreenModel model(25);
    model.SetWindow(0, 30);
    EXPECT_EQ(model.WindowTop(), 1);
    EXPECT_EQ(model.WindowBottom(), 25);
    model.SetWindow(1, 10);
    EXPECT_EQ(model.WindowTop(), 1);
    model.SetWindow(2, 24);
    model.SetCursor(1, 0);
    EXPECT_EQ(std::make_pair(model.CursorRow(), model.CursorColumn()), std::make_pair(2, 1));
    model.SetCursor(30, 99);
    EXPECT_EQ(std::make_pair(model.CursorRow(), model.CursorColumn()), std::make_pair(24, 80));

    model.WriteAt(1, 78, "abcdef", 0x1F);
    EXPECT_EQ(model.RowText(1).substr(77), "abc");
    EXPECT_EQ(model.RowText(2), std::string(80, ' '));
    model.FillRow(25, 1, 0x2E);
    EXPECT_EQ(model.At(25, 80).attribute, 0x2E);
    model.FillRow(24, 80, 0x3A);
    EXPECT_EQ(model.At(24, 80).attribute, 0x3A);
    EXPECT_EQ(model.At(24, 79).attribute, 7);

    model.SetCursor(5, 1);
    for (int i = 0; i < 79; ++i)
        model.Put('x');
    model.Put('y');  // column 80
    model.SetCursor(5, 1);
    model.ClearToEndOfLine();
    EXPECT_EQ(model.RowText(5), std::string(80, ' '));
    EXPECT_EQ(ScreenModel(12).Rows(), 12);  // 12 rows are used as they are
    EXPECT_EQ(ScreenModel(11).Rows(), 25);
}

// A line inserted or deleted at the cursor moves the window's other rows,
// all 80 columns of them, and never the bars above and below.
TEST(ScreenModel, LinesInsertedAndDeletedAtTheCursor)
{
    ScreenModel model(25);
    model.SetWindow(2, 24);
    const std::string bar(80, '=');
    model.WriteAt(1, 1, bar, 0x1F);
    model.WriteAt(25, 1, bar, 0x1F);
    const std::string one = "1" + std::string(78, '-') + "A";
    const std::string two = "2" + std::string(78, '-') + "B";
    const std::string three = "3" + std::string(78, '-') + "C";
    model.WriteAt(2, 1, one, 7);
    model.WriteAt(3, 1, two, 7);
    model.WriteAt(4, 1, three, 7);
    model.WriteAt(24, 1, "last", 7);
    model.SetCursor(3, 5);
    model.InsertLine();
    EXPECT_EQ(model.RowText(2), one);
    EXPECT_EQ(model.RowText(3), std::string(80, ' '));
    EXPECT_EQ(model.RowText(4), two);
    EXPECT_EQ(model.RowText(5), three);
    EXPECT_EQ(model.RowText(24), std::string(80, ' ')) << "the last row went out below";
    EXPECT_EQ(model.RowText(1), bar);
    EXPECT_EQ(model.RowText(25), bar);
    model.DeleteLine();
    model.DeleteLine();
    EXPECT_EQ(model.RowText(2), one);
    EXPECT_EQ(model.RowText(3), three);
    EXPECT_EQ(model.RowText(4), std::string(80, ' '));
    EXPECT_EQ(model.RowText(24), std::string(80, ' '));
    EXPECT_EQ(model.RowText(1), bar);
    EXPECT_EQ(model.RowText(25), bar);
}

TEST(ScreenModel, TextScrollsInsideTheWindow)
{
    Screen screen;
    screen.model.WriteAt(25, 1, "bar", 0x2F);
    for (int i = 1; i <= 30; ++i)
        screen.Feed("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(screen.Row(2), "line 9");
    EXPECT_EQ(screen.Row(24), "");
    EXPECT_EQ(screen.Row(23), "line 30");
    EXPECT_EQ(screen.Row(25), "bar");
    // Every column of every row scrolls, and nothing of the bars moves.
    screen.model.WriteAt(1, 80, "T", 7);
    screen.Feed("\x1b[23;80Hz\r\n");
    EXPECT_EQ(screen.model.At(22, 80).c, 'z');
    EXPECT_EQ(screen.model.At(1, 80).c, 'T');
    screen.Feed(std::string(85, 'x'));
    EXPECT_EQ(screen.Row(23), std::string(80, 'x'));
    EXPECT_EQ(screen.Row(24), "xxxxx");
}

TEST(ScreenModel, FewRowsAreTakenAsTwentyFive)
{
    ScreenModel fresh(25);
    EXPECT_EQ(fresh.WindowTop(), 1);  // the whole screen until a window is set
    EXPECT_EQ(fresh.WindowBottom(), 25);
    EXPECT_EQ(fresh.Attribute(), 7);  // the current attribute starts as 7
    EXPECT_EQ(ScreenModel(5).Rows(), 25);
    EXPECT_EQ(ScreenModel(40).Rows(), 40);
}

// The sysop's terminal gets every colour as drawn: the sequence of each of
// the 256 attributes, read by the interpreter, is that attribute again.
TEST(ScreenPainter, EveryAttributeComesBackThroughTheInterpreter)
{
    for (int attribute = 0; attribute < 256; ++attribute) {
        Screen screen;
        screen.Feed(AttributeSequence(static_cast<std::uint8_t>(attribute)));
        EXPECT_EQ(screen.model.Attribute(), attribute) << AttributeSequence(static_cast<std::uint8_t>(attribute)).substr(1);
    }
}

TEST(ScreenPainter, DrawsOnlyWhatChanged)
{
    ScreenModel model(25);
    ScreenPainter painter(false);
    std::string first = painter.Paint(model);
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);
    // With nothing changed, only the hiding and showing of the cursor is sent.
    EXPECT_EQ(painter.Paint(model), "\x1b[?25l\x1b[?25h");
    model.SetColor(14, 1);
    model.Put('Q');
    model.WriteAt(3, 5, "ok", 7);
    // No move precedes the Q, as the cursor is already there. WriteAt leaves the model's cursor
    // and colour alone, so the painter ends by restoring both.
    EXPECT_EQ(painter.Paint(model), "\x1b[?25l\x1b[0;1;33;44mQ\x1b[3;5H\x1b[0;37;40mok\x1b[1;2H\x1b[0;1;33;44m\x1b[?25h");
    // A short gap on a row is written over rather than jumped.
    model.WriteAt(5, 1, "x", 7);
    // Two blanks cost 2 bytes, a jump to column 4 would cost 6.
    model.WriteAt(5, 4, "y", 7);
    EXPECT_EQ(painter.Paint(model), "\x1b[?25l\x1b[5;1H\x1b[0;37;40mx  y\x1b[1;2H\x1b[0;1;33;44m\x1b[?25h");
}

} // namespace
} // namespace qel

namespace qel {
namespace {

TEST(ScreenPainter, WindowScrollsBecomeTerminalScrolls)
{
    ScreenModel model(25);
    model.SetWindow(2, 24);
    model.SetCursor(24, 1);
    ScreenPainter painter(false);
    for (char c : std::string("abc\r\n"))
        model.PutControl(c);
    (void)painter.Paint(model);
    for (char c : std::string("def\r\n"))
        model.PutControl(c);
    // "abc" moved up a row by the terminal's own scroll; only "def" is new.
    EXPECT_EQ(painter.Paint(model),
              "\x1b[?25l\x1b[2;24r\x1b[24;1H\n\x1b[r\x1b[23;1Hdef\x1b[24;1H\x1b[?25h");
    EXPECT_EQ(model.RowText(22).substr(0, 3), "abc");
    // Three scrolls of the same window in a row go out as one of three lines.
    for (char c : std::string("g\r\nh\r\ni\r\n"))
        model.PutControl(c);
    const std::string three = painter.Paint(model);
    EXPECT_NE(three.find("\x1b[2;24r\x1b[24;1H\n\n\n\x1b[r"), std::string::npos) << three;
    EXPECT_EQ(model.RowText(20).substr(0, 3), "def");
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// A terminal as xterm behaves for the sequences the painter sends: cursor
// position, SGR, clear, scroll region and line feed, cursor shown or
// hidden, and the cursor held at column 80 until the next character.
class Terminal {
public:
    void Feed(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                std::size_t end = i + 2;
                while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end])))
                    ++end;
                ASSERT_LT(end, bytes.size());
                Sequence(std::string(bytes.substr(i + 2, end - i - 2)), bytes[end]);
                i = end;
            } else if (c == '\n') {
                LineFeed();
            } else {
                ASSERT_GE(static_cast<unsigned char>(c), 32) << "a control byte reached the terminal";
                ASSERT_NE(c, 127) << "a control byte reached the terminal";
                if (wrap_) {
                    column_ = 1;
                    LineFeed();
                }
                cells_[Index(row_, column_)] = ScreenCell{c, attribute_};
                wrap_ = column_ == 80;
                column_ += column_ < 80 ? 1 : 0;
            }
        }
    }
    const ScreenCell& At(int row, int column) const { return cells_[Index(row, column)]; }
    std::pair<int, int> Cursor() const { return {row_, column_}; }
    bool CursorShown() const { return cursorShown_; }

private:
    static std::size_t Index(int row, int column) { return static_cast<std::size_t>((row - 1) * 80 + column - 1); }
    static std::vector<int> Numbers(const std::string& text)
    {
        std::vector<int> numbers;
        std::string part;
        for (char c : text + ";") {
            if (c == ';') {
                numbers.push_back(part.empty() ? 0 : std::stoi(part));
                part.clear();
            } else if (c != '?') {
                part += c;
            }
        }
        return numbers;
    }
    void Sequence(const std::string& text, char command)
    {
        const std::vector<int> n = Numbers(text);
        static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        switch (command) {
        case 'H':
            row_ = std::max(n[0], 1);
            column_ = n.size() > 1 ? std::max(n[1], 1) : 1;
            wrap_ = false;
            break;
        case 'J':
            std::fill(cells_.begin(), cells_.end(), ScreenCell{' ', attribute_});
            break;
        case 'm':
            for (int v : n) {
                if (v == 0)
                    attribute_ = 7;
                else if (v == 1)
                    attribute_ |= 0x08;
                else if (v == 5)
                    attribute_ |= 0x80;
                else if (v >= 30 && v <= 37)
                    attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF8) | kPc[v - 30]);
                else if (v >= 40 && v <= 47)
                    attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | (kPc[v - 40] << 4));
            }
            break;
        case 'r':
            top_ = text.empty() ? 1 : n[0];
            bottom_ = text.empty() ? 25 : n[1];
            row_ = column_ = 1;
            wrap_ = false;
            break;
        case 'l':
        case 'h':
            if (text == "?25")
                cursorShown_ = command == 'h';
            break;
        default: FAIL() << "unexpected sequence " << text << command;
        }
    }
    void LineFeed()
    {
        wrap_ = false;
        if (row_ != bottom_) {
            row_ += row_ < 25 ? 1 : 0;
            return;
        }
        for (int row = top_; row < bottom_; ++row)
            for (int column = 1; column <= 80; ++column)
                cells_[Index(row, column)] = cells_[Index(row + 1, column)];
        for (int column = 1; column <= 80; ++column)
            cells_[Index(bottom_, column)] = ScreenCell{' ', attribute_};
    }

    // What the terminal showed before the program drew on it.
    std::vector<ScreenCell> cells_ = std::vector<ScreenCell>(25 * 80, ScreenCell{'?', 0x5A});
    int row_ = 9;
    int column_ = 33;
    bool wrap_ = false;
    std::uint8_t attribute_ = 0x5A;
    int top_ = 1;
    int bottom_ = 25;
    bool cursorShown_ = false;
};

// Whatever the screen model goes through, the terminal the painter draws on
// ends up showing it: every cell in its colour, the cursor where it is.
TEST(ScreenPainter, TheTerminalShowsWhatTheModelHolds)
{
    std::mt19937 random(29);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    ScreenModel model(25);
    model.SetWindow(2, 24);
    ScreenPainter painter(false);
    Terminal terminal;
    for (int round = 0; round < 400; ++round) {
        for (int step = pick(1, 4); step > 0; --step) {
            const auto attribute = static_cast<std::uint8_t>(pick(0, 255));
            switch (pick(0, 6)) {
            case 0: {
                std::string text;
                for (int k = pick(1, 12); k > 0; --k)
                    text += static_cast<char>(pick(0, 3) == 0 ? pick(128, 255) : pick(32, 126));
                model.WriteAt(pick(1, 25), pick(1, 80), text, attribute);
                break;
            }
            case 1: model.FillRow(pick(1, 25), pick(1, 80), attribute); break;
            case 2:
                model.SetAttribute(attribute);
                for (int k = pick(1, 30); k > 0; --k)
                    model.PutControl(pick(0, 4) == 0 ? '\n' : static_cast<char>(pick(33, 126)));
                break;
            case 3: model.SetCursor(pick(1, 25), pick(1, 80)); break;
            case 4: model.ShowCursor(pick(0, 1) == 1); break;
            case 5:
                model.SetAttribute(attribute);
                for (int k = pick(1, 30); k > 0; --k)
                    model.PutControl('\n');
                break;
            case 6:
                model.SetCursor(pick(2, 24), 1);
                model.WriteAt(model.CursorRow(), 1, std::string(80, static_cast<char>(pick(65, 90))), attribute);
                break;
            }
        }
        terminal.Feed(painter.Paint(model));
        ASSERT_FALSE(HasFatalFailure());
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column)
                ASSERT_EQ(terminal.At(row, column), model.At(row, column))
                    << "round " << round << ", row " << row << ", column " << column;
        ASSERT_EQ(terminal.Cursor(), std::make_pair(model.CursorRow(), model.CursorColumn())) << "round " << round;
        ASSERT_EQ(terminal.CursorShown(), model.CursorShown()) << "round " << round;
    }
}

// Control bytes in a cell would move the terminal's cursor: they go out as
// spaces; from 32 to 126, and 128 on, the byte itself (or its Unicode
// form).
TEST(ScreenPainter, ControlBytesInCellsGoOutAsSpaces)
{
    ScreenModel model(25);
    model.WriteAt(1, 1, std::string("\x1f\x20\x7e\x7f\x80\x41\x00", 7), 7);
    ScreenPainter plain(false);
    EXPECT_NE(plain.Paint(model).find(std::string("  ~ \x80" "A ", 7)), std::string::npos);
    ScreenPainter utf8(true);
    EXPECT_NE(utf8.Paint(model).find("  ~ \xc3\x87" "A "), std::string::npos);
    // A first cell in black on black gets its colour too: the terminal's
    // colour after the reset is 7.
    ScreenModel dark(25);
    dark.WriteAt(1, 1, "x", 0);
    EXPECT_EQ(ScreenPainter(false).Paint(dark).rfind("\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H\x1b[0;30;40mx", 0), 0u);
}

} // namespace
} // namespace qel
