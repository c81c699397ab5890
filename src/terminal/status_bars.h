#pragma once
// The sysop's view of the visit on the local screen: a status bar on the
// top row (program, game name, line), one on the bottom row (who and what,
// a marker, the help key, the time left), the caller's text scrolling in
// the window between them, and an optional three-row panel above the
// bottom bar. Everything here draws into the console's screen model; a
// console without one (plain standard output) shows none of it.
#include <string_view>

#include "terminal/date_time.h"
#include "terminal/sysop_panel.h"

namespace qel {

inline constexpr const char* kVersionText = "0.993b";

// Clears the local screen and makes rows 2 to R - 1 the text window.
void StartLocalScreen();

// "System.StatusBars": while off nothing here draws.
void SetStatusBarsEnabled(bool on);
bool StatusBarsEnabled();

// What the top bar says of the run in place of the caller's line, for the
// sysop's own runs ("Maintenance"); empty for a visit's line.
void SetStatusLineText(std::string_view text);

// Both bars; the bottom one with `label`, `subtitle` and `marker`. Then the
// clock and time left.
void DrawStatusBars(std::string_view label, std::string_view subtitle, char marker);
// The clock on the top bar and the time left on the bottom bar, then the
// panel. With "StrictTime" on it first checks the time limit, which may end
// the visit.
void RefreshStatus(DateTime now);
void RefreshStatus();
void SetStrictTime(bool on);

// Back to the start-of-run state (bars on, no panel, nothing remembered);
// draws nothing.
void ResetStatusBars();

} // namespace qel
