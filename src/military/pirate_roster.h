#pragma once
// How the pirate teams are counted, valued, named and chosen. The sysop can
// rename and recolour team n through "Pirate<n>.Name" and "Pirate<n>.Color";
// a non-empty name and a colour above 0 win over the record wherever the
// team is shown.
#include <cstdint>
#include <string>

#include "military/pirate_team.h"

namespace qel {

class OutputStream;

// The active teams among teams 1-9.
int ActivePirateTeams();
// All sixteen planet entries, the reserved ones included.
std::int64_t PirateTotalPlanets(const PirateTeam& team);
// A pirate team's own weights: food counts, carriers 2, generals 5.
std::int64_t PirateNetWorth(const PirateTeam& team);

// The team's name and colour resources for team number `teamNumber`.
std::string PirateNameResource(int teamNumber);
std::int64_t PirateColorResource(int teamNumber);

// The name resource when it is not empty, else the record's name.
std::string PirateName(const PirateTeam& team);
// The colour resource when it is above 0, else the record's colour.
std::uint8_t PirateColor(const PirateTeam& team);
// The name in the team's colour, then NormalColor.
OutputStream& ShowPirateName(OutputStream& out, const PirateTeam& team);

// The menu of the active teams among teams 1-9, each under its own digit;
// the chosen team's number, or -1 when the ruler quits or no team has been
// created (which is said).
int ChoosePirateTeam();

} // namespace qel
