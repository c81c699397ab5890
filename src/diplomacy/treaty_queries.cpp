/*
 * Answers from the packed treaty words whether a pair may fight, spy or lend forces, and clears
 * both words when a treaty ends. A slot outside the galaxy yields word 0, which reads as no
 * treaty. None of these functions consults the diplomacy switch itself.
 */
#include "diplomacy/treaty_queries.h"

#include "config/resource.h"
#include "config/settings.h"

namespace qel {

AttackTreaty TreatyForAttack(const Empire& attacker, int targetSlot)
{
    const std::uint32_t word = TreatyWordWith(attacker, targetSlot);
    if (TreatyType(word) == TreatyKind::None)
        return AttackTreaty::None;
    // Tested before the days, so neutrality forbids the attack even with 0 days left. Word 515
    // (type 2, 3 days) gives Binding, 512 gives AtWill.
    if (TreatyType(word) == TreatyKind::Neutrality)
        return AttackTreaty::Neutrality;
    return TreatyTimeLeft(word) != 0 ? AttackTreaty::Binding : AttackTreaty::AtWill;
}

void DissolveTreaty(Empire& first, Empire& second)
{
    if (second.empireNumber >= 0 && second.empireNumber < kEmpireSlots)
        first.treaties[static_cast<std::size_t>(second.empireNumber)] = 0;
    if (first.empireNumber >= 0 && first.empireNumber < kEmpireSlots)
        second.treaties[static_cast<std::size_t>(first.empireNumber)] = 0;
}

std::optional<TreatyShares> AllyShares(const Empire& ally, int targetSlot)
{
    const std::uint32_t word = TreatyWordWith(ally, targetSlot);
    if (TreatyActionOf(word) != TreatyAction::None)
        return std::nullopt;
    // An empire without a treaty gives 0% and 0%, not an empty result.
    return TreatyShares{TreatySoldierPercent(word), TreatyCruiserPercent(word)};
}

bool TreatyShieldsFromCovert(const Empire& of, int otherSlot)
{
    const std::uint32_t word = TreatyWordWith(of, otherSlot);
    const int type = TreatyType(word);
    return type == TreatyKind::Neutrality || (type != TreatyKind::None && TreatyTimeLeft(word) != 0);
}

bool DiplomacyEnabled() { return Resource(Setting::Diplomacy).AsBool(); }

} // namespace qel
