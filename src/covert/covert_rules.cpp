/*
 * Settles contests between covert agents and keeps each empire's target sets as masks with one bit
 * per slot. CovertOdds and CovertSuccess both start from AgentStrengths, so the words shown and
 * the draw rest on the same formula. The sets live in Empire::covertTargets, and separate
 * functions clear those of the turn and of the turn period.
 */
#include "covert/covert_rules.h"

#include "empire/empire_table.h"
#include "terminal/random.h"

namespace qel {

namespace {

// A slot out of range gives an empty mask: tests are false, and adding or removing changes
// nothing.
std::uint32_t Bit(int slot) { return slot >= 0 && slot < kEmpireSlots ? 1u << slot : 0u; }

std::uint32_t& Set(Empire& e, CovertSet set) { return e.covertTargets[static_cast<std::size_t>(set)]; }

} // namespace

bool InCovertSet(const Empire& e, CovertSet set, int slot)
{
    return (e.covertTargets[static_cast<std::size_t>(set)] & Bit(slot)) != 0;
}

void AddToCovertSet(Empire& e, CovertSet set, int slot) { Set(e, set) |= Bit(slot); }

void RemoveFromCovertSet(Empire& e, CovertSet set, int slot) { Set(e, set) &= ~Bit(slot); }

AgentStrength AgentStrengths(const Empire& attacker, const Empire& target)
{
    const std::int64_t a = static_cast<std::int64_t>(attacker.covertAgents) * (target.TotalPlanets() + 300);
    const std::int64_t t = static_cast<std::int64_t>(target.covertAgents) * (attacker.TotalPlanets() + 300);
    // Both raises use the unraised values: 10 agents against 5, with 100 and 200 planets, give
    // 5000 and 2000, returned as 5400 and 3000.
    return {a + t / 5, t + a / 5};
}

std::string_view CovertOdds(const Empire& attacker, const Empire& target)
{
    auto [a, t] = AgentStrengths(attacker, target);
    // Halving keeps the rough ratio: 5400 and 3000 end at 2 and 1, which reads FAVORABLE.
    while (a > 1 && t > 1) {
        a >>= 1;
        t >>= 1;
    }
    if (a == t)
        return "FAIR";
    if (a <= 1)
        return t > 15 ? "NONEXISTENT" : t > 7 ? "VERY SLIM" : t > 3 ? "SLIM" : "UNFAVORABLE";
    return a > 15 ? "ALMOST CERTAIN" : a > 7 ? "FAIRLY GOOD" : a > 3 ? "GOOD" : "FAVORABLE";
}

bool CovertSuccess(const Empire& attacker, const Empire& target)
{
    if (&attacker == &target || attacker.empireNumber == target.empireNumber)
        return true;
    auto [a, t] = AgentStrengths(attacker, target);
    while (a > 32'000 || t > 32'000) {
        a /= 2;
        t /= 2;
    }
    // Tested before t, so a contest where neither side has agents fails. The two tests also keep 0
    // out of Rnd.
    if (a == 0)
        return false;
    if (t == 0)
        return true;
    const std::int64_t r1 = Rnd(static_cast<std::int32_t>(t));
    const std::int64_t r2 = Rnd(static_cast<std::int32_t>(a));
    // Each side adds a draw below the other's strength; a tie goes to the target.
    return t + r2 < a + r1;
}

void RemoveEmpireFromCovertSets(int slot)
{
    for (Empire& e : Empires())
        for (std::uint32_t& set : e.covertTargets)
            set &= ~Bit(slot);
}

void ClearCovertCounters(Empire& e)
{
    Set(e, CovertSet::InsurgentAid) = 0;
    Set(e, CovertSet::Dissension) = 0;
    Set(e, CovertSet::Demoralize) = 0;
}

// BribedAgents is in neither clear, so a bribe outlasts turns and periods.
void ClearCovertPeriodCounters(Empire& e)
{
    Set(e, CovertSet::Bombing) = 0;
    Set(e, CovertSet::Hostages) = 0;
    Set(e, CovertSet::Setup) = 0;
}

} // namespace qel
