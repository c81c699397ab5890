#pragma once
// The covert operations menu of the turn and of the operations menu: each
// operation's target rules, price, odds, limit sets and immediate effect,
// and the list of agents out on missions.
#include <cstdint>
#include <optional>

#include "empire/empire.h"
#include "empire/target_seen.h"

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

// Whether the kind may be aimed at `target`: in play, out of protection,
// not the ruler's own (but for a set-up), no treaty shielding it.
bool CovertTargetAllowed(const Empire& ruler, const Empire& target, CovertKind kind);
// A target chosen among the empires the kind may be aimed at, or -1.
int ChooseCovertTarget(Empire& ruler, CovertKind kind, OutputStream& out);
// A target chosen some questions ago, looked at again: still the empire
// chosen, still allowed, the kind's limit not used on it. The target, or
// null with one line of why.
Empire* RecheckCovertTarget(const Empire& ruler, const TargetSeen& seen, CovertKind kind, OutputStream& out);

// What the ruler chose: the target as it was when chosen, the price and
// the kind.
struct CovertOrder {
    TargetSeen target;
    std::int32_t cost = 0;
    CovertKind kind = CovertKind::Spy;
};
// Afford, choose, show the odds and confirm; no order when the ruler
// could not afford it, chose nobody or declined. Nothing is paid.
std::optional<CovertOrder> AskCovertOperation(Empire& ruler, std::int32_t cost, CovertKind kind, OutputStream& out);
// The target checked again, the price and an agent still there; then the
// limit set marked and the price paid. The target, or null with nothing
// changed.
Empire* ApplyCovertOrder(Empire& ruler, const CovertOrder& order, OutputStream& out);
// AskCovertOperation, then ApplyCovertOrder: the target's slot, or -1.
int PrepareCovertOperation(Empire& ruler, std::int32_t cost, CovertKind kind, OutputStream& out);

// The ruler's delayed covert operations still pending in "Data/Event".
void ListMissions(const Empire& ruler, OutputStream& out);

} // namespace qel
