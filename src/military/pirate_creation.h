#pragma once
// Naming the nine pirate teams the first time the galaxy is entered after a
// new game, and whenever team 1 has lost its number, name or colour.
#include <cstdint>
#include <string>

namespace qel {

// Reseeds the random source with the current time on every call; then, when
// team 1 needs it, resets all nine teams and names and colours them afresh.
// True when the teams were created.
bool CreatePirateTeams();

// Resets teams 1-9 and names them from first word `first` and second word
// `second`, moving on by `firstStep` and `secondStep` words from team to
// team (a team's name resource wins but the words move on all the same).
void NamePirateTeams(int first, int second, int firstStep, int secondStep);

// Brings back team `team` (2-9) after its record was lost: reset, numbered
// again, named from its name resource or else from a first and a second
// word that no other team's name uses (drawn from the random source), and
// coloured as the creation colours it. Returns the name it was given.
std::string RenewPirateTeam(int team);

} // namespace qel
