// Putting a deal together and sending it: the receivers one may choose, the
// carrier checks, and what leaves the sender.
#include <gmock/gmock.h>

#include <functional>

#include "screens/screens_fixture.h"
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

    // Makes `change` once, as another node would, when the caller is asked
    // whether to attach a message; `made` tells whether it was.
    void ChangeWhenAsked(bool& made, std::function<void()> change)
    {
        SetKeyWaitHooks([] {}, [this, &made, change] {
            if (!made && caller.Screen().find("Attach a message") != std::string::npos) {
                made = true;
                change();
            }
        });
    }
};

// False means that no receiver was chosen or the carriers fell short. True does not mean that a
// fleet left: declining at the end and failing to store both give true.
bool Send() { return SendFleet(At(0), Caller()); }

TEST_F(SendFleetTest, DealLeavesTheSenderAndWaitsInTheFile)
{
    bool sent = false;
    // The keys read as B for Bravo, then item and amount: 1 with 1000, 2 with 300, 5 with 700, and
    // Q to end the offer. The demand follows as 6 with 20000 and 8 with 3, then Q. The last two
    // returns agree to send and decline a message.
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
    // 1000 soldiers and 300 fighters are counted as away; the 700 credits and the 4 carriers are
    // not.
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
    // The closing N declines to send, so nothing is stored and the carriers stay, although the
    // check was passed.
    const std::string ok = Run("B11000\r2300\r92\rQQN", [] { EXPECT_TRUE(Send()); });
    EXPECT_THAT(ok, HasSubstr("Current fleet requires 2 carriers.\n"));
    EXPECT_THAT(ok, Not(HasSubstr("You don't have enough carriers")));
    EXPECT_TRUE(StoredFleets().empty());
    EXPECT_EQ(At(0).carriers, 4);

    // 2 needed and 2 offered make 4, one more than the 3 at hand. The deal stops right after the
    // offer, so the script needs no second Q.
    At(0).carriers = 3;
    const std::string short_ = Run("B11000\r2300\r92\rQ", [] { EXPECT_FALSE(Send()); });
    EXPECT_THAT(short_, HasSubstr("This is 1 more carriers than you have.\n"));
    EXPECT_THAT(short_, HasSubstr("You don't have enough carriers to send the fleet.\n"));
    EXPECT_EQ(At(0).soldiers, 1000);
}

