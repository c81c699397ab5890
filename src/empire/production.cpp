/*
 * Turns an empire's planets and people into a year's food, units, credits and research. Produce
 * runs one function per source over a shared Production, which collects the result for the report
 * and the income in thousands, while goods and money go straight into the empire. The order
 * matters: food and tourism suffer from the pollution found at the start, petroleum then adds to
 * it, and antipollution planets clean up after that. The random draws also follow this order.
 */
#include "empire/production.h"

#include <algorithm>

#include "empire/wide_math.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr int kFreeTradeAgreement = 2;

// The running state of one production: the result and K, the income in
// thousands that becomes `yearIncome`.
struct Production {
    Empire& empire;
    GalaxyEconomy& galaxy;
    ProductionResult result;
    Wide thousands = 0;

    void Earn(std::int32_t credits)
    {
        // Money stops at its limit, but the yearly figure still counts the full income. Each
        // source is rounded down on its own: two incomes of 1,999 count as 2 thousand, not 3.
        empire.money += credits;
        thousands += credits / 1000;
    }
};

void GrowFood(Production& p)
{
    Empire& e = p.empire;
    const PlanetEntry food = e.planets[kFood];
    if (food.count == 0) {
        return;
    }
    // Four planets at rate 30 under pollution 250 grow 120 - 25 = 95. Heavy pollution can bring
    // the harvest to 0 but does not eat into stored food.
    p.result.foodGrown = Clamp32(AtLeastZero(Wide{food.currentRate} * food.count - e.pollution / 10));
    e.food = Clamp32(Wide{e.food} + p.result.foodGrown);
}

void MineOre(Production& p)
{
    const PlanetEntry ore = p.empire.planets[kOre];
    if (ore.count == 0) {
        return;
    }
    Wide income = Wide{ore.currentRate} * ore.count;
    // Below 100 planets there is one draw per planet on top of the rate; from 100 on the income is
    // the plain product and nothing is drawn.
    if (ore.count < 100) {
        for (int i = 0; i < ore.count; ++i) {
            income += Rnd(100);
        }
    }
    p.result.oreIncome = Clamp32(AtLeastZero(income));
    p.Earn(p.result.oreIncome);
}

// One unit type of supply production: its share and its cost in tenths of a
// supply point (a soldier costs 10, a heavy cruiser 120).
struct SupplyUnit {
    // Index into the empire's supplyShares, which does not follow the order of this table.
    int share;
    Wide tenths;
    std::int32_t ProductionResult::*built;
    std::int32_t Empire::*owned;
};

// In the order the units are worked out.
constexpr SupplyUnit kSupplyUnits[] = {
    {0, 10, &ProductionResult::soldiersBuilt, &Empire::soldiers},
    {1, 13, &ProductionResult::fightersBuilt, &Empire::fighters},
    {2, 17, &ProductionResult::stationsBuilt, &Empire::defenseStations},
    {5, 70, &ProductionResult::generalsBuilt, &Empire::generals},
    {4, 95, &ProductionResult::carriersBuilt, &Empire::carriers},
    {3, 120, &ProductionResult::cruisersBuilt, &Empire::heavyCruisers},
};

void BuildSupplies(Production& p)
{
    Empire& e = p.empire;
    const PlanetEntry supply = e.planets[kSupply];
    if (supply.count == 0) {
        return;
    }
    const Wide points = Wide{supply.currentRate} * supply.count;
    Wide usedTenths = 0;
    for (const SupplyUnit& unit : kSupplyUnits) {
        const Wide share = e.supplyShares[static_cast<std::size_t>(unit.share)];
        // The share is in percent and the cost in tenths, hence the factor 10: 1000 points with a
        // 20 percent share for fighters give 20,000 / 130 = 153.
        const Wide built = Mul(points, share) / (unit.tenths * 10);
        p.result.*unit.built = Clamp32(built);
        usedTenths = Add(usedTenths, Mul(p.result.*unit.built, unit.tenths));
    }
    // Points not used up, including those lost to rounding, are sold at 100 credits each. If those
    // 153 fighters are all that is built, they use 1989 tenths, or 198 points, and 802 points
    // bring 80,200 credits.
    p.result.supplyCredits = Clamp32(Mul(Add(points, -(usedTenths / 10)), 100));
    for (const SupplyUnit& unit : kSupplyUnits) {
        e.*unit.owned = Clamp32(Wide{e.*unit.owned} + p.result.*unit.built);
    }
    p.Earn(p.result.supplyCredits);
}

void EarnTourism(Production& p)
{
    const Empire& e = p.empire;
    const PlanetEntry tourism = e.planets[kTourism];
    if (tourism.count == 0) {
        return;
    }
    // The two draws stand in separate statements because C++ does not fix the order of calls
    // within one subtraction.
    Wide perPlanet = Wide{tourism.currentRate} + Rnd(1000);
    perPlanet -= Rnd(1000);
    perPlanet = Add(perPlanet, -Mul(e.insurgency, 350));
    perPlanet -= e.pollution / 10;
    p.result.tourismIncome = Clamp32(AtLeastZero(Mul(tourism.count, perPlanet)));
    p.Earn(p.result.tourismIncome);
}

