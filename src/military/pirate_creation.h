#pragma once
// Naming the nine pirate teams the first time the galaxy is entered after a
// new game, and whenever team 1 has lost its number, name or colour.
#include <cstdint>

namespace qel {

// Reseeds the random source with the current time on every call; then, when
// team 1 needs it, resets all nine teams and names and colours them afresh.
// True when the teams were created.
bool CreatePirateTeams();

// The creation itself, with the draws from the random source as it stands.
void NamePirateTeams();

} // namespace qel