TEST_F(SendFleetTest, DemandNeedingMoreCarriersStopsTheDeal)
{
    At(0).carriers = 1;
    // Item 1 with an amount of 501, not 1501: at 500 soldiers to a carrier the demand needs 2 and
    // Alpha has 1. The offer is empty, so the demand alone decides.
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
    ChangeWhenAsked(struck, [] {
        At(0).fighters = 0;
        At(0).carriers = 2;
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
        ChangeWhenAsked(changed, k.change);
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
    // Bravo would now qualify, but a sender without population gets no deal either.
    At(0).population = 0;
    (void)Run("B\r", [] { EXPECT_FALSE(Send()); });
    EXPECT_TRUE(StoredFleets().empty());
}

// A sender needs a name, planets and people; one planet and one person
// are enough.
TEST_F(SendFleetTest, OnlyALivingSenderHasPartners)
{
    struct Case {
        int planets, population;
        bool partners;
    };
    for (const Case c : {Case{0, 1000, false}, Case{10, 0, false}, Case{1, 1, true}}) {
        At(0).Planets(0).count = c.planets;
        At(0).population = c.population;
        // With partners B chooses Bravo, the menus are left and the deal
        // is not sent; without, the chooser has nobody to offer.
        const std::string keys = c.partners ? "BQQN" : "B\r";
        (void)Run(keys, [&] { EXPECT_EQ(Send(), c.partners) << c.planets << "/" << c.population; });
    }
}

// The partner in the first slot, in its first year out of protection, can
// be chosen by the empire in slot 1, and so can a sender in its first year
// trade.
TEST_F(SendFleetTest, TheFirstSlotAndTheFirstYearOutOfProtectionTrade)
{
    At(0).year = 0;
    At(1).year = 0;
    At(1).soldiers = 10;
    At(1).carriers = 1;  // what 10 soldiers need
    const std::string shown = Run("A110\rQQ\r\r", [] { EXPECT_TRUE(SendFleet(At(1), Caller())); });
    EXPECT_THAT(shown, HasSubstr("Trading fleet sent.\n"));
    const auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u);
    EXPECT_EQ(fleets[0].fleet.toEmpire, 0);
    EXPECT_EQ(fleets[0].fleet.fromEmpire, 1);

    (void)Run("B1100\rQQ\r\r\r", [] { TradeMenu(At(0), Caller()); });
    EXPECT_EQ(StoredFleets().size(), 2u);
}

TEST_F(SendFleetTest, EachItemHasItsNumber)
{
    At(0).generals = 5;
    At(0).covertAgents = 5;
    const std::string shown = Run("B41\r71\r91\rQQN", [] { EXPECT_TRUE(Send()); });
    EXPECT_THAT(shown, HasSubstr("New amount of Generals to send?  [0;MAX=5]  1\n"));
    EXPECT_THAT(shown, HasSubstr("New amount of Agents to send?  [0;MAX=5]  1\n"));
    EXPECT_THAT(shown, HasSubstr("New amount of Carriers to send?  [0;MAX=4]  1\n"));
}

// A demand (credits, which need no carriers) goes up to the largest 32-bit number: 2,147,483,647 is taken,
// the last digit of 2,147,483,648 is refused.
TEST_F(SendFleetTest, ADemandGoesUpToTheLargest32BitNumber)
{
    struct Case {
        const char* typed;
        std::int32_t demand;
    };
    for (const Case c : {Case{"2147483647", 2'147'483'647}, Case{"2147483648", 214'748'364}}) {
        ClearTrading();
        const std::string keys = std::string("BQ5") + c.typed + "\rQ\r\r";
        (void)Run(keys, [] { EXPECT_TRUE(Send()); });
        const auto fleets = StoredFleets();
        ASSERT_EQ(fleets.size(), 1u) << c.typed;
        EXPECT_EQ(fleets[0].fleet.demand[kGoodsCredits], c.demand) << c.typed;
    }
}

// With 3 carriers, all 3 offered, the 1,000 soldiers and 300 fighters need
// 2 + 2 - 3 = 1 more: 1 + 3 offered is 1 more than the 3 owned, the
// excess in yellow.
TEST_F(SendFleetTest, TheExcessCountsTheOfferedCarriers)
{
    At(0).carriers = 3;
    test::ColorTrace out;
    caller.Type("B93\r11000\r2300\rQ");
    EXPECT_FALSE(SendFleet(At(0), out));
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string& text = out.Text();
    const std::string excess = "This is {14}1{7} more carriers than you have.";
    ASSERT_NE(text.find(excess), std::string::npos) << text;
    EXPECT_EQ(text.find(excess), text.rfind(excess)) << "only once all of it is loaded";
    EXPECT_NE(text.find("You don't have enough carriers to send the fleet."), std::string::npos);
}

// While the caller answers whether to attach a message, another node
// takes 600 of the 1,000 soldiers offered: the 400 left go.
TEST_F(SendFleetTest, SoldiersFollowTheOfferAsItStandsWhenTheFleetLeaves)
{
    bool struck = false;
    ChangeWhenAsked(struck, [] { At(0).soldiers = 400; });
    (void)Run("B11000\rQQ\rN", [] { EXPECT_TRUE(Send()); });
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(struck);
    const auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u);
    EXPECT_EQ(fleets[0].fleet.offer[kGoodsSoldiers], 400);
    EXPECT_EQ(fleets[0].fleet.carriersUsed, 1);
    EXPECT_EQ(At(0).soldiers, 0);
}

TEST_F(SendFleetTest, AttachedMessageFollowsTheFleet)
{
    // After the return that agrees to send, Y opens the message, the line is typed, and /s ends
    // it.
    const std::string shown = Run("B1100\rQQ\rYHello there\r/sN", [] { EXPECT_TRUE(Send()); });
    const auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u) << shown;
    EXPECT_EQ(fleets[0].fleet.hasMessage, 1);
    EXPECT_EQ(fleets[0].messageFirstLine, "Hello there");
}

TEST_F(SendFleetTest, FleetThatCannotBeStoredTakesNothing)
{
    // With the directory gone the fleet cannot be appended to the trading file.
    std::filesystem::remove_all("Data");
    const std::string shown = Run("B1100\rQQ\r\r", [] { EXPECT_TRUE(Send()); });
    EXPECT_THAT(shown, Not(HasSubstr("Trading fleet sent.")));
    // Goods may leave the empire only if the fleet is in the file; otherwise they would be lost.
    EXPECT_EQ(At(0).soldiers, 1000);
    EXPECT_EQ(At(0).tradeGoodsAway, 7);
}

TEST_F(SendFleetTest, TradeMenuSendsUntilNoReceiverIsChosenAndNotInProtection)
{
    (void)Run("B1100\rQQ\r\rB1100\rQQ\r\r\r", [] { TradeMenu(At(0), Caller()); });
    // Two full deals of 100 soldiers, 1000 - 200 = 800; the last return chooses no receiver and
    // ends the menu.
    EXPECT_EQ(StoredFleets().size(), 2u);
    EXPECT_EQ(At(0).soldiers, 800);

    // An empire in protection gets no menu at all: nothing is shown and no key is read.
    At(0).year = -1;
    EXPECT_EQ(Run("", [] { TradeMenu(At(0), Caller()); }), "");
}

} // namespace
} // namespace qel
