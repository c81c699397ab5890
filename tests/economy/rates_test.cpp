// Tax and draft rates with their warnings, and the supply shares.
#include <gtest/gtest.h>

#include "economy/rates.h"
#include "terminal/caller.h"
#include "terminal/random.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

// The reset empire starts with a tax rate of 23%, a draft rate of 5% and supply shares that add up
// to 100. Enter alone keeps the value shown in brackets, which the scripts use to pass over a
// question.
class RatesTest : public ::testing::Test {
protected:
    RatesTest() { e.Reset(0, {20, 5}); }
    ScriptedCaller caller;
    Empire e;
};

TEST_F(RatesTest, NewRatesWithTheMildestWarning)
{
    // Seed 4 draws 1,943,489,845 first: rnd(50) = 9, and 40 - 9 > 0.
    SeedRandom(4);
    caller.Type("40\r3\r");
    TaxAndDraft(e, Caller());
    EXPECT_EQ(caller.Screen(),
              "How much do want the tax rate to be (0%-100%)?  [23%] 40\n"
              "The tax rate is now 40%.\n"
              "The citizens are unhappy with the tax rate.\n"
              "How much do want the draft rate to be (0%-30%)?  [5%] 3\n"
              "The draft rate is now 3%.\n");
    EXPECT_EQ(e.taxRate, 40);
    EXPECT_EQ(e.draftRate, 3);
}

