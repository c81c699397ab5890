#pragma once
// The guerilla ambush: soldiers alone sent against another empire's
// soldiers. Gone well it stays secret; gone badly the attacker is exposed
// to the victim and the galaxy.
#include <cstdint>

#include "empire/empire.h"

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

// True when the ambush took place; false when it was refused or aborted.
bool GuerillaAmbush(Empire& attacker, Empire& target, OutputStream& out);

} // namespace qel
