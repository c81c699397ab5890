// Prices of the spending items. The pure figures of the prices live here;
// the menus that show them are the turn's (tests/frame).
#include <gtest/gtest.h>

#include "economy/spending_prices.h"
#include "economy/spending_trade.h"

namespace qel {
namespace {

Empire Fresh()
{
    Empire e;
    e.Reset(0, {20, 5});
    e.SetName("Zorg");
    return e;
}

TEST(SpendingPrices, FreshEmpireWithoutInflation)
{
    const Empire e = Fresh();
    ASSERT_EQ(e.NetWorth(), 271);
    const SpendingPrices p = PricesFor(e, false);
    const std::array<std::int64_t, 10> buy{0, 180, 240, 320, 670, 8'802, 13'029, 4'301, 1'100, 850};
    EXPECT_EQ(p.buy, buy);
    const int sellable[] = {1, 2, 3, 4, 7, 8, 9};
    const std::int64_t sell[] = {60, 80, 106, 223, 1'433, 366, 283};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(p.Sell(sellable[i]), sell[i]) << sellable[i];
}

TEST(SpendingPrices, InflationFollowsTheYear)
{
    Empire e = Fresh();  // year -20: lower prices under protection
    const std::array<std::int64_t, 10> young{0, 140, 190, 260, 392, 5'000, 1'841, 2'047, 966, 714};
    EXPECT_EQ(PricesFor(e, true).buy, young);

    e.year = 10;
    e.soldiers = 18'000;
    e.fighters = 12'400;
    e.score = 1'000;
    const SpendingPrices p = PricesFor(e, true);
    const std::int64_t nw = e.NetWorth();
    EXPECT_EQ(p.Buy(kBuySoldiers), 20 + 10 + 1 + nw / 5000 + 180);
    EXPECT_EQ(p.Buy(kBuyCommandShip), 18'000 / 850 + 12'400 / 950 + 5'000);
    // Past protection with fewer than 300 planets the divisor is 2.
    EXPECT_EQ(p.Buy(kBuyPlanets), ((27 + 500 + nw / 10 + 10) * 97 + 50'000) / 2 / 10);
    EXPECT_EQ(p.Buy(kBuyCovertAgents), 0 + 180 + 27 * 7 + 100 + 2'218);

    // At exactly 300 planets the divisor is already 1. A fresh empire with
    // 273 more ore planets in year 10 has net worth 300 x 10 + 40 / 33 = 3,001:
    // ((300 + 0 / 2 + 3,001 / 10 + 10) x 97 + 50,000) / 1 / 10 = 10,917.
    Empire big = Fresh();
    big.year = 10;
    big.score = 0;
    big.Planets(kOre).count += 273;
    EXPECT_EQ(PricesFor(big, true).Buy(kBuyPlanets), 10'917);
}

// Each price by the formulas of its table, for empires whose figures make
// every divisor count: each figure below a price's divisor is a multiple of
// it or of one less. Net worth here: 10 a planet, 7 an agent, 1 a soldier
// or fighter, 2 a defense station or general, money / 100,000 and 1 for the
// 40 million people.
TEST(SpendingPrices, EveryTermOfEveryFormula)
{
    struct Case {
        std::int16_t year;
        std::int32_t planets;
        std::int32_t score;
        std::int32_t soldiers;
        std::int32_t fighters;
        std::int32_t stations;
        std::int32_t generals;
        std::int32_t agents;
        std::int32_t money;
        std::int32_t netWorth;
        std::array<std::int64_t, 9> plain;  // items 1-9
        std::array<std::int64_t, 9> inflated;
    };
    const Case cases[] = {
        {3, 300, 27, 22'500, 24'798, 7'500, 338, 0, 114'100'000, 67'116,
         {247, 323, 415, 893, 9'471, 13'971, 4'635, 1'211, 945},
         {212, 431, 562, 755, 5'052, 73'161, 4'374, 1'651, 1'572}},
        {-1, 27, 20, 2'550, 1'689, 4'998, 340, 0, 161'400'000, 16'800,
         {196, 261, 344, 726, 8'968, 13'195, 4'384, 1'128, 874},
         {182, 280, 376, 661, 5'004, 7'218, 2'391, 1'212, 1'013}},
        {0, 299, 3, 5'367, 2'847, 1'459, 170, 100, 1'483'700'000, 30'000,
         {210, 277, 362, 770, 9'100, 13'599, 4'450, 1'150, 892},
         {188, 316, 420, 702, 5'008, 18'505, 4'411, 1'361, 1'179}},
        {3, 100, 2, 14'000, 37'200, 4'380, 340, 0, 1'334'400'000, 74'985,
         {254, 333, 427, 919, 9'549, 13'849, 4'674, 1'224, 957},
         {210, 458, 586, 731, 5'055, 39'369, 2'972, 1'671, 1'630}},
        {3, 400, 20, 20'997, 950, 7'500, 507, 100, 1'800'000, 42'680,
         {222, 293, 380, 812, 9'226, 13'826, 4'513, 1'171, 910},
         {205, 355, 478, 765, 5'025, 50'405, 5'174, 1'488, 1'337}},
        {20, 150, 6, 5'370, 8'999, 7'500, 170, 1'000, 9'000'000, 38'300,
         {218, 287, 374, 797, 9'183, 13'533, 4'491, 1'163, 904},
         {229, 390, 512, 969, 5'015, 21'914, 4'628, 1'535, 1'388}},
        {0, 500, 1, 2'547, 1'219, 7'497, 340, 100, 283'100'000, 27'972,
         {207, 274, 359, 763, 9'079, 13'779, 4'439, 1'146, 889},
         {186, 309, 418, 723, 5'003, 36'980, 5'818, 1'388, 1'179}},
        {3, 300, 30, 3'598, 2'440, 1'460, 510, 100, 112'100'000, 14'800,
         {194, 258, 341, 719, 8'948, 13'448, 4'374, 1'124, 871},
         {189, 285, 379, 747, 5'006, 22'440, 4'475, 1'281, 1'049}},
        {0, 300, 4, 5'400, 18'000, 2'499, 510, 100, 78'100'000, 33'900,
         {213, 282, 368, 783, 9'139, 13'639, 4'469, 1'156, 898},
         {190, 334, 436, 706, 5'024, 40'812, 4'418, 1'400, 1'219}},
        {-20, 500, 18, 22'497, 24'800, 4'377, 340, 1'000, 26'800'000, 69'000,
         {249, 326, 418, 900, 9'490, 14'190, 4'645, 1'215, 948},
         {167, 379, 496, 454, 5'052, 25'622, 6'359, 1'541, 1'450}},
    };
    const SpendingItem items[] = {kBuySoldiers,  kBuyFighters,     kBuyDefenseStations, kBuyGenerals, kBuyCommandShip,
                                  kBuyPlanets,   kBuyCovertAgents, kBuyHeavyCruisers,   kBuyCarriers};
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.year = c.year;
        e.Planets(kOre).count += c.planets - 27;
        e.score = c.score;
        e.soldiers = c.soldiers;
        e.fighters = c.fighters;
        e.defenseStations = c.stations;
        e.generals = c.generals;
        e.covertAgents = c.agents;
        e.money = c.money;
        ASSERT_EQ(e.NetWorth(), c.netWorth) << c.money;
        const SpendingPrices plain = PricesFor(e, false);
        const SpendingPrices inflated = PricesFor(e, true);
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(plain.Buy(items[i]), c.plain[i]) << c.netWorth << " item " << items[i];
            EXPECT_EQ(inflated.Buy(items[i]), c.inflated[i]) << c.netWorth << " item " << items[i];
        }
    }
}

} // namespace
} // namespace qel
