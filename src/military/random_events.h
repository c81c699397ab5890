#pragma once
// The year's chance happenings (turn step 4): revolts, thefts and gifts,
// riots, lost food and planets, deserters and captives, most of them with
// one of the pirate teams; then the research, the thinning of generals and
// agents that lack room, and the underground arms traders.
#include "empire/empire.h"

namespace qel {

class OutputStream;

// Turn step 4 without its closing pause: the events (when a pirate team is
// active), Research, OvercrowdedGovernment and ArmsTraders.
void RandomEventsAndResearchStep(Empire& empire, OutputStream& out);

// The pirate team 1-9 that the year's events involve, chosen at random by
// the teams' grudges against the empire (team 1 when none bears one).
int ChoosePirateTeamFor(const Empire& empire);

// The events of the year with pirate team `team` (1-9).
void RunRandomEvents(Empire& empire, int team, OutputStream& out);

// Generals and covert agents beyond the room of the government planets
// kill each other off.
void OvercrowdedGovernment(Empire& empire, OutputStream& out);

// The nuclear, chemical and psionic offers of the arms traders.
void ArmsTraders(Empire& empire, OutputStream& out);

} // namespace qel
