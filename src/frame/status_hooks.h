#pragma once
// What the sysop's status bars and panel show of the game: the empire being
// played, the sysop's name for the chat, the planet market while a caller
// thinks. The terminal layer asks through hooks that are installed here.
#include <string_view>

namespace qel {

// Installs the hooks; once at start-up.
void InstallStatusHooks();

// The empire the panel shows, by slot; -1 for none. Closing the galaxy for
// the last time forgets it.
void SetCurrentEmpire(int slot);

// The bottom bar with the caller's name from the drop file.
void ShowCallerOnStatusBars(std::string_view subtitle, char marker);

} // namespace qel
