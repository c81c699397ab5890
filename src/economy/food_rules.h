#pragma once
// The food market's arithmetic: what people and army eat, the price that
// the market's stock and the empire's position set, and its demand word.
#include <cstdint>
#include <string_view>

#include "empire/empire.h"

namespace qel {

struct FoodNeed {
    std::int64_t people = 0;  // population x 38 / 100 megatons
    std::int64_t army = 0;    // soldiers x 3 / 100 megatons (only soldiers eat)
    std::int64_t Total() const { return people + army; }
};
FoodNeed FoodNeedOf(const Empire& empire);

// Food planets times their yield.
std::int64_t FoodCapacity(const Empire& empire);

// The empire's food less its need plus the market's stock.
std::int64_t MarketPosition(const Empire& empire, std::int64_t stock);
// Credits per megaton: 85 below 0, 5 above 159,999, else 85 - x / 2000.
std::int64_t FoodPrice(std::int64_t position);
// Selling fetches half the price.
inline std::int64_t FoodSellingPrice(std::int64_t price) { return price / 2; }
std::string_view DemandWord(std::int64_t price);

} // namespace qel
