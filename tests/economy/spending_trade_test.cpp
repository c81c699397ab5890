// Units bought and sold in the spending menus while another node changes
// the empire: the answer applies to the money, room and units there now.
#include <gtest/gtest.h>

#include "answer_race.h"
#include "economy/spending_prices.h"
#include "economy/spending_trade.h"
#include "screens/screens_fixture.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

// Soldiers at 10 credits with 1,000 credits; agents at 10 with the room of
// one government planet (300 agents); fighters sold at 5.
TEST(SpendingTrade, AnAnswerAppliesToTheMoneyRoomAndUnitsThereNow)
{
    // The count is a pointer to a member of Empire, so one table can check soldiers, agents and
    // fighters with the same line below. The change is a plain function pointer, which the lambdas
    // convert to because they capture nothing.
    struct Case {
        const char* name;
        int item;
        bool selling;
        const char* keys;
        void (*change)(Empire&);
        std::int32_t Empire::*count;
        std::int32_t countAfter;
        std::int64_t moneyAfter;
    };
    // The units traded are the answer cut down to what the changed empire allows. With 499 credits
    // at 10 apiece, 499 / 10 = 49 soldiers are bought and 9 credits stay. With 251 agents there is
    // room for 49, so 490 of the 1,000 credits go and 510 stay. With 6 fighters left, 6 x 5 = 30
    // credits come in. Money of 0 or below buys nothing, and a debt of 100 stays as it is.
    const Case cases[] = {
        {"money exactly for 50", kBuySoldiers, false, "50\r", [](Empire& e) { e.money = 500; }, &Empire::soldiers, 50,
         0},
        {"money one short of 50", kBuySoldiers, false, "50\r", [](Empire& e) { e.money = 499; }, &Empire::soldiers,
         49, 9},
        {"room exactly for 50", kBuyCovertAgents, false, "50\r", [](Empire& e) { e.covertAgents = 250; },
         &Empire::covertAgents, 300, 500},
        {"room one short of 50", kBuyCovertAgents, false, "50\r", [](Empire& e) { e.covertAgents = 251; },
         &Empire::covertAgents, 300, 510},
        {"all 10 still there", kBuyFighters, true, "10\r", [](Empire& e) { e.money = 1'000; }, &Empire::fighters, 0,
         1'050},
        {"6 of 10 left", kBuyFighters, true, "10\r", [](Empire& e) { e.fighters = 6; }, &Empire::fighters, 0, 1'030},
        {"no money left", kBuySoldiers, false, "50\r", [](Empire& e) { e.money = 0; }, &Empire::soldiers, 0, 0},
        {"in debt now", kBuySoldiers, false, "50\r", [](Empire& e) { e.money = -100; }, &Empire::soldiers, 0, -100},
        {"none left", kBuyFighters, true, "10\r", [](Empire& e) { e.fighters = 0; }, &Empire::fighters, 0, 1'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCaller caller{{.ansi = false}};
        Empire e;
        e.Reset(0, {20, 5});
        // These figures make the answers valid when the question is asked: 1,000 credits pay for
        // 100 soldiers, the government planet has room for 300 agents, and 10 fighters are there
        // to sell. Only the change can then reduce a trade.
        e.money = 1'000;
        e.covertAgents = 0;
        e.generals = 0;
        e.Planets(kGovernment).count = 1;
        e.fighters = 10;
        // The change is tied to the words "how many", which are part of the question itself, so it
        // comes after the offer was worked out and before the answer is applied. The lambda holds
        // the empire by reference, so it alters the same object the trade works on.
        const test::ChangeWhileAnswering race(caller, "how many", [&] { c.change(e); });
        caller.Type(c.keys);
        if (c.selling)
            SellUnits(e, *FindSpendingUnit(c.item), 5, Caller());
        else
            BuyUnits(e, *FindSpendingUnit(c.item), 10, Caller());
        // A row whose change did not run would test an ordinary trade, so the test stops here
        // instead of judging figures that mean nothing.
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(e.*c.count, c.countAfter);
        EXPECT_EQ(e.money.Value(), c.moneyAfter);
    }
}

// What the buying and selling questions offer, on their bounds: the price
// against the money, a price of 0 or less, the room of one government
// planet (300 agents), nothing owned, and a count that cannot grow.
TEST(SpendingTrade, BuyingAndSellingOnTheirBounds)
{
    // The keys are what the caller types, and an empty string stands for a trade that ends with a
    // message before any question. The shown text is a piece of the screen, not the whole of it.
    struct Case {
        const char* name;
        int item;
        bool selling;
        std::int64_t price;
        std::int32_t money;
        std::int32_t owned;
        const char* keys;
        const char* shown;
        std::int32_t ownedAfter;
        std::int32_t moneyAfter;
    };
    // Two refusals depend on the order of the checks: at a price of 0, a caller with no money is
    // told that he can not afford any, while one with a single credit is told that none are
    // available. Enter alone answers 0, and > fills in the maximum. Near the limit that is
    // 2,147,483,647 - 2,147,483,000 = 647 soldiers, which leaves 1,000 - 647 = 353 credits.
    const Case cases[] = {
        {"money exactly the price", kBuySoldiers, false, 180, 180, 0, "1\r", "Buy how many Soldiers?  [MAX=1]  1\n", 1,
         0},
        {"money one short", kBuySoldiers, false, 180, 179, 0, "", "You can not afford any Soldiers!\n", 0, 179},
        {"a price of 0 and no money", kBuySoldiers, false, 0, 0, 0, "", "You can not afford any Soldiers!\n", 0, 0},
        {"a price of 0", kBuySoldiers, false, 0, 1, 0, "", "No Soldiers are available to buy this year.\n", 0, 1},
        {"a price of 1", kBuySoldiers, false, 1, 10, 0, "\r", "Buy how many Soldiers?  [MAX=10]  0\n", 0, 10},
        {"buying none", kBuyFighters, false, 10, 1'000, 0, "0\r", "Buy how many Fighters?  [MAX=100]  0\n", 0, 1'000},
        {"room for one agent", kBuyCovertAgents, false, 10, 1'000, 299, "\r",
         "Buy how many Covert Agents?  [MAX=1]  0\n", 299, 1'000},
        {"no room for agents", kBuyCovertAgents, false, 10, 1'000, 300, "",
         "One government planet is required for every 300 agents.", 300, 1'000},
        {"a count at its limit", kBuySoldiers, false, 1, 1'000, 2'147'483'647, "\r", "[MAX=0]  0\n", 2'147'483'647,
         1'000},
        {"a count near its limit", kBuySoldiers, false, 1, 1'000, 2'147'483'000, ">\r", "[MAX=647]  647\n",
         2'147'483'647, 353},
        {"nothing to sell", kBuyFighters, true, 5, 1'000, 0, "", "You don't own any Fighters!\n", 0, 1'000},
        {"one to sell", kBuyFighters, true, 5, 1'000, 1, "1\r", "Sell how many Fighters?  [MAX=1]  1\n", 0, 1'005},
        {"selling none", kBuyFighters, true, 5, 1'000, 10, "0\r", "[MAX=10]  0\n", 10, 1'000},
        {"sold at 1 for a price of 0", kBuyFighters, true, 0, 1'000, 10, "5\r", "[MAX=10]  5\n", 5, 1'005},
        // 1,999,999,990 and 5 apiece: room for 2 below the money limit.
        {"the money limit", kBuyFighters, true, 5, 1'999'999'990, 10, "10\r", "[MAX=10]  10\n", 8, 2'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCaller caller{{.ansi = false}};
        Empire e;
        e.Reset(0, {20, 5});
        e.money = c.money;
        e.generals = 0;
        e.Planets(kGovernment).count = 1;
        const SpendingUnit& unit = *FindSpendingUnit(c.item);
        // The owned count is set through the unit's own member pointer, so a row needs only the
        // item number. It has to follow Reset, which puts the counts back to their starting
        // values.
        e.*unit.count = c.owned;
        caller.Type(c.keys);
        if (c.selling)
            SellUnits(e, unit, c.price, Caller());
        else
            BuyUnits(e, unit, c.price, Caller());
        // A key left over would mean that the question was not asked or ended before the whole
        // answer was read.
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << caller.Screen();
        EXPECT_EQ(e.*unit.count, c.ownedAfter);
        EXPECT_EQ(e.money.Value(), c.moneyAfter);
    }
}

// The items as the menus number them.
TEST(SpendingTrade, TheUnitsByTheirNumbers)
{
    const std::pair<int, const char*> units[] = {{1, "Soldiers"},      {2, "Fighters"},       {3, "Defense Stations"},
                                                 {4, "Generals"},      {7, "Covert Agents"},  {8, "Heavy Cruisers"},
                                                 {9, "Carriers"}};
    for (const auto& [item, label] : units) {
        // The lookup returns a pointer that the next line follows, so a missing unit must end the
        // test here and not crash it.
        ASSERT_NE(FindSpendingUnit(item), nullptr) << item;
        EXPECT_STREQ(FindSpendingUnit(item)->label, label);
    }
    // Items 5 and 6, the command ship and the planets, are no units of this table. Code that
    // follows the pointer without a check, as the tests above do, must pass one of the seven
    // numbers listed.
    EXPECT_EQ(FindSpendingUnit(5), nullptr);
    EXPECT_EQ(FindSpendingUnit(6), nullptr);
}

TEST(SpendingTrade, TheLabelInGreen)
{
    ScriptedCaller caller;
    Empire e;
    e.Reset(0, {20, 5});
    // Without money the purchase ends at the refusal, so a plain output stream is enough and no
    // answer has to be scripted.
    e.money = 0;
    // The trace writes colour changes into the text as numbers in braces, so the test can see that
    // the label alone is in colour 10 and that the text goes back to 7 before the exclamation
    // mark.
    test::ColorTrace out;
    BuyUnits(e, *FindSpendingUnit(kBuySoldiers), 180, out);
    EXPECT_NE(out.Text().find("You can not afford any {10}Soldiers{7}!"), std::string::npos) << out.Text();
}

// Each step of the command ship adds 5%, up to 100, for the price.
TEST(SpendingTrade, TheCommandShipStepByStep)
{
    struct Case {
        std::int8_t ship;
        std::int32_t money;
        const char* told;
        std::int8_t shipAfter;
        std::int32_t moneyAfter;
    };
    const char* const kStarted =
        "You started work on your command ship.  Your workers will automatically add 5% to the strength of the "
        "command ship each year.\n";
    const char* const kAdded = "You added some strength to your command ship.\n";
    // The full price is due even when less than 5% is missing: from 99 the ship stops at 100 and
    // 10,000 - 8,802 = 1,198 credits remain. A finished ship is refused before anything is paid.
    // The starting message belongs to strength 0 only, and money equal to the price is enough.
    const Case cases[] = {
        {100, 10'000, "You have already completed work on your command ship!\n", 100, 10'000},
        {99, 10'000, kAdded, 100, 1'198},
        {95, 10'000, kAdded, 100, 1'198},
        {1, 10'000, kAdded, 6, 1'198},
        {0, 8'802, kStarted, 5, 0},
        {0, 8'801, "You can't afford to start your command ship now.\n", 0, 8'801},
    };
    for (const Case& c : cases) {
        test::ColorTrace out;
        Empire e;
        e.Reset(0, {20, 5});
        e.commandShip = c.ship;
        e.money = c.money;
        BuildCommandShip(e, 8'802, out);
        // With the colour marks removed the whole output is compared, so an extra message would
        // fail too. The strength is widened to int because a std::int8_t would be printed as a
        // character.
        EXPECT_EQ(test::PlainText(out.Text()), c.told) << int{c.ship};
        EXPECT_EQ(e.commandShip, c.shipAfter) << int{c.ship};
        EXPECT_EQ(e.money.Value(), c.moneyAfter) << int{c.ship};
    }
}

} // namespace
} // namespace qel
