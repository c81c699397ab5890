#include "terminal/status_bars.h"

#include <gtest/gtest.h>

#include "config/resource.h"
#include "platform/screen_model.h"
#include "terminal/date_time.h"
#include "terminal/door_file.h"
#include "terminal/scripted_line.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ScriptedCaller;

// A scripted visit whose console keeps a 25-row screen, started as the
// program starts it.
class StatusScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetResources();
        caller_.Console().UseScreen();
        TheDoorInfo() = DoorInfo{};
        TheDoorInfo().found = true;
        // This is the b of the colour notes below: text in b + 8 has foreground 10, so its cells
        // read "A2", and grey text reads "72".
        Terminal().statusBackground = 2;
        StartLocalScreen();
    }
    // Runs before caller_ is destroyed. Door data and resources are globals, so a later test in
    // the same process would otherwise inherit them.
    void TearDown() override
    {
        TheDoorInfo() = DoorInfo{};
        ResetResources();
    }

    ScreenModel& Screen() { return *caller_.Console().Screen(); }
    // Rows and columns count from 1, but substr() offsets on the returned text count from 0:
    // offset 73 is column 74.
    std::string Row(int row) { return Screen().RowText(row); }
    // The attribute of each cell of a row from `first` to `last` as one
    // string of "fb" pairs (foreground in hex, background), e.g. "A2".
    std::string Colors(int row, int first, int last)
    {
        std::string out;
        for (int column = first; column <= last; ++column) {
            int a = Screen().At(row, column).attribute;
            // The low four bits are the foreground and the next three the background; bit 7 is
            // masked off. An attribute of 0x2A comes out as "A2".
            out += "0123456789ABCDEF"[a & 15];
            out += static_cast<char>('0' + ((a >> 4) & 7));
        }
        return out;
    }

    ScriptedCaller caller_{CallerOptions{.remote = false}};
};

