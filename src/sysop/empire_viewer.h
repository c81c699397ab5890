#pragma once
// The sysop's empire viewer: pick an empire on the local console, see its
// status, and hand it to another player, rename it or delete it.

namespace qel {

// The menu item "Empire Viewer": paging off, then one empire after another
// until the sysop picks none.
void EmpireViewer();

// The local console's empire picker: every empire in use, one a row, moved
// through with the arrow, page, Home and End keys or an empire's letter.
// Opens the galaxy (the caller closes it). The chosen slot 0-24, or -1 for
// Escape, Alt-X or no empire in use. Opens on the row it was left on.
int ChooseEmpireLocal();

// One empire picked and worked on: 1 when the sysop finished with it (quit
// or deletion), 0 when nothing was chosen.
int EditEmpire();

} // namespace qel
