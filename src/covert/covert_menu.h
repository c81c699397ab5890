#pragma once
// The covert operations menu of the turn and of the operations menu: each
// operation's target rules, price, odds, limit sets and immediate effect,
// and the list of agents out on missions.
#include "empire/empire.h"

namespace qel {

class OutputStream;

// The kinds of operation; they decide the target rules, the odds shown and
// the limit set.
enum class CovertKind : int {
    Spy = 0,
    InsurgentAid = 1,
    Setup = 2,
    Dissension = 3,
    Demoralize = 4,
    Bombing = 5,
    Infiltration = 6,
    Hostages = 7,
    Bribe = 8,
};

// Shown again after each operation while the ruler has agents; nothing at
// all without agents.
void CovertMenu(Empire& ruler, OutputStream& out);
// The covert step of a turn: the menu.
void CovertStep(Empire& ruler, OutputStream& out);

// A target chosen among the empires the kind may be aimed at, or -1.
int ChooseCovertTarget(Empire& ruler, CovertKind kind, OutputStream& out);
// Afford, choose, show the odds and confirm, mark the limit set, pay: the
// target, or -1 with nothing paid.
int PrepareCovertOperation(Empire& ruler, std::int32_t cost, CovertKind kind, OutputStream& out);

// The ruler's delayed covert operations still pending in "Data/Event".
void ListMissions(const Empire& ruler, OutputStream& out);

} // namespace qel
