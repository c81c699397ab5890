// The buying and selling menus and the operations menu.
#include <gtest/gtest.h>

#include "config/resource.h"
#include "economy/spending_prices.h"
#include "economy/spending_trade.h"
#include "frame/spending.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

Empire Fresh()
{
    Empire e;
    e.Reset(0, {20, 5});
    e.SetName("Zorg");
    return e;
}

// Resources are reset both before and after each test, so a setting loaded by one test, such as
// Spending.Military, does not change the menus of the next. The members are built in the order
// they are declared, so galaxy and economy must stay above context.
class SpendingTest : public ::testing::Test {
protected:
    SpendingTest() { ResetResources(); }
    ~SpendingTest() override { ResetResources(); }

    // Plays one whole spending step from a key script. The script has to match the step key for
    // key: a key left over means that a menu closed early or a question was not asked, and fails
    // the test.
    void Run(std::string_view keys)
    {
        caller.Type(keys);
        SpendingStep(e, player, context, Caller());
        EXPECT_EQ(caller.KeysLeft(), 0u);
    }

    // Without ANSI the captured screen is plain text, which lets the tests compare whole menus
    // literally.
    ScriptedCaller caller{{.ansi = false}};
    Empire e = Fresh();
    Player player;
    GalaxyRecord galaxy;
    GalaxyEconomy economy;
    EconomyContext context{galaxy, economy, {3, "First Bank"}};
};

// The heading is centred in a line as wide as the rule at the bottom: 8 + 21 + 9 = 38 characters,
// the odd one going to the right.
const std::string kBuyingMenu =
    "\n"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4[Government Spending]\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\n"
    "    Item                  Price  Owned\n"
    "<1> Soldiers                180      0\n"
    "<2> Fighters                240      0\n"
    "<3> Defense Stations        320      0\n"
    "<4> Generals                670      0\n"
    "<5> Command Ship           8802     0%\n"
    "<6> Colonize Planets     13,029     27\n"
    "<7> Covert Agents          4301      0\n"
    "<8> Heavy Cruisers         1100      0\n"
    "<9> Carriers                850      0\n"
    "<S> Sell\n"
    "<*> Operations\n" +
    std::string(38, '\xC4') + "\n";

TEST_F(SpendingTest, BuyingMenuOfAFreshEmpireAndEnterLeaves)
{
    Run("\r");
    EXPECT_EQ(caller.Screen(), kBuyingMenu + "You have 10,000 credits, and 4 turns.\nWhich one?\n");
}

TEST_F(SpendingTest, BuyingSoldiersAtTheMenuPrice)
{
    // The first 1 picks soldiers, 10 and Enter answer the amount, and the last Enter leaves the
    // menu. The maximum offered is 55 because 10,000 / 180 is 55.5, rounded down.
    Run("110\r\r");
    EXPECT_NE(caller.Screen().find("Which one?  Soldiers\nBuy how many Soldiers?  [MAX=55]  10\n"),
              std::string::npos);
    EXPECT_EQ(e.soldiers, 10);
    EXPECT_EQ(e.money.Value(), 10'000 - 1'800);
}

TEST_F(SpendingTest, PricesStayAsTheyWereWhenTheStepBegan)
{
    e.money = 2'000'000;
    // Buys 50 soldiers and then 1 more within the same step. Both purchases must cost 180 each,
    // 9,180 together, so prices may not be worked out again between them.
    Run("150\r11\r\r");  // net worth grows with the first purchase
    EXPECT_EQ(e.soldiers, 51);
    EXPECT_EQ(e.money.Value(), 2'000'000 - 51 * 180);
}

TEST_F(SpendingTest, RefusalsForMoneyAndGovernmentRoom)
{
    e.money = 100;
    e.Planets(kGovernment).count = 0;
    // Each of the three choices is refused before an amount is asked for, so the digits follow one
    // another with no Enter between them.
    Run("147\r");
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Soldiers\nYou can not afford any Soldiers!\n"), std::string::npos);
    // The room is tested before the money, and nothing is asked.
    EXPECT_NE(screen.find("Generals\nOne government planet is required for every 50 generals.  You don't have space\n"
                          "on your planets for more generals.\n"),
              std::string::npos);
    EXPECT_NE(screen.find("Covert Agents\nOne government planet is required for every 300 agents."),
              std::string::npos);
    EXPECT_EQ(screen.find("how many"), std::string::npos);
}

TEST_F(SpendingTest, GeneralsAreLimitedByTheirRoom)
{
    e.money = 1'000'000;
    // The > key fills in the maximum. The money would pay for 1,492 generals at 670 each, so the
    // limit of 50 comes from the room alone.
    Run("4>\r\r");  // one government planet houses 50 generals
    EXPECT_EQ(e.generals, 50);
    EXPECT_EQ(e.money.Value(), 1'000'000 - 50 * 670);
}

