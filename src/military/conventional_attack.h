#pragma once
// The conventional invasion: soldiers, fighters and heavy cruisers sent
// against another empire, whose own forces, its treaty partners' shares
// and soldiers drafted on the spot defend it.
#include <cstdint>
#include <optional>

#include "empire/empire.h"
#include "empire/target_seen.h"

namespace qel {

class OutputStream;

struct InvasionForces {
    std::int32_t soldiers = 0, fighters = 0, cruisers = 0;
};

// What the ruler chose: the target as it was when the attack was permitted
// and the forces to send.
struct InvasionOrder {
    TargetSeen target;
    InvasionForces forces;
};

// The permission and the questions; no order when refused.
std::optional<InvasionOrder> AskInvasion(Empire& attacker, Empire& target, OutputStream& out);
// The forces as the attacker holds them now; "ABORTED" when none go. Then
// the target checked again (RecheckAttack) and the battle. True when it
// was fought.
bool ApplyInvasion(Empire& attacker, const InvasionOrder& order, int turnsPerInterval, OutputStream& out);

// AskInvasion, then ApplyInvasion.
// True when the battle took place; false when it was refused or the ruler
// took no forces. Allies are looked up in the galaxy's empire table.
bool ConventionalAttack(Empire& attacker, Empire& target, OutputStream& out);

} // namespace qel
