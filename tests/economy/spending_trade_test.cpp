// Units bought and sold in the spending menus while another node changes
// the empire: the answer applies to the money, room and units there now.
#include <gtest/gtest.h>

#include "answer_race.h"
#include "economy/spending_prices.h"
#include "economy/spending_trade.h"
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCaller caller{{.ansi = false}};
        Empire e;
        e.Reset(0, {20, 5});
        e.money = 1'000;
        e.covertAgents = 0;
        e.generals = 0;
        e.Planets(kGovernment).count = 1;
        e.fighters = 10;
        const test::ChangeWhileAnswering race(caller, "how many", [&] { c.change(e); });
        caller.Type(c.keys);
        if (c.selling)
            SellUnits(e, *FindSpendingUnit(c.item), 5, Caller());
        else
            BuyUnits(e, *FindSpendingUnit(c.item), 10, Caller());
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(e.*c.count, c.countAfter);
        EXPECT_EQ(e.money.Value(), c.moneyAfter);
    }
}

} // namespace
} // namespace qel
