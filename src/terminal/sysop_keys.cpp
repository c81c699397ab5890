/*
 * Binds the sysop's function and Alt keys to their actions and does the timed work of the idle
 * routine: redrawing the panel, refreshing the clock and calling the market hook. InstallSysopKeys
 * registers the key table, RunSysopIdle does whatever has come due, and SysopIdleDueMs says how
 * long a wait may last before that is needed again. The last two share one IdleState, so a change
 * to a condition in one must be matched in the other.
 */
#include "terminal/sysop_keys.h"

#include <algorithm>

#include "config/resource.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "terminal/caller.h"
#include "terminal/door_exits.h"
#include "terminal/key_input.h"
#include "terminal/status_bars.h"
#include "terminal/sysop_panel.h"
#include "terminal/time_limit.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr int kTimeStep = 5;
constexpr int kMostMinutes = 999;
constexpr std::int64_t kPanelEveryMs = 2000;
constexpr std::int64_t kClockEveryMs = 61'000;
constexpr std::int64_t kMarketAfterMs = 1000;
constexpr std::int64_t kSlotRetryMs = 1000;

// The Ms fields are monotonic times and mean nothing until `started` is set; clockSlot is the wall
// clock divided by ten.
struct IdleState {
    bool started = false;
    std::int64_t firstRunMs = 0;
    std::int64_t panelMs = 0;
    std::int64_t clockMs = 0;
    std::int64_t clockSlot = 0;
    std::function<void()> market;
    std::function<bool()> marketActive;
};

IdleState& Idle()
{
    static IdleState state;
    return state;
}

void ToggleHelp()
{
    SetPanelMode(CurrentPanelMode() == PanelMode::Help ? PanelMode::None : PanelMode::Help);
}

void NextStatusPanel()
{
    static constexpr PanelMode kOrder[] = {PanelMode::Overall, PanelMode::TurnInformation, PanelMode::Planets,
                                           PanelMode::Military, PanelMode::None};
    // The search leaves out the final None, so both None and Help count as not found and lead to
    // Overall. Otherwise the next entry is taken, which after Military is None.
    const PanelMode* at = std::find(std::begin(kOrder), std::end(kOrder) - 1, CurrentPanelMode());
    SetPanelMode(at == std::end(kOrder) - 1 ? PanelMode::Overall : at[1]);
}

// F7 takes time off a visit with a limit, never below 0; F8 adds time, up
// to 999 minutes. A visit without a limit keeps none: both only refresh.
void SubtractTime()
{
    // A reference, so the visit's own limit changes: 3 minutes become 0 here, and 997 become 999
    // in AddTime.
    int& limit = Terminal().timeLimitMinutes;
    if (VisitHasTimeLimit())
        limit = std::max(limit - kTimeStep, 0);
    RefreshStatus();
}

void AddTime()
{
    int& limit = Terminal().timeLimitMinutes;
    if (VisitHasTimeLimit())
        limit = std::min(limit + kTimeStep, kMostMinutes);
    RefreshStatus();
}

struct SysopHotKey {
    int scanCode;
    HotKeyKind kind;
    void (*action)();
};

const SysopHotKey kSysopKeys[] = {
    {SysopKey::F1, HotKeyKind::Status, ToggleHelp},
    {SysopKey::F2, HotKeyKind::Status, NextStatusPanel},
    {SysopKey::AltS, HotKeyKind::Status, NextStatusPanel},
    {SysopKey::F5, HotKeyKind::Status, [] { InterruptProgram(); }},
    {SysopKey::AltH, HotKeyKind::Status, [] { InterruptProgram(); }},
    {SysopKey::F7, HotKeyKind::Status, SubtractTime},
    {SysopKey::F8, HotKeyKind::Status, AddTime},
    {SysopKey::AltJ, HotKeyKind::Screen, RunSysopShell},
    {SysopKey::AltF4, HotKeyKind::Screen, RunSysopShell},
    {SysopKey::F10, HotKeyKind::Screen, RunChat},
    {SysopKey::AltC, HotKeyKind::Screen, RunChat},
};

} // namespace

void InstallSysopKeys()
{
    SetStrictTime(Resource(Setting::StrictTime).AsBool());
    bool all = true;
    for (const SysopHotKey& key : kSysopKeys)
        all = AddHotKey(key.scanCode * 256, key.action, key.kind) && all;
    if (!all)
        Local() << "Warning:  out of memory.  Could not install function keys as hotkeys.\n";
}

void SetMarketIdleHook(std::function<void()> hook, std::function<bool()> active)
{
    Idle().market = std::move(hook);
    Idle().marketActive = std::move(active);
}

void RunSysopIdle()
{
    IdleState& idle = Idle();
    std::int64_t now = GetClock().MonotonicMs();
    // The first call only sets the starting times, so nothing is drawn and the market hook is not
    // called until later calls.
    if (!idle.started) {
        idle.started = true;
        idle.firstRunMs = idle.panelMs = idle.clockMs = now;
        idle.clockSlot = Now() / 10;
    }
    if (now - idle.panelMs >= kPanelEveryMs) {
        idle.panelMs = now;
        DrawPanel();
    }
    std::int64_t slot = Now() / 10;
    if (now - idle.clockMs >= kClockEveryMs && slot != idle.clockSlot) {
        idle.clockMs = now;
        idle.clockSlot = slot;
        RefreshStatus();
    }
    if (now - idle.firstRunMs > kMarketAfterMs && idle.market)
        idle.market();
}

std::int64_t SysopIdleDueMs()
{
    // Milliseconds until RunSysopIdle next has work. 0 is kept for "not started yet"; later
    // results are at least 1, even when something is overdue.
    const IdleState& idle = Idle();
    if (!idle.started)
        return 0;
    Clock& clock = GetClock();
    const std::int64_t now = clock.MonotonicMs();
    // A clock refresh that is due waits for the next ten-second slot, which
    // only a clock set back can keep from coming: it is looked at again
    // each second.
    std::int64_t due = idle.clockMs + kClockEveryMs - now;
    if (due <= 0)
        due = kSlotRetryMs;
    if (PanelShown())
        due = std::min(due, idle.panelMs + kPanelEveryMs - now);
    if (idle.market && (!idle.marketActive || idle.marketActive())) {
        // The extra 1 matches the strict `>` in RunSysopIdle. The later of the two waits counts:
        // started 400 ms ago with Hundredths() at 25, they are 601 and 750, so 750 is used.
        const std::int64_t untilStarted = idle.firstRunMs + kMarketAfterMs + 1 - now;
        const std::int64_t untilNextSecond = 1000 - clock.Hundredths() * 10;
        due = std::min(due, std::max(untilStarted, untilNextSecond));
    }
    return std::max<std::int64_t>(due, 1);
}

void ResetSysopKeys()
{
    // This drops the market hooks as well, so SetMarketIdleHook must be called again after a
    // reset.
    Idle() = IdleState{};
    SetSysopNameSource(nullptr);
}

} // namespace qel