std::string Repeat(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Blanks fill the rest of the row, so comparing with a padded text also proves that nothing else
// is left on that row. A text longer than the width is cut to it.
std::string Padded(std::string text, std::size_t width = 80)
{
    text.resize(width, ' ');
    return text;
}

TEST_F(StatusScreen, TopBarNamesProgramLineAndClock)
{
    DrawStatusBars("Bob", "Main Menu", ' ');
    std::string expected = Padded(" \xAEQEL 0.993b\xAF  LOCAL ");
    // The clock takes 18 characters from offset 60, which is columns 61 to 78, and leaves two
    // blank columns at the right edge.
    expected.replace(60, 18, "12-Jul-1994 8:00am");
    EXPECT_EQ(Row(1), expected);
    // Guillemets in b + 8, the name in 15, the line in 7, the clock in b + 8.
    EXPECT_EQ(Colors(1, 1, 2), "A2A2");
    // Column 1 is blank and column 2 the opening guillemet, so the ten characters of "QEL 0.993b"
    // fill columns 3 to 12 and the line text starts at column 16.
    EXPECT_EQ(Colors(1, 3, 12), Repeat("F2", 10));
    EXPECT_EQ(Colors(1, 13, 15), "A2A2A2");
    EXPECT_EQ(Colors(1, 16, 16), "72");
    EXPECT_EQ(Colors(1, 61, 61), "A2");
    EXPECT_EQ(Colors(1, 80, 80), "72");
}

TEST_F(StatusScreen, TopBarLineTexts)
{
    struct Case {
        bool found;
        int port;
        int lineBaud;
        int baud;
        const char* game;
        const char* text;
        const char* run = "";  // a sysop's run, named instead of the line
    } cases[] = {
        {false, 1, 2400, 2400, "", " \xAEQEL 0.993b\xAF  Unknown "},
        {true, 2, 2400, 2400, "", " \xAEQEL 0.993b\xAF  COM2: 2400 "},
        {true, 1, 14400, 38400, "", " \xAEQEL 0.993b\xAF  COM1: 14400/Lock=38400 "},
        {true, 0, 2400, 2400, "Deep Space", " \xAEQEL 0.993b Deep Space\xAF  LOCAL "},
        // The drop file a caller left says nothing of the sysop's runs.
        {false, 1, 2400, 2400, "", " \xAEQEL 0.993b\xAF  Sysop menu ", "Sysop menu"},
        {true, 1, 14400, 38400, "", " \xAEQEL 0.993b\xAF  Maintenance ", "Maintenance"},
    };
    for (const Case& c : cases) {
        ResetResources();
        if (*c.game)
            LoadResourceText(std::string("StatusBar.Game.Name \"") + c.game + "\"\n");
        DoorInfo& door = TheDoorInfo();
        door.found = c.found;
        door.port = c.port;
        door.lineBaud = c.lineBaud;
        door.baud = c.baud;
        SetStatusLineText(c.run);
        DrawStatusBars("Bob", "", ' ');
        EXPECT_EQ(Row(1).substr(0, std::string(c.text).size() + 1), std::string(c.text) + " ") << c.text;
    }
    SetStatusLineText("");
}

// A caller on a socket the board handed over has no serial port, but is not
// at the local keyboard either.
TEST_F(StatusScreen, SocketCallerIsNotShownAsLocal)
{
    ScriptedLine socket;
    SetCallerLine(&socket);
    DrawStatusBars("Bob", "", ' ');
    EXPECT_EQ(Row(1).substr(0, 22), " \xAEQEL 0.993b\xAF  SOCKET ");
    // The global line pointer refers to a local object and has to be cleared before that object
    // goes out of scope. The checks above use EXPECT, so a failure still reaches this call.
    SetCallerLine(nullptr);
}

TEST_F(StatusScreen, BottomBarCellsAndColors)
{
    DrawStatusBars("Bob", "Main Menu", '*');
    // The literal is split after \xDD because a hex escape takes every hex digit that follows, and
    // the F and 1 of "F1" would become part of it.
    EXPECT_EQ(Row(25), Padded(" Bob \xDD*\xDE Main Menu \xDD" "F1 = Help"));
    EXPECT_EQ(Colors(25, 1, 5), "7272727272");
    // Columns 6 to 8 are the left half block, the flag character and the right half block. The
    // blocks are black on the bar's background and the flag is yellow, 14.
    EXPECT_EQ(Colors(25, 6, 9), "02E202F2");
    EXPECT_EQ(Colors(25, 10, 18), Repeat("F2", 9));
    // Column 19 is the blank after the subtitle, 20 the half block and 21 the F of the hint, which
    // is drawn in 11.
    EXPECT_EQ(Colors(25, 19, 21), "0202B2");
    EXPECT_EQ(Colors(25, 22, 22), "B2");
    EXPECT_EQ(Colors(25, 80, 80), "72");
}

TEST_F(StatusScreen, BottomBarLongSubtitleAndBrightBackground)
{
    Terminal().statusBackground = 4;
    DrawStatusBars("Bob", std::string(70, 's'), '*');
    // The subtitle stops before column 66 and leaves no room for the hint.
    EXPECT_EQ(Row(25), Padded(" Bob \xDD*\xDE " + std::string(56, 's')));
    DrawStatusBars("Bob", std::string(40, 's'), '*');
    EXPECT_EQ(Row(25), Padded(" Bob \xDD*\xDE " + std::string(40, 's') + " \xDD" "F1 = Help"));
    EXPECT_EQ(Colors(25, 52, 52), "E4");
    DrawStatusBars("Bob", std::string(47, 's'), '*');
    EXPECT_EQ(Row(25), Padded(" Bob \xDD*\xDE " + std::string(47, 's')));
    // 46 characters end the subtitle before column 57: the hint still fits.
    DrawStatusBars("Bob", std::string(46, 's'), '*');
    EXPECT_EQ(Row(25), Padded(" Bob \xDD*\xDE " + std::string(46, 's') + " \xDD" "F1 = Help"));
}

// Only the low three bits of the status background count; below 4 the hint
// is in 11; the game's name is in 15.
TEST_F(StatusScreen, OddAndHighBackgrounds)
{
    struct Case {
        int setting;
        const char* bar;   // the first cell of the bottom bar
        const char* hint;  // the "F" of "F1 = Help"
    } cases[] = {{3, "73", "B3"}, {11, "73", "B3"}, {1, "71", "B1"}, {5, "75", "E5"}};
    LoadResourceText("StatusBar.Game.Name \"Deep Space\"\n");
    for (const Case& c : cases) {
        Terminal().statusBackground = c.setting;
        DrawStatusBars("Bob", "Main Menu", '*');
        EXPECT_EQ(Colors(25, 1, 1), c.bar) << c.setting;
        EXPECT_EQ(Colors(25, 22, 22), c.hint) << c.setting;
    }
    EXPECT_EQ(Row(1).substr(0, 24), " \xAEQEL 0.993b Deep Space\xAF");
    EXPECT_EQ(Colors(1, 13, 23), Repeat("F5", 11));
}

// The screen starts cleared in 7 on black, bars' rows included, with the
// text window from row 2 to row R - 1 and the cursor at its top left.
TEST_F(StatusScreen, StartClearsTheScreenInNormalColour)
{
    Screen().SetWindow(1, 25);
    Screen().SetColor(14, 1);
    Screen().WriteAt(1, 1, "top", MakeAttribute(14, 1));
    Screen().WriteAt(25, 1, "bottom", MakeAttribute(14, 1));
    Screen().SetCursor(10, 5);
    StartLocalScreen();
    EXPECT_EQ(Row(1), Padded(""));
    EXPECT_EQ(Row(25), Padded(""));
    EXPECT_EQ(Colors(1, 1, 1), "70");
    EXPECT_EQ(Colors(25, 80, 80), "70");
    EXPECT_EQ(Screen().Attribute(), MakeAttribute(7, 0));
    EXPECT_EQ(Screen().WindowTop(), 2);
    EXPECT_EQ(Screen().WindowBottom(), 24);
    EXPECT_EQ(Screen().CursorRow(), 2);
    EXPECT_EQ(Screen().CursorColumn(), 1);
}

// The clock keeps its time at midnight.
TEST_F(StatusScreen, ClockAtMidnightShowsTheTime)
{
    RefreshStatus(MakeDate(1994, 7, 13));
    EXPECT_EQ(Row(1).substr(59, 19), "13-Jul-1994 12:00am");
}

TEST_F(StatusScreen, TimeLeftAndTwentyFourHourClock)
{
    Terminal().timeLimitMinutes = 30;
    SetTimeDisplay({.hour24 = true, .separator = ':'});
    caller_.Clock().Advance(5 * 60 * 1000);
    DrawStatusBars("Bob", "", ' ');
    SetTimeDisplay({});
    EXPECT_EQ(Row(1).substr(58, 22), "    12-Jul-1994 8:05  ");
    EXPECT_EQ(Row(25).substr(73), "TL=25  ");
    EXPECT_EQ(Colors(25, 74, 74), "A2");
    // Three digits fit, and fewer digits later leave none behind.
    Terminal().timeLimitMinutes = 105;
    DrawStatusBars("Bob", "", ' ');
    EXPECT_EQ(Row(25).substr(73), "TL=100 ");
    Terminal().timeLimitMinutes = 14;
    DrawStatusBars("Bob", "", ' ');
    EXPECT_EQ(Row(25).substr(73), "TL=9   ");
    Terminal().timeLimitMinutes = -1;
    DrawStatusBars("Bob", "", ' ');
    EXPECT_EQ(Row(25).substr(73), "       ");
}

TEST_F(StatusScreen, OffDrawsNothing)
{
    SetStatusBarsEnabled(false);
    DrawStatusBars("Bob", "Main Menu", '*');
    RefreshStatus();
    SetPanelMode(PanelMode::Help);
    EXPECT_EQ(Row(1), Padded(""));
    EXPECT_EQ(Row(25), Padded(""));
    EXPECT_EQ(Row(22), Padded(""));
    // With the bars off, asking for a panel must not shrink the text window either, so its last
    // row stays 24.
    EXPECT_EQ(Screen().WindowBottom(), 24);
}

TEST_F(StatusScreen, CallerTextScrollsBetweenTheBars)
{
    DrawStatusBars("Bob", "", ' ');
    for (int i = 1; i <= 30; ++i)
        Caller() << "line " << i << "\n";
    EXPECT_EQ(Row(1).substr(0, 5), " \xAEQEL");
    // Each line ends in a newline, so the cursor waits on an empty row 24 and the last text stands
    // on row 23.
    EXPECT_EQ(Row(24), Padded(""));
    EXPECT_EQ(Row(23), Padded("line 30"));
    EXPECT_EQ(Row(25).substr(0, 5), " Bob ");
}

} // namespace
} // namespace qel

