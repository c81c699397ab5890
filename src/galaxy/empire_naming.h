#pragma once
// The rules a new empire's name must pass before the ruler is asked to
// confirm it: enough letters, not mostly symbols, and not the same as or
// confusable with the name of an empire already in the game.
#include <cstdint>
#include <string_view>

#include "empire/empire_table.h"

namespace qel {

enum class NameVerdict {
    Acceptable,   // may be offered for confirmation
    Empty,        // nothing typed: the ruler gives up
    Symbols,      // fewer than half of the visible characters are letters or digits
    TooShort,     // two letters or digits or fewer
    SameName,     // grade 1 against an empire in use
    SameSpacing,  // grade 2: the same apart from spacing
    Similar,      // grade 3
};

struct NameCheck {
    NameVerdict verdict = NameVerdict::Acceptable;
    int slot = -1;  // the empire the name clashes with, for the three clash verdicts
};

// Judges `name` against every empire in use in `empires`. When several
// empires clash, the one in the highest slot decides.
NameCheck CheckEmpireName(std::string_view name, const EmpireTable& empires);

// Gives an accepted name (cut to the record's 31 characters), its ruler and
// the galaxy's local-only flags to the new empire.
void SettleEmpire(Empire& empire, std::string_view name, int player, std::int16_t localOnly);

} // namespace qel
