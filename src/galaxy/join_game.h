#pragma once
// Joining the game: the caller becomes a player with a ruler (when not one
// already) and founds an empire in a free slot. Every way out before the
// empire is named leaves the galaxy as it was, apart from the reset of the
// chosen slot. The galaxy must be open.
#include <string_view>

namespace qel {

// The whole joining dialogue for the caller with this BBS user name.
void JoinGame(std::string_view userName);

// "Emperor" for a male ruler, "Emperess" otherwise.
std::string_view RulerTitle(int gender);

} // namespace qel
