// The food market's prices, trading and the feeding of people and army.
#include <gtest/gtest.h>

#include "answer_race.h"

#include "economy/food_market.h"
#include "economy/food_rules.h"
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
    const Case cases[] = {
        {-1, 85, "great"},        {0, 85, "great"},         {20'000, 75, "high"},    {50'000, 60, "high"},
        {52'000, 59, "medium"},   {100'000, 35, "moderate"}, {131'999, 20, "moderate"}, {132'000, 19, "low"},
        {150'000, 10, "low"},     {152'000, 9, "very low"}, {159'999, 6, "very low"}, {160'000, 5, "very low"},
        {2'000'000'000, 5, "very low"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoodPrice(c.position), c.price) << c.position;
        EXPECT_EQ(DemandWord(c.price), c.demand) << c.position;
    }
    EXPECT_EQ(FoodSellingPrice(35), 17);
}

TEST(FoodRules, NeedAndPositionCountOnlyPeopleAndSoldiers)
{
    Empire e;
    e.Reset(0, {20, 5});
    e.population = 1'000;
    e.soldiers = 10'000;
    e.fighters = 50'000;
    e.food = 20;
    const FoodNeed need = FoodNeedOf(e);
    EXPECT_EQ(need.people, 380);
    EXPECT_EQ(need.army, 300);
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
    void Run() { FoodStep(e, context, Caller()); }

    ScriptedCaller caller;
    Empire e;
    GalaxyRecord galaxy;
    GalaxyEconomy economy;
    EconomyContext context{galaxy, economy, {3, "First Bank"}};
};

TEST_F(FoodStepTest, BuyTheSuggestionThenFeedEveryone)
{
    caller.Type("b\rc\r\r");
    Run();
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
    EXPECT_EQ(economy.coordinatorFund, 1'000 + 23);
    EXPECT_EQ(galaxy.foodOnMarket, 100'000);
    EXPECT_EQ(e.food, 0);
    EXPECT_EQ(e.troubleFlags, 0);
}

TEST_F(FoodStepTest, EnoughFoodSuggestsBuyingNothing)
{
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
    EXPECT_EQ(e.money.Value(), 101'700);
    EXPECT_EQ(economy.coordinatorFund, 999);
    EXPECT_EQ(galaxy.foodOnMarket, 100'780);
    EXPECT_EQ(e.food, 1'000 - 100 - 680);
}

TEST_F(FoodStepTest, SaleStopsWhereTheMoneyLimitWouldSwallowIt)
{
    galaxy.foodOnMarket = 200'000;  // price 5, selling 2
    e.food = 1'000;
    e.money = 1'999'999'990;
    caller.Type("S1000\rC\r\r");
    Run();
    EXPECT_EQ(e.money.Value(), 2'000'000'000);
    EXPECT_EQ(galaxy.foodOnMarket, 200'005);
    EXPECT_EQ(e.food, 1'000 - 5 - 680);
}

TEST_F(FoodStepTest, AFullFundTakesNoShareOfPurchases)
{
    economy.coordinatorFund = 1'500'000'000;
    caller.Type("B\rC\r\r");
    Run();
    EXPECT_EQ(economy.coordinatorFund, 1'500'000'000);
    EXPECT_EQ(e.food, 0);
}

TEST_F(FoodStepTest, UnderfeedingMarksTheShortagesWhenNotReconsidered)
{
    e.food = 680;
    caller.Type("C342\r150\rn");
    Run();
    EXPECT_NE(caller.Screen().find("Failure to feed your people/army will lead to civil war and/or loss of forces.\n"
                                   "Do you wish to reconsider your actions?  [Y/n]  No\n"),
              std::string::npos);
    EXPECT_EQ(e.troubleFlags, kTroubleFoodShortage | kTroubleMilitaryPayShort);
    EXPECT_EQ(e.yearTroubleData.back(), 100);  // 10% of the people went unfed
    EXPECT_EQ(e.militaryPayShortfall, -19);
    EXPECT_EQ(e.food, 680 - 342 - 150);
}

TEST_F(FoodStepTest, AnEarlierWorsePayShortfallStands)
{
    e.food = 680;
    e.militaryPayShortfall = -30;
    caller.Type("C\r150\rn");
    Run();
    EXPECT_EQ(e.militaryPayShortfall, -30);
    EXPECT_EQ(e.troubleFlags, kTroubleMilitaryPayShort);
}

TEST_F(FoodStepTest, ReconsideringReturnsToTheMarketWithNothingEaten)
{
    e.food = 680;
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
    caller.Type("VD1000\rQC\r\r");
    Run();
    EXPECT_NE(caller.Screen().find("[C]ontinue?  Visit Bank\n\nWelcome to First Bank\n"), std::string::npos);
    EXPECT_EQ(e.bank.Value(), 1'000);
    EXPECT_EQ(e.money.Value(), 99'000);
}

TEST_F(FoodStepTest, WithoutInputAnUnderfedEmpireDoesNotReconsiderForEver)
{
    Keys().SetDisabled(true);
    Run();
    Keys().SetDisabled(false);
    EXPECT_EQ(e.troubleFlags, kTroubleFoodShortage | kTroubleMilitaryPayShort);
    EXPECT_EQ(e.yearTroubleData.back(), 1'000);
    EXPECT_EQ(e.militaryPayShortfall, -39);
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
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_EQ(e.money.Value(), c.money);
        EXPECT_EQ(galaxy.foodOnMarket, c.stock);
        EXPECT_EQ(e.food, c.foodLeft);
    }
}

} // namespace
} // namespace qel