// Above 80 the revolt warning is tried with rnd(100), above 50 the leaving one with rnd(90), above
// 30 the unhappy one with rnd(50). A warning is shown when the rate less the draw is above 0. At
// 85 with seed 5 the first try gives 85 - 86 = -1, so a second draw follows: 85 - 31 = 54 shows
// the leaving text.
TEST_F(RatesTest, WarningsByRateAndDraw)
{
    struct Case {
        int rate;
        std::uint32_t seed;
        const char* warning;  // nullptr: none
    };
    // Seed 5 draws rnd(100) = 86 first and rnd(90) = 31 second; seed 7
    // draws rnd(50) = 40 first.
    const Case cases[] = {
        {90, 5, "A high tax rate may cause violent revolts in your empire."},
        {85, 5, "A high tax rate will cause your citizens to leave the empire."},
        {40, 7, nullptr},  // 40 - 40 is not above 0
        {100, 5, "A high tax rate may cause violent revolts in your empire."},
        {25, 5, nullptr},
        // A first draw of 900 gives rnd(100) = rnd(90) = rnd(50) = 0: each
        // warning is shown from one above its bound.
        {80, SeedForNextDraw(900), "A high tax rate will cause your citizens to leave the empire."},
        {81, SeedForNextDraw(900), "A high tax rate may cause violent revolts in your empire."},
        {50, SeedForNextDraw(900), "The citizens are unhappy with the tax rate."},
        {51, SeedForNextDraw(900), "A high tax rate will cause your citizens to leave the empire."},
        {31, SeedForNextDraw(900), "The citizens are unhappy with the tax rate."},
        // 81 - rnd(100) = 81 - 80 = 1 is above 0.
        {81, SeedForNextDraw(80), "A high tax rate may cause violent revolts in your empire."},
        // 8,159: rnd(90) = 59, so 60 - 59 = 1 (and rnd(89) = rnd(91) = 60).
        {60, SeedForNextDraw(8'159), "A high tax rate will cause your citizens to leave the empire."},
    };
    for (const Case& c : cases) {
        SeedRandom(c.seed);
        // The second Enter keeps the draft rate, so only the tax rate changes from row to row.
        caller.Type(std::to_string(c.rate) + "\r\r");
        TaxAndDraft(e, Caller());
        const std::string text = caller.TakeSentText();
        EXPECT_EQ(e.taxRate, c.rate);
        // The warning, when there is one, stands between the new tax rate
        // and the draft question.
        const std::string shown = "The tax rate is now " + std::to_string(c.rate) + "%.\n" +
                                  (c.warning ? std::string(c.warning) + "\n" : std::string()) +
                                  "How much do want the draft";
        // Searching for the joined lines also covers the rows without a warning: any text in
        // between would break the match.
        EXPECT_NE(text.find(shown), std::string::npos) << text;
    }
}

TEST_F(RatesTest, RatesAtOrBelowThirtyDrawNothing)
{
    // A state still equal to the seed shows that no number was drawn. If 30 itself counted as
    // above the bound, the state would have moved on.
    SeedRandom(9);
    caller.Type("30\r\r");
    TaxAndDraft(e, Caller());
    EXPECT_EQ(GameRandom().State(), 9u);
}

TEST_F(RatesTest, DraftRateStopsAtThirty)
{
    // The leading Enter keeps the tax rate at 23 in both runs. In the second run > fills in the
    // maximum.
    caller.Type("\r35\r");
    TaxAndDraft(e, Caller());
    EXPECT_EQ(e.draftRate, 3);  // the 5 would pass 30 and is refused
    caller.Type("\r>\r");
    TaxAndDraft(e, Caller());
    EXPECT_EQ(e.draftRate, 30);
    EXPECT_EQ(e.taxRate, 23);
}

TEST_F(RatesTest, SupplySharesNeverAddUpToMoreThanAHundred)
{
    // Each maximum is 100 less the shares already given, and the suggestion is the current share
    // cut down to that maximum. After 50 and 50 nothing remains, so the other four questions can
    // only end at 0.
    caller.Type("50\r50\r\r\r\r\r");
    SupplyProduction(e, Caller());
    EXPECT_EQ(caller.Screen(),
              "\n"
              "\xC4\xC4\xC4\xC4[Supply Production]\xC4\xC4\xC4\xC4\xC4\n"
              "<1> Soldiers             20%\n"
              "<2> Fighters             20%\n"
              "<3> Defense Stations     20%\n"
              "<4> Generals             10%\n"
              "<8> Heavy Cruisers       20%\n"
              "<9> Carriers             10%\n"
              "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
              "\xC4\xC4\xC4\xC4\n"
              "\n"
              "Enter the percent of supply production dedicated to\n"
              "Soldiers            [20;MAX=100]  50\n"
              "Fighters            [20;MAX=50]  50\n"
              "Defense Stations    [0;MAX=0]  0\n"
              "Generals            [0;MAX=0]  0\n"
              "Heavy Cruisers      [0;MAX=0]  0\n"
              "Carriers            [0;MAX=0]  0\n");
    // Soldiers, fighters, defense stations, heavy cruisers, carriers, generals.
    const std::array<std::int8_t, 6> expected{50, 50, 0, 0, 0, 0};
    // The array does not follow the order of the questions: generals are asked about fourth but
    // stored last.
    EXPECT_EQ(e.supplyShares, expected);
}

TEST_F(RatesTest, SupplyDefaultsAreTheCurrentSharesWithinWhatRemains)
{
    // These shares add up to 120. Enter takes 60 and 30, which leaves 10 for the defense stations'
    // 20 and nothing for the generals' 10, so the result adds up to 100 again.
    e.supplyShares = {60, 30, 20, 0, 0, 10};
    caller.Type("\r\r\r\r\r\r");
    SupplyProduction(e, Caller());
    // Soldiers 60, fighters 30, defense stations 10 of the 20, generals 0.
    const std::array<std::int8_t, 6> expected{60, 30, 10, 0, 0, 0};
    EXPECT_EQ(e.supplyShares, expected);
}

TEST_F(RatesTest, NoShareSuggestsNone)
{
    e.supplyShares = {0, 0, 0, 0, 0, 0};
    caller.Type("\r\r\r\r\r\r");
    SupplyProduction(e, Caller());
    // The suggestion follows the current share of 0, not the 100 that could still be given.
    EXPECT_NE(caller.Screen().find("Soldiers            [0;MAX=100]  0\n"), std::string::npos) << caller.Screen();
}

TEST_F(RatesTest, NothingCanBeTypedPastWhatRemains)
{
    // With a maximum of 0 each 1 is refused but still read, and the Enter after it takes 0. That
    // is why no keys are left over at the end.
    caller.Type("50\r50\r1\r1\r1\r1\r");
    SupplyProduction(e, Caller());
    const std::array<std::int8_t, 6> expected{50, 50, 0, 0, 0, 0};
    EXPECT_EQ(e.supplyShares, expected);
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

} // namespace
} // namespace qel
