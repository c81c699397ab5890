#pragma once
// The sysop's run modes: the menu of maintenance tools, and the game reset
// that starts with the first-time set-up when the system has no sysop yet.
#include "storage/galaxy/system_record.h"

namespace qel {

// "System Information": the BBS and the sysop as the system record names
// them.
void ShowSystemInformation(const SystemRecord& system);

// Runs the sysop menu until the sysop leaves it with Escape or Enter.
void SysopMenu(SystemRecord& system);

// The "Reset" run mode: the first-time set-up when the system record is not
// valid or names no sysop, then the sysop menu. With the resource
// "Reset.Defaults" on, everything is answered with its default instead,
// the game is reset and the run ends. The exit code.
int RunResetMode();

// The "Sysop" run mode; the exit code.
int RunSysopMode();

} // namespace qel
