// The food market's prices, trading and the feeding of people and army.
#include <gtest/gtest.h>

#include "answer_race.h"

#include "economy/food_market.h"
#include "economy/food_rules.h"
#include "screens/screens_fixture.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

TEST(FoodRules, PriceAndDemandByMarketPosition)
{
    struct Case {
        std::int64_t position;
        std::int64_t price;
        std::string_view demand;
    };
    // The rows fit a price of 85 less one credit for each full 2,000 megatons of position, held
    // between 5 and 85. Position 131,999 holds 65 full steps and gives 20; 132,000 holds 66 and
    // gives 19.
    const Case cases[] = {
        {-1, 85, "great"},        {0, 85, "great"},         {20'000, 75, "high"},    {50'000, 60, "high"},
        {52'000, 59, "medium"},   {100'000, 35, "moderate"}, {131'999, 20, "moderate"}, {132'000, 19, "low"},
        {150'000, 10, "low"},     {152'000, 9, "very low"}, {159'999, 6, "very low"}, {160'000, 5, "very low"},
        {2'000'000'000, 5, "very low"},
        {90'000, 40, "medium"},   {92'000, 39, "moderate"}, {10'000, 80, "great"},   {12'000, 79, "high"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoodPrice(c.position), c.price) << c.position;
        // The word depends on the price, not the position, so a change to the price scale moves
        // the words too. Its bounds lie between 80 and 79, 60 and 59, 40 and 39, 20 and 19, and 10
        // and 9.
        EXPECT_EQ(DemandWord(c.price), c.demand) << c.position;
    }
    // Half of 35 is 17.5; the fraction is dropped.
    EXPECT_EQ(FoodSellingPrice(35), 17);
}

TEST(FoodRules, NeedAndPositionCountOnlyPeopleAndSoldiers)
{
    Empire e;
    e.Reset(0, {20, 5});
    e.population = 1'000;
    e.soldiers = 10'000;
    // Fighters must add nothing to the need: the 10,000 soldiers alone account for the army's 300
    // megatons.
    e.fighters = 50'000;
    e.food = 20;
    const FoodNeed need = FoodNeedOf(e);
    EXPECT_EQ(need.people, 380);
    EXPECT_EQ(need.army, 300);
    // Own food less the year's need plus the market's stock gives 340 here. With no stock the same
    // sum is -660, so the price must accept a negative position.
    EXPECT_EQ(MarketPosition(e, 1'000), 20 - 680 + 1'000);
    // No stock and no food of one's own: the dearest price.
    EXPECT_EQ(FoodPrice(MarketPosition(e, 0)), 85);
}

// An empire of 1,000 million people and 10,000 soldiers (380 and 300
// megatons a year) before a market of 100,680 megatons: position 100,000,
// price 35.
class FoodStepTest : public ::testing::Test {
protected:
    FoodStepTest()
    {
        e.Reset(0, {20, 5});
        e.population = 1'000;
        e.soldiers = 10'000;
        e.money = 100'000;
        galaxy.foodOnMarket = 100'680;
        economy.coordinatorFund = 1'000;
    }
    // The step writes to Caller(), and the tests read that output back through the fixture's
    // caller.
    void Run() { FoodStep(e, context, Caller()); }

    ScriptedCaller caller;
    Empire e;
    GalaxyRecord galaxy;
    GalaxyEconomy economy;
    // The context refers to galaxy and economy rather than copying them, so a test may change
    // either after construction and the step sees it. They must stay declared above it.
    EconomyContext context{galaxy, economy, {3, "First Bank"}};
};

TEST_F(FoodStepTest, BuyTheSuggestionThenFeedEveryone)
{
    // The keys are b to buy, Enter for the suggested amount, c to leave the market, then one Enter
    // for the people's ration and one for the army's.
    caller.Type("b\rc\r\r");
    Run();
    // The suggestion is the year's need less the food at hand, 680 - 0, and MAX is what the money
    // pays for: 100,000 / 35 = 2,857, rounded down. Buying moves food from the market to the
    // empire, which leaves the position and so the demand as they were.
    EXPECT_EQ(caller.Screen(),
              "\n"
              "Welcome to the Solar Food Market\n"
              "Your advisors inform you that your food planets do not produce enough food for\n"
              "you to be self-sufficient.\n"
              "Current quantity available is 100,680.  Food is in moderate demand.\n"
              "You currently have 0 megatons of food.\n"
              "Would you like to [B]uy, [S]ell, [V]isit the bank, or [C]ontinue?  Buy\n"
              "\n"
              "At 35 credits per megaton, how many megatons of food would you like to buy?\n"
              "[680; MAX=2857]  680\n"
              "Current quantity available is 100,000.  Food is in moderate demand.\n"
              "You currently have 680 megatons of food.\n"
              "Would you like to [B]uy, [S]ell, [V]isit the bank, or [C]ontinue?  Continue\n"
              "\n"
              "Your people require 380 megatons of food.\n"
              "How much will you give? [380]  380\n"
              "\n"
              "Your Army needs 300 megatons of food.\n"
              "How much will you give? [300]  300\n");
    EXPECT_EQ(e.money.Value(), 100'000 - 680 * 35);
    // The purchase costs 23,800 credits, and a thousandth of that, rounded down, is 23.
    EXPECT_EQ(economy.coordinatorFund, 1'000 + 23);
    EXPECT_EQ(galaxy.foodOnMarket, 100'000);
    EXPECT_EQ(e.food, 0);
    EXPECT_EQ(e.troubleFlags, 0);
}

TEST_F(FoodStepTest, EnoughFoodSuggestsBuyingNothing)
{
    // Own food counts in the position, which becomes 1,000 - 680 + 100,680 = 101,000. That is
    // still short of the next price step, so the price stays 35 and MAX stays 2,857.
    e.food = 1'000;
    caller.Type("B\rC\r\r");
    Run();
    EXPECT_NE(caller.Screen().find("[0; MAX=2857]  0\n"), std::string::npos);
    EXPECT_EQ(e.food, 1'000 - 680);
    EXPECT_EQ(e.money.Value(), 100'000);
}

TEST_F(FoodStepTest, SellingAtHalfThePriceTakesFromTheFund)
{
    e.food = 1'000;
    caller.Type("S100\rC\r\r");
    Run();
    EXPECT_NE(caller.Screen().find("At 17 credits per megaton, how many megatons of food would you like to sell?\n"
                                   "[0; MAX=1000]  100\n"),
              std::string::npos);
    // The sale brings 100 * 17 = 1,700 credits. The fund gives a thousandth of it, rounded down to
    // 1.
    EXPECT_EQ(e.money.Value(), 101'700);
    EXPECT_EQ(economy.coordinatorFund, 999);
    EXPECT_EQ(galaxy.foodOnMarket, 100'780);
    EXPECT_EQ(e.food, 1'000 - 100 - 680);
}

TEST_F(FoodStepTest, SaleStopsWhereTheMoneyLimitWouldSwallowIt)
{
    galaxy.foodOnMarket = 200'000;  // price 5, selling 2
    e.food = 1'000;
    // Only 10 credits fit below the limit of 2,000,000,000, which at 2 credits each is 5 megatons.
    // The other 995 offered stay with the empire instead of being given away for nothing.
    e.money = 1'999'999'990;
    caller.Type("S1000\rC\r\r");
    Run();
    EXPECT_EQ(e.money.Value(), 2'000'000'000);
    EXPECT_EQ(galaxy.foodOnMarket, 200'005);
    EXPECT_EQ(e.food, 1'000 - 5 - 680);
}

TEST_F(FoodStepTest, AFullFundTakesNoShareOfPurchases)
{
    // The share would be 23 credits, as in the first purchase. The fund stays as it is, yet the
    // purchase itself goes through and feeds everyone.
    economy.coordinatorFund = 1'500'000'000;
    caller.Type("B\rC\r\r");
    Run();
    EXPECT_EQ(economy.coordinatorFund, 1'500'000'000);
    EXPECT_EQ(e.food, 0);
}

TEST_F(FoodStepTest, UnderfeedingMarksTheShortagesWhenNotReconsidered)
{
    e.food = 680;
    // The people get 342 of 380 megatons and the army 150 of 300. The final n declines to
    // reconsider, and that makes the shortages count.
    caller.Type("C342\r150\rn");
    Run();
    EXPECT_NE(caller.Screen().find("Failure to feed your people/army will lead to civil war and/or loss of forces.\n"
                                   "Do you wish to reconsider your actions?  [Y/n]  No\n"),
              std::string::npos);
    EXPECT_EQ(e.troubleFlags, kTroubleFoodShortage | kTroubleMilitaryPayShort);
    // The unfed share is kept in thousandths: (380 - 342) * 1,000 / 380 = 100.
    EXPECT_EQ(e.yearTroubleData.back(), 100);  // 10% of the people went unfed
    EXPECT_EQ(e.militaryPayShortfall, -19);
    EXPECT_EQ(e.food, 680 - 342 - 150);
}

TEST_F(FoodStepTest, AnEarlierWorsePayShortfallStands)
{
    e.food = 680;
    // Half rations for the army would give -19, as in the test above. The lower of the two values
    // is kept, so feeding must not overwrite a worse shortfall already recorded.
    e.militaryPayShortfall = -30;
    caller.Type("C\r150\rn");
    Run();
    EXPECT_EQ(e.militaryPayShortfall, -30);
    EXPECT_EQ(e.troubleFlags, kTroubleMilitaryPayShort);
}

TEST_F(FoodStepTest, ReconsideringReturnsToTheMarketWithNothingEaten)
{
    e.food = 680;
    // The third Enter takes the default Yes and leads back to the market, where c and two more
    // Enters feed everyone in full. Rations must not be deducted or shortages recorded before the
    // ruler has declined to reconsider, or the first round would leave traces in the checks below.
    caller.Type("C342\r150\r\rC\r\r");
    Run();
    const std::string screen = caller.Screen();
    const std::size_t again = screen.find("Do you wish to reconsider your actions?  [Y/n]  Yes\n"
                                          "Current quantity available is 100,680.  Food is in moderate demand.\n"
                                          "You currently have 680 megatons of food.\n");
    EXPECT_NE(again, std::string::npos);
    EXPECT_EQ(e.troubleFlags, 0);
    EXPECT_EQ(e.yearTroubleData.back(), 0);
    EXPECT_EQ(e.militaryPayShortfall, 0);
    EXPECT_EQ(e.food, 0);
}

TEST_F(FoodStepTest, TheBankIsOneKeyAway)
{
    e.food = 680;
    // After V, D1000 and Enter deposit the money and Q leaves the bank. The market then asks
    // again, so C and the two rations still follow.
    caller.Type("VD1000\rQC\r\r");
    Run();
    EXPECT_NE(caller.Screen().find("[C]ontinue?  Visit Bank\n\nWelcome to First Bank\n"), std::string::npos);
    EXPECT_EQ(e.bank.Value(), 1'000);
    EXPECT_EQ(e.money.Value(), 99'000);
}

TEST_F(FoodStepTest, WithoutInputAnUnderfedEmpireDoesNotReconsiderForEver)
{
    // Reconsidering defaults to Yes, so a step that took defaults without input would come back to
    // the market again and again. With no food and no keys it must end with everyone unfed, 1,000
    // thousandths.
    Keys().SetDisabled(true);
    Run();
    // Keys() is shared beyond this fixture, so input must be switched on again for the tests that
    // follow.
    Keys().SetDisabled(false);
    EXPECT_EQ(e.troubleFlags, kTroubleFoodShortage | kTroubleMilitaryPayShort);
    EXPECT_EQ(e.yearTroubleData.back(), 1'000);
    EXPECT_EQ(e.militaryPayShortfall, -39);
}

// The Coordinator's fund takes a thousandth of each purchase at 35 and
// gives a thousandth of each sale at 17, never going below 0.
TEST_F(FoodStepTest, TheFundsShareOfTradeInThousandths)
{
    struct Case {
        const char* keys;
        std::int32_t food;
        std::int32_t fund;
        std::int32_t fundAfter;
    };
    const Case cases[] = {
        {"b1000\rc\r\r", 0, 1'000, 1'000 + 35},       // 35,000 / 1,000
        {"b999\rc\r\r", 0, 1'000, 1'000 + 34},        // 34,965 / 1,000
        {"s1000\rc\r\r", 2'000, 1'000, 1'000 - 17},   // 17,000 / 1,000
        {"s999\rc\r\r", 2'000, 1'000, 1'000 - 16},    // 16,983 / 1,000
        {"s1000\rc\r\r", 2'000, 10, 0},
    };
    for (const Case& c : cases) {
        (void)caller.TakeSent();
        e.money = 100'000;
        e.food = c.food;
        economy.coordinatorFund = c.fund;
        // Taking the empire's food off the stock keeps the position the same for buyers and
        // sellers: 2,000 - 680 + 98,680 = 100,000.
        galaxy.foodOnMarket = 100'680 - c.food;  // position 100,000: price 35
        caller.Type(c.keys);
        Run();
        // Keys left over would mean that the step asked fewer questions than the row expects, and
        // the fund might then match by chance.
        EXPECT_EQ(caller.KeysLeft(), 0u) << c.keys;
        EXPECT_EQ(economy.coordinatorFund, c.fundAfter) << c.keys;
    }
}

// What may be bought and sold: nothing without money or food, and never
// so much that the food or the market's stock would pass what its count
// holds (2,147,483,647).
TEST_F(FoodStepTest, TheMostToBuyAndToSell)
{
    struct Case {
        const char* name;
        std::int32_t money;
        std::int32_t food;
        std::int32_t stock;
        const char* keys;
        const char* shown;
        std::int32_t foodAfter;  // before feeding
    };
    // The > key enters the maximum. With 2,147,483,000 megatons of food there is room for 647
    // more, and MAX shows it. A stock of that size does not lower the MAX for selling: 1,000 is
    // shown and accepted, but 647 are sold, which leaves 353.
    const Case cases[] = {
        {"in debt", -100, 0, 100'680, "b\r", "[0; MAX=0]  0\n", 0},
        {"no food to sell", 100'000, 0, 100'680, "s1\r", "[0; MAX=0]  0\n", 0},
        {"selling none", 100'000, 1'000, 100'680, "s0\r", "[0; MAX=1000]  0\n", 1'000},
        {"food near its count's limit", 2'000'000'000, 2'147'483'000, 100'000, "b>\r", "; MAX=647]  647\n", 2'147'483'647},
        {"a stock near its count's limit", 100'000, 1'000, 2'147'483'000, "s>\r", "[0; MAX=1000]  1000\n", 353},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)caller.TakeSent();
        e.money = c.money;
        e.food = c.food;
        galaxy.foodOnMarket = c.stock;
        e.population = 0;
        e.soldiers = 0;  // nothing to feed
        caller.Type(std::string(c.keys) + "c");
        Run();
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << caller.Screen();
        EXPECT_EQ(e.food, c.foodAfter);
    }
}

// The advisors' warning: production below the year's 680 megatons and a
// third of the food below it too.
TEST_F(FoodStepTest, TheSelfSufficiencyWarningOnItsBounds)
{
    struct Case {
        std::int32_t food;
        std::int32_t rate;  // of the one food planet
        bool warned;
    };
    // Both conditions must hold. A third of 2,040 is 680, which is not below the need, while a
    // third of 2,039 is 679 after rounding down. Without food, a production of 680 is enough and
    // 679 is not.
    const Case cases[] = {{2'040, 53, false}, {2'039, 53, true}, {0, 680, false}, {0, 679, true}};
    for (const Case& c : cases) {
        (void)caller.TakeSent();
        e.food = c.food;
        e.Planets(kFood).currentRate = c.rate;
        Keys().SetDisabled(true);
        Run();
        Keys().SetDisabled(false);
        EXPECT_EQ(caller.Screen().find("do not produce enough food") != std::string::npos, c.warned)
            << c.food << " " << c.rate;
    }
}

// Only those who eat are asked: 3 million people need 1 megaton, 34
// soldiers 1; none need nothing.
TEST_F(FoodStepTest, OnlyThoseWhoEatAreAsked)
{
    struct Case {
        std::int32_t population;
        std::int32_t soldiers;
        bool people;
        bool army;
    };
    const Case cases[] = {{3, 34, true, true}, {0, 0, false, false}};
    for (const Case& c : cases) {
        (void)caller.TakeSent();
        e.population = c.population;
        e.soldiers = c.soldiers;
        e.food = 100;
        // A question that is not asked must take no key, so the row without people and soldiers
        // types c alone.
        caller.Type(c.people ? "c\r\r" : "c");
        Run();
        EXPECT_EQ(caller.KeysLeft(), 0u);
        const std::string screen = caller.Screen();
        EXPECT_EQ(screen.find("Your people require 1 megatons of food.\n") != std::string::npos, c.people) << screen;
        EXPECT_EQ(screen.find("Your Army needs 1 megatons of food.\n") != std::string::npos, c.army) << screen;
        EXPECT_EQ(e.food, c.people ? 98 : 100);
    }
}

TEST_F(FoodStepTest, TheColoursOfTheMarket)
{
    // The empire has no food, so the Enters leave people and army unfed and n is needed to end the
    // step. Keys still come from caller, although the output goes to the trace.
    caller.Type("c\r\rn");
    test::ColorTrace out;
    FoodStep(e, context, out);
    EXPECT_NE(out.Text().find("Welcome to {14}the Solar Food Market{7}"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("{3}Your advisors inform you"), std::string::npos) << out.Text();
}

// While the ruler answers, another node buys food off the market, or takes
// or brings the empire's food: a purchase is held to the stock there now
// (680 megatons at 35 credits), and the rations come out of the food there
// now, nothing taken or brought is lost.
TEST_F(FoodStepTest, AnAnswerAppliesToTheStockAndFoodThereNow)
{
    struct Case {
        const char* name;
        std::int32_t food;
        const char* prompt;
        const char* keys;
        void (*change)(Empire&, GalaxyRecord&);
        std::int64_t money;
        std::int32_t stock;
        std::int32_t foodLeft;
    };
    // In the feeding rows the change comes at the army's prompt, after the people's ration was
    // answered. If 500 megatons are left for rations of 680, the food stops at 0, and the ruler is
    // not asked to reconsider: the keys hold no answer for it.
    const Case cases[] = {
        {"stock exactly the suggestion", 0, "food would you like to buy?", "b\rc\r\r",
         [](Empire&, GalaxyRecord& g) { g.foodOnMarket = 680; }, 100'000 - 680 * 35, 0, 0},
        // 679 bought: the army gets 299 of its 300 and the ruler does not
        // reconsider.
        {"stock one short", 0, "food would you like to buy?", "b\rc\r\rn",
         [](Empire&, GalaxyRecord& g) { g.foodOnMarket = 679; }, 100'000 - 679 * 35, 0, 0},
        {"food brought while feeding", 1'000, "Your Army needs", "c\r\r",
         [](Empire& x, GalaxyRecord&) { x.food += 500; }, 100'000, 100'680, 1'500 - 680},
        {"food taken while feeding", 1'000, "Your Army needs", "c\r\r",
         [](Empire& x, GalaxyRecord&) { x.food = 500; }, 100'000, 100'680, 0},
        {"all food taken while feeding", 1'000, "Your Army needs", "c\r\r",
         [](Empire& x, GalaxyRecord&) { x.food = 0; }, 100'000, 100'680, 0},
        // 100 sold of 1,000, but none is left by then: nothing sold.
        {"food taken while selling", 1'000, "food would you like to sell?", "s100\rc\r\rn",
         [](Empire& x, GalaxyRecord&) { x.food = 0; }, 100'000, 100'680, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)caller.TakeSent();
        e.money = 100'000;
        e.food = c.food;
        galaxy.foodOnMarket = 100'680;
        const test::ChangeWhileAnswering race(caller, c.prompt, [&] { c.change(e, galaxy); });
        caller.Type(c.keys);
        Run();
        // If the prompt's wording changed, the change would not run and the row would test an
        // ordinary visit. This check stops the test there.
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_EQ(e.money.Value(), c.money);
        EXPECT_EQ(galaxy.foodOnMarket, c.stock);
        EXPECT_EQ(e.food, c.foodLeft);
    }
}

} // namespace
} // namespace qel