namespace qel {
namespace {

class PanelScreen : public StatusScreen {
protected:
    static PanelEmpire Sample()
    {
        PanelEmpire e;
        e.name = "Vega";
        e.netIncomePerPlanet = 12;
        e.score = 3456;
        e.planets = 40;
        e.netWorth = 1234567;
        e.population = 98765;
        e.money = 5000;
        e.bank = 77;
        e.year = -3;
        e.turnsLeft = 9;
        // The last count is the widest that fits: "10,000" fills the six-character field of the
        // Planets panel exactly. Four-digit figures such as the score 3456 are shown without a
        // comma.
        e.planetCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10000};
        e.soldiers = 100;
        e.fighters = 20;
        e.defenseStations = 3;
        e.agents = 4;
        e.cruisers = 5;
        e.generals = 6;
        e.carriers = 7;
        e.commandShipPercent = 50;
        return e;
    }
};

TEST_F(PanelScreen, ContentsOfEachMode)
{
    struct Case {
        PanelMode mode;
        const char* heading;
        const char* first;
        const char* second;
    } cases[] = {
        {PanelMode::Overall, "  Status: Overall",
         "  Efficiency:  12  Score:  3456  Planets:  40  Net Worth:  1,234,567",
         "  Vega  Population:  98,765  Money:  5000  Bank:  77"},
        {PanelMode::TurnInformation, "  Status: Turn Information", "  Turn:  -3  Turns Left:  9",
         "  This empire is currently in Protection"},
        {PanelMode::Planets, "  Status: Planets",
         "  Pet:     1  Edu:     2  Tou:     3  Foo:     4  Res:     5",
         "  Ore:     6  Gov:     7  Urb:     8  Sup:     9  Ant:10,000"},
        {PanelMode::Military, "  Status: Military",
         "  Soldiers:  100  Fighters:  20  Defense Stations:  3  Agents:  4",
         "  Cruisers:  5  Generals:  6  Carriers:  7  Cmd. Ship:  50%"},
    };
    SetPanelEmpireSource([] { return std::optional<PanelEmpire>(Sample()); });
    DrawStatusBars("Bob", "", ' ');
    for (const Case& c : cases) {
        SetPanelMode(c.mode);
        EXPECT_EQ(Row(22), Padded(c.heading)) << c.heading;
        EXPECT_EQ(Row(23), Padded(c.first)) << c.heading;
        EXPECT_EQ(Row(24), Padded(c.second)) << c.heading;
    }
    EXPECT_EQ(Colors(22, 1, 1), "F2");
    EXPECT_EQ(Colors(22, 80, 80), "F2");
    // Military was the last case drawn, so columns 3 and 8 of this row lie in the label
    // "Cruisers".
    EXPECT_EQ(Colors(24, 3, 3), "70");   // label
    EXPECT_EQ(Colors(24, 8, 8), "70");
    SetPanelMode(PanelMode::Overall);
    EXPECT_EQ(Colors(23, 16, 16), "A0");  // value in b + 8
    EXPECT_EQ(Colors(24, 3, 3), "F0");   // the empire's name in 15
}

TEST_F(PanelScreen, EmpirePanelsShowOnlyTheHeadingWithoutAnEmpire)
{
    SetPanelEmpireSource([] { return std::optional<PanelEmpire>(); });
    SetPanelMode(PanelMode::Military);
    EXPECT_EQ(Row(22), Padded("  Status: Military"));
    EXPECT_EQ(Row(23), Padded(""));
    EXPECT_EQ(Row(24), Padded(""));
}

TEST_F(PanelScreen, HelpDependsOnTheVisit)
{
    SetPanelMode(PanelMode::Help);
    EXPECT_EQ(Row(22), Padded("  Help"));
    EXPECT_EQ(Row(23), Padded("  Alt-J = Shell, F1 = Help, F2 = Status"));
    EXPECT_EQ(Row(24), Padded(""));
    Terminal().port = 1;
    Terminal().timeLimitMinutes = 60;
    // Changing the terminal settings draws nothing by itself; the panel picks up the new port and
    // time limit when it is drawn again.
    DrawPanel();
    EXPECT_EQ(Row(23), Padded("  Alt-J = Shell, F1 = Help, F2 = Status, F5 = Return to BBS"));
    EXPECT_EQ(Row(24), Padded("  F7 = Subtract Time, F8 = Add Time, F10 = Chat"));
    // A caller on a socket or standard I/O has port 0 but can still be
    // sent back to the board or chatted with.
    Terminal().port = 0;
    ScriptedLine socket;
    SetCallerLine(&socket);
    DrawPanel();
    EXPECT_EQ(Row(23), Padded("  Alt-J = Shell, F1 = Help, F2 = Status, F5 = Return to BBS"));
    SetCallerLine(nullptr);
}

TEST_F(PanelScreen, OpeningKeepsTheCursorVisibleAndClosingGivesTheRowsBack)
{
    // The text window starts at row 2, so 23 lines fill it to row 24. The last one has no newline,
    // which keeps the cursor on that row.
    for (int i = 1; i <= 23; ++i)
        Caller() << "line " << i << (i < 23 ? "\n" : "");
    ASSERT_EQ(Screen().CursorRow(), 24);
    SetPanelMode(PanelMode::Help);
    EXPECT_EQ(Screen().WindowBottom(), 21);
    // The panel takes three rows but the text moves up four, from row 24 to row 20, so one free
    // row remains above the panel.
    EXPECT_EQ(Screen().CursorRow(), 20);
    EXPECT_EQ(Row(20), Padded("line 23"));
    Caller() << "\nmore\nand more";
    // "more" lands on row 21, and the next newline scrolls only the shortened window, leaving the
    // panel's heading on row 22 in place.
    EXPECT_EQ(Row(21), Padded("and more"));
    EXPECT_EQ(Row(22), Padded("  Help"));
    SetPanelMode(PanelMode::None);
    EXPECT_EQ(Screen().WindowBottom(), 24);
    EXPECT_EQ(Row(22), Padded(""));
    EXPECT_EQ(Row(24), Padded(""));
}

// Opening scrolls only when the cursor is in one of the rows given up (22
// to 24 of 25): at row 21 it stays, at row 22 the window moves up four
// lines. Opening from another panel and "closing" with none open move
// nothing.
TEST_F(PanelScreen, OpeningScrollsOnlyForACursorInTheRowsGivenUp)
{
    struct Case {
        int cursorRow;
        int after;
    } cases[] = {{21, 21}, {22, 18}};
    for (const Case& c : cases) {
        StartLocalScreen();
        Screen().SetCursor(c.cursorRow, 1);
        SetPanelMode(PanelMode::Help);
        EXPECT_EQ(Screen().CursorRow(), c.after) << c.cursorRow;
        EXPECT_EQ(Screen().WindowTop(), 2);
        EXPECT_EQ(Screen().WindowBottom(), 21);
        SetPanelMode(PanelMode::Overall);
        EXPECT_EQ(Screen().CursorRow(), c.after) << c.cursorRow;
        EXPECT_EQ(Screen().WindowBottom(), 21);
        SetPanelMode(PanelMode::None);
        EXPECT_EQ(Screen().WindowTop(), 2);
        EXPECT_EQ(Screen().WindowBottom(), 24);
    }
    // With no panel open, none asked for changes nothing on the screen.
    Screen().WriteAt(23, 1, "caller text", 7);
    SetPanelMode(PanelMode::None);
    EXPECT_EQ(Row(23), Padded("caller text"));
    EXPECT_EQ(Screen().WindowBottom(), 24);
    EXPECT_FALSE(PanelShown());
}

// The panel's rows are cleared in 7 on black from column 1 when it opens
// and when it closes; the bottom bar stays.
TEST_F(PanelScreen, RowsClearedFromColumnOneInNormalColour)
{
    DrawStatusBars("Bob", "", ' ');
    for (int row = 22; row <= 24; ++row)
        Screen().WriteAt(row, 1, "caller text", MakeAttribute(14, 1));
    SetPanelMode(PanelMode::Help);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Row(24), Padded(""));
    EXPECT_EQ(Colors(24, 1, 1), "70");
    EXPECT_EQ(Colors(23, 80, 80), "70");
    Screen().WriteAt(24, 1, "x", MakeAttribute(14, 1));
    SetPanelMode(PanelMode::None);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Row(24), Padded(""));
    EXPECT_EQ(Colors(24, 1, 1), "70");
    EXPECT_EQ(Row(25).substr(0, 5), " Bob ");
    SetStatusBarsEnabled(false);
    SetPanelMode(PanelMode::Help);
    EXPECT_FALSE(PanelShown());
}

