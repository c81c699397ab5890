#pragma once
// The sysop's player editor: list, rename and delete player records. The
// player is picked on the local console.

namespace qel {

// The menu item "Player Editor": until Q or Enter.
void PlayerEditor();

} // namespace qel
