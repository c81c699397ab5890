#pragma once
// The Galactic Coordinator's aid, paid when a ruler starts the day's play.
#include <cstdint>

#include "empire/empire.h"
#include "empire/galaxy_economy.h"

namespace qel {

class OutputStream;

// Pays the aid due to `empire` out of `galaxy.coordinatorFund` and returns
// the credits paid (0 when none is due yet). Aid is due once per interval
// of turns: afterwards `nextAidYear` lies the interval ahead.
std::int64_t CoordinatorAid(Empire& empire, GalaxyEconomy& galaxy);

// "You receive <credits> credits from the Galactic Coordinator!" when
// `credits` is above 0; nothing otherwise.
void ReportCoordinatorAid(std::int64_t credits, OutputStream& out);

} // namespace qel
