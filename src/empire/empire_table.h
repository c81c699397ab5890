#pragma once
// The galaxy's 25 empire records, one table for the whole run.
#include <array>

#include "empire/empire.h"

namespace qel {

using EmpireTable = std::array<Empire, kEmpireSlots>;

// The process-wide table, indexed by slot. Made on first use with every
// record reset and `empireNumber` -1; the galaxy fills it when opened.
EmpireTable& Empires();

// What a caller is told who asks for the play or the status of an empire
// and has none (or has lost it since the menu was drawn).
inline constexpr const char* kNoEmpire = "You do not have an empire.\n";

// Whether the record is an empire in use whose ruler is `player`. A record
// held over a wait for a key can stop being so when another node of a
// shared game removes the empire and a newcomer takes the slot; this is the
// test of it.
bool RuledBy(const Empire& empire, int player);

// The lowest slot in use whose ruler is `player`; -1 for player -1 or none.
int FindByPlayer(const EmpireTable& empires, int player);

} // namespace qel