// The overall panel's bank stands only while the second row is before
// column 63, the agents while the first military row is before 65, the
// command ship while the second is before 60; protection only for a year
// below 0. The heading is on b (an odd one too), the planet counts in
// b + 8 on black.
TEST_F(PanelScreen, ItemsThatFitOnlyBeforeTheirColumn)
{
    PanelEmpire e = Sample();
    SetPanelEmpireSource([&] { return std::optional<PanelEmpire>(e); });
    Terminal().statusBackground = 3;
    // "  " + name + "  Population:  98,765  Money:  5000" ends at column
    // 42 + the name's length beyond 4.
    e.name = std::string(24, 'n');
    SetPanelMode(PanelMode::Overall);
    EXPECT_NE(Row(24).find("Bank:  77"), std::string::npos) << Row(24);
    e.name = std::string(25, 'n');
    DrawPanel();
    EXPECT_EQ(Row(24).find("Bank:"), std::string::npos) << Row(24);
    EXPECT_EQ(Colors(22, 1, 1), "F3");

    e.soldiers = 1'000'000;
    e.fighters = 20'000;
    e.cruisers = 1'000'000;
    e.generals = 1'000'000;
    SetPanelMode(PanelMode::Military);
    EXPECT_NE(Row(23).find("Agents:  4"), std::string::npos) << Row(23);
    EXPECT_NE(Row(24).find("Cmd. Ship:  50%"), std::string::npos) << Row(24);
    e.defenseStations = 30;
    e.carriers = 70;
    DrawPanel();
    EXPECT_EQ(Row(23).find("Agents:"), std::string::npos) << Row(23);
    EXPECT_EQ(Row(24).find("Cmd. Ship:"), std::string::npos) << Row(24);

    for (int year : {0, -1}) {
        e.year = year;
        SetPanelMode(PanelMode::TurnInformation);
        EXPECT_EQ(Row(24) == Padded("  This empire is currently in Protection"), year < 0) << year;
    }
    SetPanelMode(PanelMode::Planets);
    EXPECT_EQ(Colors(23, 7, 7), "B0");
}

