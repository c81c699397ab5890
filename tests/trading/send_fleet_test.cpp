// Putting a deal together and sending it: the receivers one may choose, the
// carrier checks, and what leaves the sender.
#include <gmock/gmock.h>

#include "trading/trading_fixture.h"

namespace qel {
namespace {

using test::At;
using test::Make;
using test::StoredFleets;
using test::TradingTest;
using ::testing::HasSubstr;
using ::testing::Not;

class SendFleetTest : public TradingTest {
protected:
    SendFleetTest()
    {
        Empire& e = At(0);
        e.soldiers = 1000;
        e.fighters = 300;
        e.carriers = 4;
        e.money = 5000;
        e.tradeGoodsAway = 7;
    }
};

bool Send() { return SendFleet(At(0), Caller()); }

TEST_F(SendFleetTest, DealLeavesTheSenderAndWaitsInTheFile)
{
    bool sent = false;
    const std::string shown =
        Run("B11000\r2300\r5700\rQ620000\r83\rQ\r\r", [&] { sent = Send(); });
    EXPECT_TRUE(sent);
    EXPECT_THAT(shown, HasSubstr("Current fleet requires 0 carriers.\n"));
    EXPECT_THAT(shown, HasSubstr("New amount of Soldiers to send?  [0;MAX=1000]  1000\n"));
    EXPECT_THAT(shown, HasSubstr("New amount of Money to send?  [0;MAX=5000]  700\n"));
    EXPECT_THAT(shown, HasSubstr("Current fleet requires 4 carriers.\n"));
    EXPECT_THAT(shown, HasSubstr("New amount of Food to demand?  [0]  20000\n"));
    EXPECT_THAT(shown, HasSubstr("Trading fleet sent.\n"));
    EXPECT_THAT(shown, Not(HasSubstr("more carriers than you have")));

    EXPECT_EQ(At(0).soldiers, 0);
    EXPECT_EQ(At(0).fighters, 0);
    EXPECT_EQ(At(0).money.Value(), 4300);
    EXPECT_EQ(At(0).carriers, 0);
    EXPECT_EQ(At(0).tradeGoodsAway, 7 + 1300);
    const auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u);
    const TradingFleet& f = fleets[0].fleet;
    EXPECT_EQ(f.state, FleetState::Outbound);
    EXPECT_EQ(f.toEmpire, 1);
    EXPECT_EQ(f.fromEmpire, 0);
    EXPECT_EQ(f.carriersUsed, 4);
    EXPECT_EQ(f.offer, Make({{kGoodsSoldiers, 1000}, {kGoodsFighters, 300}, {kGoodsCredits, 700}}));
    EXPECT_EQ(f.demand, Make({{kGoodsFood, 20'000}, {kGoodsHeavyCruisers, 3}}));
    EXPECT_EQ(f.hasMessage, 0);
}

TEST_F(SendFleetTest, OfferedCarriersCountOnTopOfTheCarriersNeeded)
{
    // 1,000 soldiers and 300 fighters need 4 carriers; offering 2 of the 4
    // leaves 2 needed, but 2 + 2 offered are all the sender has.
    At(0).carriers = 4;
    const std::string ok = Run("B11000\r2300\r92\rQQN", [] { EXPECT_TRUE(Send()); });
    EXPECT_THAT(ok, HasSubstr("Current fleet requires 2 carriers.\n"));
    EXPECT_THAT(ok, Not(HasSubstr("You don't have enough carriers")));
    EXPECT_TRUE(StoredFleets().empty());
    EXPECT_EQ(At(0).carriers, 4);

    At(0).carriers = 3;
    const std::string short_ = Run("B11000\r2300\r92\rQ", [] { EXPECT_FALSE(Send()); });
    EXPECT_THAT(short_, HasSubstr("This is 1 more carriers than you have.\n"));
    EXPECT_THAT(short_, HasSubstr("You don't have enough carriers to send the fleet.\n"));
    EXPECT_EQ(At(0).soldiers, 1000);
}

TEST_F(SendFleetTest, DemandNeedingMoreCarriersStopsTheDeal)
{
    At(0).carriers = 1;
    const std::string shown = Run("BQ1501\rQ", [] { EXPECT_FALSE(Send()); });
    EXPECT_THAT(shown, HasSubstr("You don't have enough carriers to send the fleet.\n"));
    EXPECT_TRUE(StoredFleets().empty());
}

// While the caller answers whether to attach a message, another node
// destroys the 300 fighters and 2 of the 4 carriers. The 1,000 soldiers
// left need 1000/500 = 2 carriers: those 2 go with the fleet, and the fleet
// brings back 2, not the 4 the full offer needed.
TEST_F(SendFleetTest, CarriersFollowTheOfferAsItStandsWhenTheFleetLeaves)
{
    bool struck = false;
    SetKeyWaitHooks([] {}, [&] {
        if (!struck && caller.Screen().find("Attach a message") != std::string::npos) {
            struck = true;
            At(0).fighters = 0;
            At(0).carriers = 2;
        }
    });
    const std::string shown = Run("B11000\r2300\rQQ\rN", [] { EXPECT_TRUE(Send()); });
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(struck) << shown;
    EXPECT_THAT(shown, HasSubstr("Trading fleet sent.\n"));
    EXPECT_EQ(At(0).carriers, 0);
    const auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u);
    EXPECT_EQ(fleets[0].fleet.carriersUsed, 2);
    EXPECT_EQ(fleets[0].fleet.offer, Make({{kGoodsSoldiers, 1000}}));
}

// While the caller answers whether to attach a message, Bravo's ruler
// abdicates on another node, or the treaty between the two ends: the fleet
// is not sent and nothing leaves the sender.
TEST_F(SendFleetTest, AReceiverGoneWhileTheCallerAnsweredGetsNoFleet)
{
    struct Case {
        const char* name;
        void (*change)();
        const char* shown;
    };
    const Case cases[] = {
        {"abdicated",
         [] {
             for (PlanetEntry& p : At(1).planets)
                 p.count = 0;
             At(1).population = -1;
         },
         "Bravo is no longer in the game.\n"},
        {"no treaty any more", [] { At(0).treaties[1] = 0; }, "You no longer have relations with Bravo.\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Add(1, "Bravo");
        test::Befriend(0, 1);
        bool changed = false;
        SetKeyWaitHooks([] {}, [&] {
            if (!changed && caller.Screen().find("Attach a message") != std::string::npos) {
                changed = true;
                k.change();
            }
        });
        const std::string shown = Run("B11000\rQQ\rN", [] { EXPECT_TRUE(Send()); });
        SetKeyWaitHooks(nullptr, nullptr);
        ASSERT_TRUE(changed) << shown;
        EXPECT_THAT(shown, HasSubstr(k.shown));
        EXPECT_THAT(shown, Not(HasSubstr("Trading fleet sent.")));
        EXPECT_TRUE(StoredFleets().empty());
        EXPECT_EQ(At(0).soldiers, 1000);
        EXPECT_EQ(At(0).carriers, 4);
    }
}

TEST_F(SendFleetTest, OnlyPartnersOutOfProtectionMayBeChosen)
{
    // Charlie has no treaty; Bravo is under protection.
    At(1).year = -1;
    (void)Run("BC\r", [] { EXPECT_FALSE(Send()); });
    At(1).year = 3;
    At(0).population = 0;
    (void)Run("B\r", [] { EXPECT_FALSE(Send()); });
    EXPECT_TRUE(StoredFleets().empty());
}

TEST_F(SendFleetTest, AttachedMessageFollowsTheFleet)
{
    const std::string shown = Run("B1100\rQQ\rYHello there\r/sN", [] { EXPECT_TRUE(Send()); });
    const auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u) << shown;
    EXPECT_EQ(fleets[0].fleet.hasMessage, 1);
    EXPECT_EQ(fleets[0].messageFirstLine, "Hello there");
}

TEST_F(SendFleetTest, FleetThatCannotBeStoredTakesNothing)
{
    std::filesystem::remove_all("Data");
    const std::string shown = Run("B1100\rQQ\r\r", [] { EXPECT_TRUE(Send()); });
    EXPECT_THAT(shown, Not(HasSubstr("Trading fleet sent.")));
    EXPECT_EQ(At(0).soldiers, 1000);
    EXPECT_EQ(At(0).tradeGoodsAway, 7);
}

TEST_F(SendFleetTest, TradeMenuSendsUntilNoReceiverIsChosenAndNotInProtection)
{
    (void)Run("B1100\rQQ\r\rB1100\rQQ\r\r\r", [] { TradeMenu(At(0), Caller()); });
    EXPECT_EQ(StoredFleets().size(), 2u);
    EXPECT_EQ(At(0).soldiers, 800);

    At(0).year = -1;
    EXPECT_EQ(Run("", [] { TradeMenu(At(0), Caller()); }), "");
}

} // namespace
} // namespace qel
