/*
 * Computes the buying prices from an empire's present figures, by one of two sets of formulas that
 * the inflation flag selects. Every quotient is rounded toward zero before it is added, so small
 * changes in a figure may not move a price.
 */
#include "economy/spending_prices.h"

#include <algorithm>

namespace qel {

namespace {

// The figures the formulas use, widened once.
struct Figures {
    std::int64_t nw, n, y, s;
    std::int64_t soldiers, fighters, stations, generals, agents;

    explicit Figures(const Empire& e)
        : nw(e.NetWorth()), n(e.TotalPlanets()), y(e.year), s(e.score), soldiers(e.soldiers), fighters(e.fighters),
          stations(e.defenseStations), generals(e.generals), agents(e.covertAgents)
    {
    }
};

SpendingPrices Plain(const Figures& f)
{
    SpendingPrices p;
    // The position is the item number, so the rows must keep the order of SpendingItem.
    p.buy = {0,
             f.nw / 1000 + 180,
             f.nw / 800 + 240,
             f.nw / 700 + 320,
             f.nw / 300 + 670,
             f.nw / 100 + 8800,
             f.n + f.nw / 100 + 13000,
             f.nw / 200 + 4300,
             f.nw / 600 + 1100,
             f.nw / 700 + 850};
    return p;
}

std::int64_t InflatedPlanetPrice(const Figures& f)
{
    // With year 0, 100 planets, score 200 and net worth 1000 the divisor is 2 and the price is
    // 79100 / 2 / 10 = 3955.
    const std::int64_t d = f.y < 0 ? 3 : (f.n < 300 ? 2 : 1);
    return ((f.n + f.s / 2 + f.nw / 10 + std::max<std::int64_t>(f.y, 0)) * 97 + 50000) / d / 10;
}

SpendingPrices Inflated(const Figures& f)
{
    SpendingPrices p;
    // Unlike in the planet price, a negative year counts as it stands: year -20 takes 40 off a
    // soldier.
    p.buy = {0,
             f.y * 2 + f.soldiers / 1800 + f.fighters / 12400 + f.nw / 5000 + 180,
             f.y * 5 / 2 + f.soldiers / 7000 + f.fighters / 1690 + f.nw / 400 + 240,
             f.y * 3 + f.soldiers / 7500 + f.fighters / 9000 + f.stations / 1460 + f.nw / 300 + 320,
             f.y * 14 + f.soldiers / 1790 + f.generals / 170 + f.n / 10 + 670,
             f.soldiers / 850 + f.fighters / 950 + 5000,
             InflatedPlanetPrice(f),
             f.agents + f.y * 18 + f.n * 7 + f.s / 10 + 2218,
             f.y * 7 + f.fighters / 1220 + f.n / 5 + f.stations / 2500 + f.nw / 150 + 1100,
             f.y * 7 + f.n / 10 + f.nw / 100 + 850};
    return p;
}

} // namespace

SpendingPrices PricesFor(const Empire& empire, bool inflation)
{
    const Figures figures(empire);
    return inflation ? Inflated(figures) : Plain(figures);
}

} // namespace qel
