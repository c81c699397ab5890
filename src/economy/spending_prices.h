#pragma once
// What the government pays for the nine spending items, and gets back for
// selling them: a third of the buying price.
#include <array>
#include <cstdint>

#include "empire/empire.h"

namespace qel {

// The spending items as the menus number them.
enum SpendingItem : int {
    kBuySoldiers = 1,
    kBuyFighters = 2,
    kBuyDefenseStations = 3,
    kBuyGenerals = 4,
    kBuyCommandShip = 5,
    kBuyPlanets = 6,
    kBuyCovertAgents = 7,
    kBuyHeavyCruisers = 8,
    kBuyCarriers = 9,
};
inline constexpr int kSpendingItems = 9;

struct SpendingPrices {
    // By item number 1-9; [0] is unused.
    std::array<std::int64_t, kSpendingItems + 1> buy{};

    std::int64_t Buy(int item) const { return buy[static_cast<std::size_t>(item)]; }
    std::int64_t Sell(int item) const { return Buy(item) / 3; }
};

// The prices for the empire now. With inflation they follow the year, and
// are lower under protection, when the year is negative.
SpendingPrices PricesFor(const Empire& empire, bool inflation);

} // namespace qel
