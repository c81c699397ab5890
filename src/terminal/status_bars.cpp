/*
 * Draws the top and bottom bars into the console's screen model and keeps what they show in one
 * shared BarState. DrawStatusBars stores the texts, paints both rows, and then has RefreshStatus
 * lay the clock and the time left over them. RefreshStatus can also run by itself, updating just
 * those two fields and the panel before it refreshes the console.
 */
#include "terminal/status_bars.h"

#include <algorithm>

#include "config/resource.h"
#include "config/settings.h"
#include "platform/screen_model.h"
#include "terminal/caller.h"
#include "terminal/door_file.h"
#include "terminal/screen_row.h"
#include "terminal/time_limit.h"

namespace qel {

namespace {

constexpr char kLeftGuillemet = static_cast<char>(174);
constexpr char kRightGuillemet = static_cast<char>(175);
constexpr char kLeftHalf = static_cast<char>(221);
constexpr char kRightHalf = static_cast<char>(222);
// Columns count from 1. The subtitle stops before column 66, which leaves the time left at column
// 74 untouched; the clock's last character is in column 78.
constexpr int kSubtitleEnd = 66;
constexpr int kHelpHintEnd = 57;
constexpr int kClockEnd = 78;
constexpr int kClockWidth = 20;
constexpr int kTimeLeftColumn = 74;

struct BarState {
    bool enabled = true;
    bool strictTime = false;
    std::string label;
    std::string subtitle;
    std::string runText;  // the sysop's run, named instead of a line
    char marker = ' ';
};

BarState& Bars()
{
    static BarState state;
    return state;
}

// Masked to 0 to 7, so that b + 8 in the drawing code is always a foreground from 8 to 15.
int Background() { return Terminal().statusBackground & 7; }

// Status bars draw only into a screen model, and only while switched on.
ScreenModel* BarScreen()
{
    return Bars().enabled ? Console().Screen() : nullptr;
}

std::string LineText()
{
    if (!Bars().runText.empty())
        return Bars().runText + " ";
    const DoorInfo& door = TheDoorInfo();
    if (!door.found)
        return "Unknown ";
    // A caller without a serial port who is still on a line is on a socket:
    // a caller on standard I/O has the console's terminal, so no bars show.
    if (door.port == 0)
        return CallerLineOpen() ? "SOCKET " : "LOCAL ";
    // Port 1 with a line rate of 38400 and a rate of 19200 gives "COM1: 38400/Lock=19200"; equal
    // rates leave the lock part out.
    std::string text = "COM" + std::to_string(door.port) + ": " + std::to_string(door.lineBaud);
    if (door.baud != door.lineBaud)
        text += "/Lock=" + std::to_string(door.baud);
    if (CallerLineOpen())
        text += " (fossil)";
    return text;
}

void DrawTopBar(ScreenModel& screen)
{
    int b = Background();
    ScreenRow row(screen, 1);
    row.Put(' ', b + 8, b).Put(kLeftGuillemet, b + 8, b);
    row.Put("QEL ", 15, b).Put(kVersionText, 15, b);
    String name = Resource(Setting::StatusBarGameName).AsText();
    if (!name.empty())
        row.Put(" " + name, 15, b);
    row.Put(kRightGuillemet, b + 8, b).Put("  ", b + 8, b);
    row.Put(LineText(), 7, b);
    row.ClearRest(7, b);
}

void DrawBottomBar(ScreenModel& screen)
{
    const BarState& bars = Bars();
    int b = Background();
    ScreenRow row(screen, screen.Rows());
    row.Put(" " + bars.label + " ", 7, b);
    row.Put(kLeftHalf, 0, b).Put(bars.marker, 14, b).Put(kRightHalf, 0, b).Put(' ', 15, b);
    for (char c : bars.subtitle) {
        if (row.Column() >= kSubtitleEnd)
            break;
        row.Put(c, 15, b);
    }
    // The hint takes 11 columns, so a start at column 56, the last one allowed, ends at 66, still
    // short of the time left.
    if (row.Column() < kHelpHintEnd) {
        row.Put(' ', 0, b).Put(kLeftHalf, 0, b);
        row.Put("F1 = Help", b >= 4 ? 14 : 11, b);
    }
    row.ClearRest(7, b);
}

} // namespace

void StartLocalScreen()
{
    ScreenModel* screen = Console().Screen();
    if (screen == nullptr)
        return;
    // The window first spans all rows so that the clearing reaches the bar rows too, and is then
    // narrowed: 2 to 24 on a 25-row screen.
    screen->SetColor(7, 0);
    screen->SetWindow(1, screen->Rows());
    screen->ClearWindow();
    screen->SetWindow(2, screen->Rows() - 1);
    screen->SetCursor(2, 1);
    screen->ShowCursor(true);
    Console().Refresh();
}

void SetStatusBarsEnabled(bool on) { Bars().enabled = on; }
bool StatusBarsEnabled() { return Bars().enabled; }
void SetStrictTime(bool on) { Bars().strictTime = on; }
void SetStatusLineText(std::string_view text) { Bars().runText.assign(text); }

void DrawStatusBars(std::string_view label, std::string_view subtitle, char marker)
{
    // Stored before the screen is looked up, so the texts are kept even when nothing can be drawn.
    BarState& bars = Bars();
    bars.label.assign(label);
    bars.subtitle.assign(subtitle);
    bars.marker = marker;
    ScreenModel* screen = BarScreen();
    if (screen == nullptr)
        return;
    // Painting the bars blanks the rest of each row, clock and time left included, so
    // RefreshStatus has to come last.
    DrawTopBar(*screen);
    DrawBottomBar(*screen);
    RefreshStatus();
}

void RefreshStatus(DateTime now)
{
    // Comes before the screen test, so the limit is enforced even with the bars off or no screen
    // model.
    if (Bars().strictTime)
        CheckTime();
    ScreenModel* screen = BarScreen();
    if (screen == nullptr)
        return;
    int b = Background();
    std::string clock = DateTimeText(now, 1);
    // Padded on the left to 20 characters, the clock fills columns 59 to 78 and wipes a longer
    // text drawn earlier.
    clock.insert(0, static_cast<std::size_t>(std::max(0, kClockWidth - static_cast<int>(clock.size()))), ' ');
    ScreenRow(*screen, 1, kClockEnd - static_cast<int>(clock.size()) + 1).Put(clock, b + 8, b);
    if (VisitHasTimeLimit()) {
        std::string left = "TL=" + std::to_string(MinutesLeft());
        // A fixed width lets "TL=99" blank out the last digit of "TL=100".
        left.resize(static_cast<std::size_t>(ScreenModel::kColumns - kTimeLeftColumn + 1), ' ');
        ScreenRow(*screen, screen->Rows(), kTimeLeftColumn).Put(left, b + 8, b);
    }
    DrawPanel();
    // The panel draws itself only while one is open; the bars must reach
    // the sysop's terminal either way.
    Console().Refresh();
}

void RefreshStatus() { RefreshStatus(Now()); }

void ResetStatusBars()
{
    Bars() = BarState{};
    ResetPanelState();
}

} // namespace qel
