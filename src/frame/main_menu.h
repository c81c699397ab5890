#pragma once
// The main menu of a caller's visit: system information, the galaxy, the
// caller's own record, bulletins and help.
#include <string_view>

namespace qel {


// Runs until the caller leaves the menu.
void RunMainMenu();

// The default after a pass: into the galaxy at first, out of the menu once
// the caller has been there.
int NextMainMenuDefault(int chosen, int current);

} // namespace qel
