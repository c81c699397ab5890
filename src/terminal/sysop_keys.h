#pragma once
// The sysop's hot keys on the local keyboard (help and status panels, back
// to the BBS, more or less time, shell, chat) and the idle routine that
// keeps the status displays current while the key reader waits.
#include <cstdint>
#include <functional>
#include <string>

namespace qel {

// Scan codes of the sysop's keys (an extended key is its scan code times
// 256).
namespace SysopKey {
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int F3 = 61;
inline constexpr int F5 = 63;
inline constexpr int F7 = 65;
inline constexpr int F8 = 66;
inline constexpr int F10 = 68;
inline constexpr int AltS = 31;
inline constexpr int AltH = 35;
inline constexpr int AltJ = 36;
inline constexpr int AltC = 46;
inline constexpr int AltF4 = 107;
} // namespace SysopKey

// Registers the keys in the key reader's hot-key table and reads
// "StrictTime". When the table cannot take them all, says so on the local
// screen; the keys that did go in still work.
void InstallSysopKeys();

// One run of the idle routine: the panel every 2 seconds, the clock and
// time left about once a minute, and the market hook once the routine has
// run for more than a second. The program calls it from the routine it
// installs with SetIdleRoutine, and gives SysopIdleDueMs as its due time.
void RunSysopIdle();
// Milliseconds until RunSysopIdle next has something to do: the panel's
// redraw while one is shown, the clock's, and the next second while the
// market has work.
std::int64_t SysopIdleDueMs();
// What lets the galaxy replenish its planet supply while the caller
// thinks; it decides itself whether the galaxy is open. The market grows by
// whole seconds, so while `active` says it has work (the galaxy is open;
// always, without one) the routine runs once in every second.
void SetMarketIdleHook(std::function<void()> hook, std::function<bool()> active = nullptr);

// The sysop's name for the chat greeting, given by the program.
void SetSysopNameSource(std::function<std::string()> source);

// The sysop breaks into a chat with the caller (F10, Alt-C); does nothing
// inside a chat.
void RunChat();
// The sysop's command shell (Alt-J, Alt-F4).
void RunSysopShell();

// Back to the start-of-run state; draws nothing.
void ResetSysopKeys();

} // namespace qel