TEST_F(PanelScreen, SystemLogLineIsShown)
{
    ShowSystemLogPanel("12-Jul-1994 8:00am:  File error\n");
    EXPECT_EQ(CurrentPanelMode(), PanelMode::Message);
    EXPECT_EQ(Row(22), Padded("  Message  [Recorded in SYSOP.LOG]"));
    // The newline that ends the log line is not shown, and the text is indented by two columns
    // like the other panels.
    EXPECT_EQ(Row(23), Padded("  12-Jul-1994 8:00am:  File error"));
    EXPECT_EQ(Colors(23, 3, 3), "E0");
}

} // namespace
} // namespace qel

namespace qel {
namespace {

TEST_F(StatusScreen, ClearScreenAndEndReportsStayInTheWindow)
{
    DrawStatusBars("Bob", "Main Menu", '*');
    Caller() << "some text\n";
    Caller().ClearScreen();
    // Clearing for the caller must wipe the text window, rows 2 to 24, and leave both bars
    // standing.
    for (int row = 2; row <= 24; ++row)
        EXPECT_EQ(Row(row), Padded("")) << row;
    EXPECT_EQ(Row(1).substr(0, 5), " \xAEQEL");
    EXPECT_EQ(Row(25).substr(0, 5), " Bob ");

    Terminal().inactivitySeconds = 5;
    // No key is queued, so the read runs into the five-second inactivity limit and the visit ends
    // with an exception that the test can catch.
    EXPECT_THROW((void)Keys().GetKey(), test::ProgramEnded);
    // The report's row depends on the cursor, so the window is searched as one string. The bars
    // are checked separately to show that the report did not overwrite them.
    std::string window;
    for (int row = 2; row <= 24; ++row)
        window += Row(row);
    EXPECT_NE(window.find("TIMEOUT:"), std::string::npos);
    EXPECT_EQ(Row(25).substr(0, 5), " Bob ");
    EXPECT_EQ(Row(1).substr(0, 5), " \xAEQEL");
}

} // namespace
} // namespace qel