TEST_F(SpendingTest, CommandShipStartsGrowsAndStopsAtAHundred)
{
    e.money = 20'000;
    // The ship is bought without asking for an amount: each 5 adds 5% for 8,802. Two of them cost
    // 17,604 and leave 2,396, too little for the third try below.
    Run("55\r");
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Command Ship\nYou started work on your command ship.  Your workers will automatically add 5%\n"
                          "to the strength of the command ship each year.\n"),
              std::string::npos);
    EXPECT_NE(screen.find("Command Ship\nYou added some strength to your command ship.\n"), std::string::npos);
    EXPECT_EQ(e.commandShip, 10);
    EXPECT_EQ(e.money.Value(), 20'000 - 2 * 8'802);

    caller.TakeSent();
    Run("5\r");
    EXPECT_NE(caller.Screen().find("You can't afford to start your command ship now.\n"), std::string::npos);
    // With 100,000 credits the price is no obstacle, so the refusal can only come from the
    // finished ship, and the money must stay untouched.
    e.commandShip = 100;
    e.money = 100'000;
    caller.TakeSent();
    Run("5\r");
    EXPECT_NE(caller.Screen().find("You have already completed work on your command ship!\n"), std::string::npos);
    EXPECT_EQ(e.money.Value(), 100'000);
}

