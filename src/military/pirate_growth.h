#pragma once
// The pirate teams' hourly growth.
#include "military/pirate_team.h"
#include "terminal/date_time.h"

namespace qel {

// Grows each of the team's stocks once when an hour has passed since its
// last growth, and stamps the team with `now`; false when it was too soon.
bool RegeneratePirateTeam(PirateTeam& team, DateTime now);

} // namespace qel
