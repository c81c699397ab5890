#pragma once
// The sysop's pirate editor: a new name and colour for any of the pirate
// teams.

namespace qel {

// The menu item "Pirate Editor": one team after another until none is
// chosen.
void PirateEditor();

} // namespace qel
