/*
 * Pure arithmetic for the food market: need and stock give a position, the position gives a price,
 * and the price gives the demand word.
 */
#include "economy/food_rules.h"

namespace qel {

FoodNeed FoodNeedOf(const Empire& e)
{
    return FoodNeed{std::int64_t{e.population} * 38 / 100, std::int64_t{e.soldiers} * 3 / 100};
}

std::int64_t FoodCapacity(const Empire& e) { return std::int64_t{e.Count(kFood)} * e.Rate(kFood); }

std::int64_t MarketPosition(const Empire& e, std::int64_t stock)
{
    return std::int64_t{e.food} - FoodNeedOf(e).Total() + stock;
}

// Each full 2,000 megatons takes one credit off. Position 50,000 gives 85 - 25 = 60, which
// DemandWord calls "high" because its bounds are exclusive.
std::int64_t FoodPrice(std::int64_t position)
{
    if (position < 0)
        return 85;
    if (position > 159'999)
        return 5;
    return 85 - position / 2000;
}

std::string_view DemandWord(std::int64_t price)
{
    struct Band {
        std::int64_t below;
        std::string_view word;
    };
    static constexpr Band kBands[] = {
        {10, "very low"}, {20, "low"}, {40, "moderate"}, {60, "medium"}, {80, "high"}};
    for (const Band& band : kBands)
        if (price < band.below)
            return band.word;
    return "great";
}

} // namespace qel
