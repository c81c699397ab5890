/*
 * Draws a three-row panel on the local screen and moves the bottom of the text window to make room
 * for it. One process-wide state holds the mode, the empire source and the last log line.
 * SetPanelMode stores the mode, adjusts the window and calls DrawPanel, which looks the mode up in
 * a table and writes a heading and two content rows. The source is asked again at each draw of a
 * status panel, so calling DrawPanel again brings the figures up to date.
 */
#include "terminal/sysop_panel.h"

#include "platform/screen_model.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/screen_row.h"
#include "terminal/status_bars.h"
#include "terminal/time_limit.h"

namespace qel {

namespace {

constexpr int kPanelRows = 3;
constexpr int kContentColumn = 3;

struct PanelState {
    PanelMode mode = PanelMode::None;
    PanelEmpireSource source;
    std::string lastLogLine;
};

PanelState& Panel()
{
    static PanelState state;
    return state;
}

// The mask keeps the colour within 0 to 7, so that the 8 added for values gives 8 to 15: with a
// status background of 1 they are written in 9.
int Background() { return Terminal().statusBackground & 7; }

// The two content rows: labels in 7 on black, values in b + 8.
class PanelLine {
public:
    PanelLine(ScreenModel& screen, int row) : row_(screen, row, kContentColumn) {}
    PanelLine& Label(std::string_view text, int foreground = 7)
    {
        row_.Put(text, foreground, 0);
        return *this;
    }
    PanelLine& Value(std::int64_t value)
    {
        row_.Put(NumberText(value), Background() + 8, 0);
        return *this;
    }
    PanelLine& Text(std::string_view text)
    {
        row_.Put(text, Background() + 8, 0);
        return *this;
    }
    int Column() const { return row_.Column(); }

private:
    ScreenRow row_;
};

bool RemoteVisit() { return CallerIsRemote(); }

void DrawHelp(PanelLine& first, PanelLine& second)
{
    first.Label("Alt-J = Shell, F1 = Help, F2 = Status");
    if (RemoteVisit())
        first.Label(", F5 = Return to BBS");
    if (VisitHasTimeLimit())
        second.Label("F7 = Subtract Time, F8 = Add Time");
    if (RemoteVisit())
        second.Label(", F10 = Chat");
}

void DrawOverall(const PanelEmpire& e, PanelLine& first, PanelLine& second)
{
    first.Label("Efficiency:  ").Value(e.netIncomePerPlanet).Label("  Score:  ").Value(e.score);
    first.Label("  Planets:  ").Value(e.planets).Label("  Net Worth:  ").Value(e.netWorth);
    second.Label(e.name, 15).Label("  Population:  ").Value(e.population).Label("  Money:  ").Value(e.money);
    // The bank comes last because it can be left out: a long name or large figures that have
    // already taken the row to column 63 drop it.
    if (second.Column() < 63)
        second.Label("  Bank:  ").Value(e.bank);
}

void DrawTurns(const PanelEmpire& e, PanelLine& first, PanelLine& second)
{
    first.Label("Turn:  ").Value(e.year).Label("  Turns Left:  ").Value(e.turnsLeft);
    if (e.year < 0)
        second.Label("This empire is currently in Protection");
}

void DrawPlanets(const PanelEmpire& e, PanelLine& first, PanelLine& second)
{
    // Same order as planetCounts; the two are matched by index alone.
    static constexpr const char* kNames[10] = {"Pet", "Edu", "Tou", "Foo", "Res", "Ore", "Gov", "Urb", "Sup", "Ant"};
    for (int i = 0; i < 10; ++i) {
        PanelLine& line = i < 5 ? first : second;
        std::string count = NumberText(e.planetCounts[static_cast<std::size_t>(i)]);
        // Padding on the left to 6 characters makes each cell 3 + 1 + 6 + 2 = 12 columns wide, so
        // the two rows of five line up. A longer count is not cut and pushes the rest of its row
        // to the right.
        if (count.size() < 6)
            count.insert(0, 6 - count.size(), ' ');
        line.Label(std::string(kNames[i]) + ":").Text(count).Label("  ");
    }
}

void DrawMilitary(const PanelEmpire& e, PanelLine& first, PanelLine& second)
{
    first.Label("Soldiers:  ").Value(e.soldiers).Label("  Fighters:  ").Value(e.fighters);
    first.Label("  Defense Stations:  ").Value(e.defenseStations);
    if (first.Column() < 65)
        first.Label("  Agents:  ").Value(e.agents);
    second.Label("Cruisers:  ").Value(e.cruisers).Label("  Generals:  ").Value(e.generals);
    second.Label("  Carriers:  ").Value(e.carriers);
    if (second.Column() < 60)
        second.Label("  Cmd. Ship:  ").Value(e.commandShipPercent).Text("%");
}

using EmpirePanel = void (*)(const PanelEmpire&, PanelLine&, PanelLine&);

struct PanelKind {
    PanelMode mode;
    const char* heading;
    // A kind without a draw function needs its own branch in DrawPanel, ahead of the one that
    // calls through this pointer.
    EmpirePanel draw;  // nullptr: not an empire panel
};

// A mode missing from this table would still take its rows from the text window in SetPanelMode,
// but DrawPanel would put nothing in them. None is left out on purpose: not finding it is what
// makes DrawPanel do nothing.
constexpr PanelKind kPanels[] = {
    {PanelMode::Help, "  Help", nullptr},
    {PanelMode::Overall, "  Status: Overall", DrawOverall},
    {PanelMode::TurnInformation, "  Status: Turn Information", DrawTurns},
    {PanelMode::Planets, "  Status: Planets", DrawPlanets},
    {PanelMode::Military, "  Status: Military", DrawMilitary},
    {PanelMode::Message, "  Message  [Recorded in SYSOP.LOG]", nullptr},
};

const PanelKind* FindPanel(PanelMode mode)
{
    for (const PanelKind& kind : kPanels)
        if (kind.mode == mode)
            return &kind;
    return nullptr;
}

// Null when the bars are off or the console has no screen; callers must test it before drawing.
ScreenModel* PanelScreen() { return StatusBarsEnabled() ? Console().Screen() : nullptr; }

void ClearPanelRows(ScreenModel& screen, int background)
{
    for (int row = screen.Rows() - kPanelRows; row < screen.Rows(); ++row)
        screen.FillRow(row, 1, MakeAttribute(7, background));
}

} // namespace

PanelMode CurrentPanelMode() { return Panel().mode; }

void SetPanelEmpireSource(PanelEmpireSource source) { Panel().source = std::move(source); }

void ResetPanelState() { Panel() = PanelState{}; }

bool PanelShown() { return PanelScreen() != nullptr && FindPanel(Panel().mode) != nullptr; }

void DrawPanel()
{
    ScreenModel* screen = PanelScreen();
    const PanelKind* kind = FindPanel(Panel().mode);
    if (screen == nullptr || kind == nullptr)
        return;
    int top = screen->Rows() - kPanelRows;
    // Clearing first keeps the ends of longer, older figures from showing behind shorter new ones.
    ClearPanelRows(*screen, 0);
    ScreenRow heading(*screen, top);
    heading.Put(kind->heading, 15, Background());
    heading.ClearRest(15, Background());
    PanelLine first(*screen, top + 1);
    PanelLine second(*screen, top + 2);
    if (kind->mode == PanelMode::Help) {
        DrawHelp(first, second);
    } else if (kind->mode == PanelMode::Message) {
        first.Label(Panel().lastLogLine, 14);
    } else if (Panel().source) {
        // With no current empire the heading stands over two blank rows.
        if (std::optional<PanelEmpire> empire = Panel().source())
            kind->draw(*empire, first, second);
    }
    Console().Refresh();
}

void SetPanelMode(PanelMode mode)
{
    ScreenModel* screen = PanelScreen();
    // Without a screen the mode stays as it was, so it does not claim rows that were never taken.
    if (screen == nullptr)
        return;
    PanelState& panel = Panel();
    bool wasOpen = panel.mode != PanelMode::None;
    bool open = mode != PanelMode::None;
    panel.mode = mode;
    int rows = screen->Rows();
    // Only a change between open and closed moves the window; going from one panel to another just
    // redraws. With 25 rows the window runs from 2 to 24 when closed and from 2 to 21 when open,
    // with the panel on 22 to 24.
    if (open && !wasOpen) {
        // The rows given up must not hide the line being written.
        if (screen->CursorRow() > rows - kPanelRows - 1) {
            // The cursor moves up with its text: from row 24 of 25 it goes to row 20, inside the
            // smaller window.
            screen->ScrollUp(kPanelRows + 1);
            screen->SetCursor(screen->CursorRow() - (kPanelRows + 1), screen->CursorColumn());
        }
        screen->SetWindow(2, rows - kPanelRows - 1);
    } else if (!open && wasOpen) {
        ClearPanelRows(*screen, 0);
        screen->SetWindow(2, rows - 1);
    }
    DrawPanel();
    // DrawPanel returns before its own refresh when the mode is None, so the cleared rows of a
    // closed panel reach the screen through this call.
    Console().Refresh();
}

void ShowSystemLogPanel(std::string_view line)
{
    Panel().lastLogLine.assign(line);
    // Line ends are taken off because the text goes into a single screen row.
    while (!Panel().lastLogLine.empty() && (Panel().lastLogLine.back() == '\n' || Panel().lastLogLine.back() == '\r'))
        Panel().lastLogLine.pop_back();
    SetPanelMode(PanelMode::Message);
}

} // namespace qel
