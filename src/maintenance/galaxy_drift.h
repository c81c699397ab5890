#pragma once
// What moves on in the galaxy every day whatever the empires do: the
// smugglers' weapons get stronger and cheaper, and the bank's interest rate
// follows the economy.
#include "storage/galaxy/galaxy_record.h"

namespace qel {

// The nuclear yield limit grows (more slowly the higher it is), the nuclear
// divisor grows up to 30, and the psionic bomb falls to three quarters of
// its price but never below 5,000,000.
void AdvanceIllegalWeapons(GalaxyRecord& galaxy);

// A rate of 2 or less rises by 2 and one of 11 or more falls by 3; in
// between chance moves it, and every move is in the news.
void MoveInterestRate(GalaxyRecord& galaxy);

} // namespace qel
