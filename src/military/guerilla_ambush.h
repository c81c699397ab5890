#pragma once
// The guerilla ambush: soldiers alone sent against another empire's
// soldiers. Gone well it stays secret; gone badly the attacker is exposed
// to the victim and the galaxy.
#include <cstdint>
#include <optional>

#include "empire/empire.h"
#include "empire/target_seen.h"

namespace qel {

class OutputStream;

inline constexpr int kMaxAmbushRounds = 78;

// The fight of one ambush: the sent soldiers, the withdrawal threshold and
// the defenders, who may end below 0.
struct AmbushFight {
    std::int32_t sent = 0;       // S, still fighting
    std::int32_t threshold = 0;  // L: the sent force withdraws at this
    std::int32_t defenders = 0;  // D
    int rounds = 0;
};

// Fights the rounds, an "x" in colour 13 for each, at most 78.
void FightAmbush(AmbushFight& fight, OutputStream& out);
// Above 0 the ambush stays secret.
int AmbushOutcome(const AmbushFight& fight);

// What the ruler chose: the target as it was when the attack was permitted,
// the soldiers to send and the loss after which they withdraw.
struct AmbushOrder {
    TargetSeen target;
    std::int32_t soldiers = 0;
    std::int32_t withdrawAfter = 0;
};

// The permission and the two questions; no order when refused.
std::optional<AmbushOrder> AskAmbush(Empire& attacker, Empire& target, OutputStream& out);
// The soldiers as the attacker holds them now; "ABORTED" when none go or
// none may be lost. Then the target checked again (RecheckAttack) and the
// fight. True when it was fought.
bool ApplyAmbush(Empire& attacker, const AmbushOrder& order, int turnsPerInterval, OutputStream& out);

// AskAmbush, then ApplyAmbush.
// True when the ambush took place; false when it was refused or aborted.
bool GuerillaAmbush(Empire& attacker, Empire& target, OutputStream& out);

} // namespace qel
