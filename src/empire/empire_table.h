#pragma once
// The galaxy's 25 empire records, one table for the whole run.
#include <array>

#include "empire/empire.h"

namespace qel {

using EmpireTable = std::array<Empire, kEmpireSlots>;

// The process-wide table, indexed by slot. Made on first use with every
// record reset and `empireNumber` -1; the galaxy fills it when opened.
EmpireTable& Empires();

// The lowest slot in use whose ruler is `player`; -1 for player -1 or none.
int FindByPlayer(const EmpireTable& empires, int player);

} // namespace qel
