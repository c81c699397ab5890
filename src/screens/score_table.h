#pragma once
// The score table: every empire of the galaxy with its letter, name,
// planets, score and net worth (and tournament points during a tournament).
// It is shown to callers, serves as the candidate list of the empire
// choosers and is written to the score files at the end of a visit.
#include <span>

#include "empire/empire.h"
#include "screens/empire_set.h"
#include "terminal/output_stream.h"

namespace qel {

// The empires of the galaxy by slot, and whether the galaxy is in a
// tournament (only then are tournament points shown).
struct EmpireRoster {
    std::span<const Empire> empires;
    bool tournament = false;
};

// Alive: a name, at least one planet and at least one person.
bool EmpireAlive(const Empire& empire);

// Writes the table to `destination`, or to the caller when it is null. The
// members of `marked` show their letter in brackets. On the caller's screen
// a waiting key cuts the table short (the key stays for the next prompt).
void ScoreTable(const EmpireRoster& roster, EmpireSet marked, OutputStream* destination = nullptr);

// The open galaxy's empires and tournament state.
EmpireRoster GalaxyRoster();
// The table of the open galaxy; with the galaxy closed it writes nothing
// and logs "Galaxy not open.".
void ScoreTable(EmpireSet marked, OutputStream* destination = nullptr);

} // namespace qel