TEST_F(SpendingTest, SellingMenuThenBackToBuyingWithEnter)
{
    e.soldiers = 30;
    // S switches to selling, 1 and > offer all 30 soldiers, and the first Enter confirms. The
    // second Enter returns to buying and the third leaves the step.
    Run("S1>\r\r\r");
    const std::string screen = caller.Screen();
    // Selling prices are a third of the buying prices, rounded down: 320 gives 106 and 670 gives
    // 223. The units keep their buying numbers, so 5 is missing here because the command ship is
    // not for sale.
    EXPECT_NE(screen.find("Which one?  Sell\n"
                          "\n"
                          "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4[Selling]"
                          "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\n"
                          "    Item                 Price  Owned\n"
                          "<1> Soldiers                60     30\n"
                          "<2> Fighters                80      0\n"
                          "<3> Defense Stations       106      0\n"
                          "<4> Generals               223      0\n"
                          "<6> Release Planets       4343     27\n"
                          "<7> Covert Agents         1433      0\n"
                          "<8> Heavy Cruisers         366      0\n"
                          "<9> Carriers               283      0\n"
                          "<B> Buy\n"
                          "<*> Operations\n" +
                          std::string(37, '\xC4') +
                          "\n"
                          "You have 10,000 credits, and 4 turns.\n"
                          "SELL which item?  Soldiers\n"
                          "Sell how many Soldiers?  [MAX=30]  30\n"),
              std::string::npos);
    EXPECT_EQ(e.soldiers, 0);
    EXPECT_EQ(e.money.Value(), 10'000 + 30 * 60);
    // Enter in the selling menu goes back to buying, drawn in full.
    const std::string back = "SELL which item?\n\n" + std::string(8, '\xC4') + "[Government Spending]";
    EXPECT_NE(screen.find(back), std::string::npos);
}

TEST_F(SpendingTest, SaleStopsAtTheMoneyLimit)
{
    e.money = 1'999'999'990;
    e.fighters = 10;
    caller.Type(">\r");
    // Called directly to set a price of 5. Only 10 credits fit below the limit of 2,000,000,000,
    // so 2 fighters are sold and 8 stay, although the prompt offers and accepts all 10.
    SellUnits(e, *FindSpendingUnit(kBuyFighters), 5, Caller());
    EXPECT_EQ(caller.Screen(), "Sell how many Fighters?  [MAX=10]  10\n");
    EXPECT_EQ(e.fighters, 8);
    EXPECT_EQ(e.money.Value(), 2'000'000'000);
}

TEST_F(SpendingTest, BuyingStopsWhereACountWouldWrap)
{
    e.money = 2'000'000'000;
    e.soldiers = 2'147'483'640;
    caller.Type(">\r");
    // The count is a signed 32-bit number with room for 7 more soldiers. At 10 credits each the
    // purchase costs 70, though the money would pay for far more.
    BuyUnits(e, *FindSpendingUnit(kBuySoldiers), 10, Caller());
    EXPECT_EQ(e.soldiers, 2'147'483'647);
    EXPECT_EQ(e.money.Value(), 2'000'000'000 - 70);
}

TEST_F(SpendingTest, WithoutMilitarySpendingOnlyAgentsAndTheShipCanBeBought)
{
    LoadResourceText("Spending.Military 0\n");
    e.soldiers = 10;
    // The 1 is ignored without a question, since soldiers are listed without a number. The 7 still
    // opens covert agents, where Enter alone buys none; then all 10 soldiers are sold at 60 each.
    Run("17\rS1>\r\r\r");
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("    Soldiers                180     10\n"), std::string::npos);
    EXPECT_NE(screen.find("<5> Command Ship"), std::string::npos);
    EXPECT_NE(screen.find("Which one?  Covert Agents\nBuy how many Covert Agents?  [MAX=2]  0\n"),
              std::string::npos);
    // Selling is still open.
    EXPECT_EQ(e.soldiers, 0);
    EXPECT_EQ(e.money.Value(), 10'000 + 10 * 60);
}

TEST_F(SpendingTest, EnterStaysWhenThePreferenceSaysSo)
{
    player.SetPreference(PlayerPreference::EnterStaysInSpending, true);
    // Enter no longer leaves the menu under this preference, so the script needs q to end the
    // step.
    Run("\r\rq");
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("<*> Operations\n<Q> Quit\n"), std::string::npos);
    EXPECT_NE(screen.find("Which one?  Quit\n"), std::string::npos);

    // With no input to come, the menu is left all the same.
    caller.TakeSent();
    // Since Enter does not leave here, a menu that took missing input for Enter would go round
    // forever. The test passes simply by returning, and input is switched on again afterwards.
    Keys().SetDisabled(true);
    SpendingStep(e, player, context, Caller());
    Keys().SetDisabled(false);
}

TEST_F(SpendingTest, ShortMenusRedrawOnlyAfterSwitching)
{
    player.SetPreference(PlayerPreference::ShortMenus, true);
    Run("10\rS\r\r");
    const std::string screen = caller.Screen();
    const std::string heading = "\n\xC4\xC4[Government Spending]\xC4\xC4\n";
    // Full at first; after buying only the heading; full after the
    // selling menu, and again when back from it.
    EXPECT_EQ(screen.find(heading), screen.rfind(heading));
    // The comparison above would also hold if the heading were missing altogether; this check
    // makes sure that it appears, and right after the purchase.
    EXPECT_NE(screen.find("Soldiers\nBuy how many Soldiers?  [MAX=55]  0\n" + heading), std::string::npos);
    EXPECT_NE(screen.find("[Selling]"), std::string::npos);
    const std::string full = std::string(8, '\xC4') + "[Government Spending]";
    // A different first and last position means that the full menu was drawn at least twice.
    EXPECT_NE(screen.find(full), screen.rfind(full));
}

TEST_F(SpendingTest, TheHiddenKeyVisitsTheBank)
{
    // The menu does not list V. Here d deposits 5,000, q leaves the bank and the last Enter leaves
    // the spending menu.
    Run("vd5000\rq\r");
    EXPECT_NE(caller.Screen().find("Which one?  V\n\nWelcome to First Bank\n"), std::string::npos);
    EXPECT_EQ(e.bank.Value(), 5'000);
    EXPECT_EQ(e.money.Value(), 5'000);
}

TEST_F(SpendingTest, OperationsMenuOfAFreshEmpire)
{
    // One Enter goes back from operations to buying and the other ends the step.
    Run("*\r\r");
    const std::string screen = caller.Screen();
    const std::string menu = "Which one?  Operations\n"
                             "\n" +
                             std::string(21, '\xC4') + "[Operations Menu]" + std::string(22, '\xC4') +
                             "\n"
                             "<2> Visit the Bank              <A> Visit Advisors\n"
                             "<5> Display Status              <T> Tax & Draft Rates\n"
                             "<6> Communications              <P> Preferences\n"
                             "<7> Buy Super Lottery Tickets   <I> Instructions File\n"
                             "<8> See Scores                  <H> More Help\n"
                             "<9> Diplomacy                   <^> Abdicate\n" +
                             std::string(60, '\xC4') + "\nWhich one?\n";
    EXPECT_NE(screen.find(menu), std::string::npos);
    EXPECT_EQ(screen.find("Supply Planet Production"), std::string::npos);
}

TEST_F(SpendingTest, OperationsOfferSupplyToEmpiresWithSupplyPlanets)
{
    e.Planets(kSupply).count = 2;
    Run("*s\r\r\r\r\r\r\r\r");
    EXPECT_NE(caller.Screen().find("Which one?  Supply Planet Production\n"), std::string::npos);
    EXPECT_EQ(e.supplyShares[0], 20);
}

TEST_F(SpendingTest, AbdicatingEndsTheStep)
{
    // The first ^ is answered with n, which returns to the operations menu; the second is
    // confirmed. No Enter follows, because abdicating leaves both menus by itself.
    Run("*^n^y");
    EXPECT_NE(caller.Screen().find("Are you sure you wish to abdicate?  [y/N]  Yes\n"), std::string::npos);
    // An empire without planets or people is what HasCollapsed recognises as gone.
    EXPECT_EQ(e.TotalPlanets(), 0);
    EXPECT_LT(e.population, 1);
}

} // namespace
} // namespace qel
