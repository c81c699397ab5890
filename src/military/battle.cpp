/*
 * Works out a battle in numbers. FightRounds wears down both sides' pools, OutcomeScore compares
 * what is left, and for a victory VictoryScore, CaptureDivisor and PlanetsToCapture turn that
 * score into spoils. ShareOf later splits losses in proportion. Only the pools and negative planet
 * counts are changed here; moving planets and booking losses is left to the caller.
 */
#include "military/battle.h"

#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/system_log.h"

namespace qel {

namespace {

struct Steps {
    std::int32_t soldiers, fighters, cruisers;
};

// Lowers the first pool of the three that still stands.
void Hit(std::int32_t& first, std::int32_t firstStep, std::int32_t& second, std::int32_t secondStep,
         std::int32_t& third, std::int32_t thirdStep)
{
    // A pool stops at 0, and what is left of the step is not carried to the next pool.
    auto lower = [](std::int32_t& pool, std::int32_t step) { pool = pool > step ? pool - step : 0; };
    if (first != 0)
        lower(first, firstStep);
    else if (second != 0)
        lower(second, secondStep);
    else if (third != 0)
        lower(third, thirdStep);
}

// Six independent rolls, attacker's and defender's losses in turn. The opponent's effectiveness
// drives the first pair: at 80 the hit lands on 170 of 200 rolls. The middle pair is even, and the
// last depends on the opponent's command ship. When the preferred pool is empty, the hit falls on
// the next one named.
void FightRound(BattlePools& p, const BattleSides& sides, const Steps& s)
{
    if (Rnd(200) < 90 + sides.targetEffectiveness)
        Hit(p.aS, s.soldiers, p.aC, s.cruisers, p.aF, s.fighters);
    if (Rnd(200) < 90 + sides.attackerEffectiveness)
        Hit(p.dS, s.soldiers, p.dC, s.cruisers, p.dD, s.fighters);
    if (Rnd(200) < 100)
        Hit(p.aF, s.fighters, p.aS, s.soldiers, p.aC, s.cruisers);
    if (Rnd(200) < 100)
        Hit(p.dD, s.fighters, p.dS, s.soldiers, p.dC, s.cruisers);
    if (Rnd(200) < sides.targetCommandShip / 2 + 50)
        Hit(p.aC, s.cruisers, p.aF, s.fighters, p.aS, s.soldiers);
    if (Rnd(200) < sides.attackerCommandShip / 2 + 50)
        Hit(p.dC, s.cruisers, p.dD, s.fighters, p.dS, s.soldiers);
}

std::int64_t AttackerTotal(const BattlePools& p) { return std::int64_t{p.aS} + p.aF + p.aC; }
std::int64_t DefenderTotal(const BattlePools& p) { return std::int64_t{p.dD} + p.dS + p.dC; }

// Gives -2 to 2: a point for surviving and another for having more than twice the enemy. 100
// against 40 gives 1, 100 against 60 gives 0, and 100 against nothing gives 2.
int PairScore(std::int64_t a, std::int64_t d)
{
    return (a > 0 ? 1 : 0) + (2 * d < a ? 1 : 0) - (d > 0 ? 1 : 0) - (2 * a < d ? 1 : 0);
}

void Reduce(std::int32_t& x, std::int32_t& b, int i)
{
    // Zero is divisible by everything, so the nonzero tests are what end the loop for it.
    while (x % i == 0 && b % i == 0 && b != 0 && x != 0) {
        x /= i;
        b /= i;
    }
}

} // namespace

int FightRounds(BattlePools& pools, const BattleSides& sides, OutputStream& out)
{
    // Steps are fixed from the starting strength, so hits do not shrink as the pools do. 1,000
    // soldiers against 1,500 gives 2500 / 50 + 1 = 51, and the added 1 keeps small battles moving.
    const Steps steps{static_cast<std::int32_t>((std::int64_t{pools.aS} + pools.dS) / 50 + 1),
                      static_cast<std::int32_t>((std::int64_t{pools.aF} + pools.dD) / 50 + 1),
                      static_cast<std::int32_t>((std::int64_t{pools.aC} + pools.dC) / 50 + 1)};
    // A side breaks at a tenth of its starting total: 5,000 fight on until 500 or fewer stand. A
    // side that starts empty ends the battle before the first round.
    const std::int64_t breakA = AttackerTotal(pools) / 10;
    const std::int64_t breakD = DefenderTotal(pools) / 10;
    out << ColorPair(12);
    int rounds = 0;
    while (rounds < kMaxBattleRounds && AttackerTotal(pools) > breakA && DefenderTotal(pools) > breakD) {
        FightRound(pools, sides, steps);
        out << ".";
        ++rounds;
    }
    out << NormalColor << "\n";
    return rounds;
}

int OutcomeScore(const BattlePools& p)
{
    return PairScore(p.aS, p.dS) + PairScore(p.aF, p.dD) + PairScore(p.aC, p.dC);
}

int VictoryScore(int w, const Empire& attacker, const Empire& target)
{
    w *= 2;
    // Both comparisons must hold. A score of 4 doubles to 8 and is then cut to 8 / 3 + 1 = 3. Any
    // winning score stays at 1 or more, which CaptureDivisor needs to divide by it.
    if (target.NetWorth() < attacker.NetWorth() && target.TotalPlanets() < attacker.TotalPlanets())
        w = w / 3 + 1;
    return w;
}

int CaptureDivisor(int victoryScore)
{
    const int divisor = 20 / victoryScore + 1;
    return divisor < 3 ? 3 : divisor;
}

std::array<std::int32_t, kPlanetTypes> PlanetsToCapture(Empire& target, int divisor)
{
    std::array<std::int32_t, kPlanetTypes> take{};
    std::int64_t sum = 0;
    for (int t = 0; t < kPlanetTypes; ++t) {
        std::int32_t& count = target.Planets(t).count;
        if (count < 0)
            count = 0;
        std::int32_t& n = take[static_cast<std::size_t>(t)];
        n = count / divisor;
        // Small holdings give more than their share: with divisor 5, one planet gives 1 and three
        // give 2.
        if (n == 0 && count > 0)
            n = 1;
        if (n == 1 && count > 1)
            n = 2;
        if (n > count)
            TheSystemLog() << "Player::ConventionalAttack() - pl/planets incorrect assignment.\n";
        sum += n;
    }
    const std::int64_t total = target.TotalPlanets();
    // Makes up for rounding down per type. Two types of 11 with divisor 3 give 3 + 3 = 6, but 22 /
    // 3 is 7, so one more is drawn at random. Types with nothing left to take are drawn again.
    while (sum < total / divisor && sum < total) {
        const int t = Rnd(kPlanetTypes);
        if (target.Count(t) > take[static_cast<std::size_t>(t)]) {
            ++take[static_cast<std::size_t>(t)];
            ++sum;
        }
    }
    return take;
}

std::int32_t ShareOf(std::int32_t c, std::int32_t a, std::int32_t b)
{
    if (b == 0)
        return 0;
    // Dropping digits from both factors keeps the ratio nearly the same at the cost of a little
    // precision. For c = 30000, a = 200, b = 50000 the result is still 120.
    while (c > 10'000 && b > 10'000) {
        c /= 10;
        b /= 10;
    }
    while (a > 10'000 && b > 10'000) {
        a /= 10;
        b /= 10;
    }
    for (int i = 2; i <= 7; ++i) {
        Reduce(c, b, i);
        Reduce(a, b, i);
    }
    return static_cast<std::int32_t>(std::int64_t{c} * a / b);
}

} // namespace qel
