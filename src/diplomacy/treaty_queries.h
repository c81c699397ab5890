#pragma once
// What attacks and covert operations ask of the treaty words.
#include <optional>

#include "diplomacy/treaty_word.h"

namespace qel {

// How the attacker's word for the target bears on an attack.
enum class AttackTreaty {
    None,        // no treaty: attack freely
    Neutrality,  // a neutrality treaty forbids it
    Binding,     // any other treaty with days left forbids it
    AtWill,      // a treaty without days left: the ruler may go on and end it
};
AttackTreaty TreatyForAttack(const Empire& attacker, int targetSlot);

// Both words of the pair become empty (every field 0), as an attack between
// the two or a forbidden weapon demands.
void DissolveTreaty(Empire& first, Empire& second);

// The shares of soldiers and heavy cruisers `ally` sends when the empire in
// `targetSlot` is attacked, read from the ally's word for it. None while an
// action is pending in that word: its content is then not a treaty in force.
std::optional<TreatyShares> AllyShares(const Empire& ally, int targetSlot);

// A binding treaty (a type with days left) or a neutrality treaty: covert
// operations leave such partners alone.
bool TreatyShieldsFromCovert(const Empire& of, int otherSlot);

// The resource flag that switches the whole of diplomacy (default on).
bool DiplomacyEnabled();

} // namespace qel