void EarnTradeTaxes(Production& p)
{
    const Empire& e = p.empire;
    const PlanetEntry urban = e.planets[kUrban];
    if (urban.count == 0) {
        return;
    }
    // Insurgency counts squared: at 10 each planet yields 100 less than its rate.
    const Wide perPlanet = Add(urban.currentRate, -Mul(e.insurgency, e.insurgency));
    p.result.urbanIncome = Clamp32(AtLeastZero(Mul(perPlanet, urban.count)));
    p.Earn(p.result.urbanIncome);
}

void PumpPetroleum(Production& p)
{
    Empire& e = p.empire;
    const std::int32_t count = e.planets[kPetroleum].count;
    if (count == 0) {
        return;
    }
    p.galaxy.petroleumPrice = PetroleumPrice(p.galaxy.empires);
    p.result.petroleumIncome = Clamp32(AtLeastZero(Wide{p.galaxy.petroleumPrice} * count));
    p.Earn(p.result.petroleumIncome);
    // Asking for the price again recomputes it from the same planets.
    p.galaxy.petroleumPrice = PetroleumPrice(p.galaxy.empires);
    // At a high price a third of the income counts again, in the yearly figure only: 120,000
    // credits add 120 and then 40 thousand, while the money grows by 120,000.
    if (p.galaxy.petroleumPrice > 10'000) {
        p.thousands += p.result.petroleumIncome / 3000;
    }
    // One unit of pollution per petroleum planet.
    p.result.pollutionReleased = std::max(count, 0);
    e.pollution = Clamp32(Wide{e.pollution} + p.result.pollutionReleased);
}

void RemovePollution(Production& p)
{
    Empire& e = p.empire;
    const PlanetEntry anti = e.planets[kAntipollution];
    if (anti.count == 0) {
        return;
    }
    // No more is removed than there is, including what petroleum has just released: 5 planets at
    // rate 10 take 40 from a pollution of 40.
    const Wide removed = std::min<Wide>(AtLeastZero(Wide{anti.count} * anti.currentRate), e.pollution);
    p.result.pollutionRemoved = Clamp32(AtLeastZero(removed));
    e.pollution = Clamp32(AtLeastZero(Wide{e.pollution} - p.result.pollutionRemoved));
}

void Research(Production& p)
{
    Empire& e = p.empire;
    const PlanetEntry research = e.planets[kResearch];
    if (research.count == 0) {
        return;
    }
    const Wide points = AtLeastZero(Wide{research.currentRate} * research.count);
    e.researchPoints = Clamp32(std::min<Wide>(Wide{e.researchPoints} + points, kResearchPointsLimit));
}

void CollectTaxes(Production& p)
{
    const Empire& e = p.empire;
    if (e.population <= 0) {
        return;
    }
    // Rate 10, 1000 people and insurgency 2 give 30,000 / 3 = 10,000. The added 1 keeps the
    // divisor above 0 for a peaceful empire.
    Wide taxes = Div(Wide{e.taxRate} * e.population * 3, Wide{e.insurgency} + 1);
    if (p.galaxy.empires != nullptr) {
        for (int slot = 0; slot < kEmpireSlots; ++slot) {
            const Empire& partner = (*p.galaxy.empires)[static_cast<std::size_t>(slot)];
            if (TreatyType(e.treaties[static_cast<std::size_t>(slot)]) == kFreeTradeAgreement
                && partner.InUse()) {
                // One draw per active free trade partner, in slot order, so treaties change how
                // many random numbers are used. The partner loses nothing.
                taxes = Add(taxes, Wide{Rnd(16)} * partner.population);
            }
        }
    }
    p.result.taxIncome = Clamp32(AtLeastZero(taxes));
    p.Earn(p.result.taxIncome);
}

} // namespace

std::int32_t PetroleumPrice(const EmpireTable* empires)
{
    if (empires == nullptr) {
        return kClosedGalaxyPetroleumPrice;
    }
    Wide planets = 0;
    Wide petroleum = 0;
    for (const Empire& e : *empires) {
        planets += e.TotalPlanets();
        petroleum += e.planets[kPetroleum].count;
    }
    // The scarcer petroleum planets are, the higher the price: 1000 planets with 50 of them
    // petroleum give 300,000 / 60 = 5000. The added 10 avoids a division by 0 when there are none.
    return Clamp32(std::clamp<Wide>(Div(planets * 300, petroleum + 10), 700, 100'000));
}

ProductionResult Produce(Empire& empire, GalaxyEconomy& galaxy)
{
    Production p{empire, galaxy, {}, 0};
    GrowFood(p);
    MineOre(p);
    BuildSupplies(p);
    EarnTourism(p);
    EarnTradeTaxes(p);
    PumpPetroleum(p);
    RemovePollution(p);
    Research(p);
    CollectTaxes(p);
    // Replaces last year's figure rather than adding to it.
    empire.yearIncome = p.thousands;
    return p.result;
}

} // namespace qel
