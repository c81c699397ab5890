// The fleet's stored form, the carriers a cargo needs, its value, and what
// a fleet does when one of its parties leaves the game.
#include "storage/stream_record.h"
#include "trading/trading_goods.h"
#include "trading/trading_fixture.h"

namespace qel {
namespace {

using test::At;
using test::Make;
using test::TradingTest;

struct CarrierCase {
    Goods goods;
    std::int64_t needed;
};

TEST(TradingGoods, CarriersNeededByCargo)
{
    // One carrier holds 500 soldiers, 150 fighters, 10,000 food or 50 agents, and a started load
    // takes a whole carrier: 151 fighters need 2. So 1,000 soldiers and 300 fighters need 2 + 2 =
    // 4. Cruisers and credits need none. Carriers in the cargo are taken off the need, which stops
    // at zero: 4 - 5 gives 0, while 4,000 soldiers with 5 carriers give 8 - 5 = 3.
    const CarrierCase cases[] = {
        {Make({{kGoodsSoldiers, 1000}, {kGoodsFighters, 300}}), 4},
        {Make({{kGoodsFighters, 150}}), 1},
        {Make({{kGoodsFighters, 151}}), 2},
        {Make({{kGoodsFood, 10'000}}), 1},
        {Make({{kGoodsFood, 10'001}}), 2},
        {Make({{kGoodsCovertAgents, 50}}), 1},
        {Make({{kGoodsCovertAgents, 50}, {kGoodsGenerals, 1}}), 2},
        {Make({{kGoodsHeavyCruisers, 900}, {kGoodsCredits, 2'000'000}}), 0},
        {Make({{kGoodsSoldiers, 1000}, {kGoodsFighters, 300}, {kGoodsCarriers, 5}}), 0},
        {Make({{kGoodsSoldiers, 4000}, {kGoodsCarriers, 5}}), 3},
        {Goods{}, 0},
    };
    for (const CarrierCase& c : cases)
        EXPECT_EQ(CarriersNeeded(c.goods), c.needed) << c.goods[kGoodsSoldiers] << "/" << c.goods[kGoodsFighters];
}

TEST(TradingGoods, FleetNeedsTheLargerOfOfferAndDemand)
{
    TradingFleet fleet;
    fleet.offer = Make({{kGoodsSoldiers, 501}});
    fleet.demand = Make({{kGoodsFood, 30'000}});
    // The 501 soldiers need 2 carriers and the 30,000 food needs 3. The two are not added, since
    // the same carriers take the offer out and bring the demand back.
    EXPECT_EQ(fleet.CarriersNeeded(), 3);
    fleet.offer = Make({{kGoodsSoldiers, 2000}});
    // Now the offer decides: 2,000 soldiers need 4 carriers against 3 for the food.
    EXPECT_EQ(fleet.CarriersNeeded(), 4);
}

TEST(TradingGoods, ValueOfABlock)
{
    const Goods goods = Make({{kGoodsSoldiers, 10}, {kGoodsFighters, 20}, {kGoodsHeavyCruisers, 3},
                              {kGoodsGenerals, 4}, {kGoodsCarriers, 5}, {kGoodsCredits, 1'999'999},
                              {kGoodsFood, 70'000}, {kGoodsCovertAgents, 6}});
    // Credits count one point for each full 100,000, so 1,999,999 give 19 and the remainder is
    // dropped. Only the total, 123, is compared.
    EXPECT_EQ(GoodsValue(goods), 19 + 42 + 10 + 20 + 9 + 15 + 8);
    // Soldiers count one point each, so this is 2,000,000,000 for them plus 2,000,000,000 /
    // 100,000 = 20,000 for the credits.
    EXPECT_EQ(GoodsValue(Make({{kGoodsCredits, 2'000'000'000}, {kGoodsSoldiers, 2'000'000'000}})), 2'000'020'000);
}

// The values are chosen so that each checked byte shows its place: multi-byte numbers are stored
// low byte first, so byte 0 is the 0x04 of sentTime and byte 7 the 0x05 of expiryTime. Each block
// of goods is eight 4-byte amounts, with soldiers first and agents last: the offer starts at 16
// and its agents lie at 16 + 7 * 4 = 44; the demand starts at 48 and its agents lie at 76.
TEST(TradingFleetRecord, FieldsAtTheirOffsets)
{
    TradingFleet fleet;
    fleet.sentTime = 0x01020304;
    fleet.expiryTime = 0x05060708;
    fleet.toEmpire = 3;
    fleet.fromEmpire = -1;
    fleet.state = FleetState::Rejected;
    fleet.offer = Make({{kGoodsSoldiers, 0x11}, {kGoodsCovertAgents, 0x18}});
    fleet.demand = Make({{kGoodsSoldiers, 0x21}, {kGoodsCovertAgents, 0x28}});
    fleet.carriersUsed = 0x31;
    fleet.hasMessage = 1;
    EXPECT_EQ(fleet.DataSize(), 86);
    // The caller sizes the buffer, and it has to match DataSize().
    std::vector<std::uint8_t> bytes(86);
    fleet.EncodeData(bytes);
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[7], 0x05);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(bytes[10], 0xFF);
    EXPECT_EQ(bytes[11], 0xFF);
    EXPECT_EQ(bytes[12], 3);
    EXPECT_EQ(bytes[16], 0x11);
    EXPECT_EQ(bytes[44], 0x18);
    EXPECT_EQ(bytes[48], 0x21);
    EXPECT_EQ(bytes[76], 0x28);
    EXPECT_EQ(bytes[80], 0x31);
    EXPECT_EQ(bytes[84], 1);

    TradingFleet back;
    back.DecodeData(bytes);
    std::vector<std::uint8_t> again(86);
    back.EncodeData(again);
    // Comparing the encoded bytes covers all 86 at once, so a field that DecodeData skipped or
    // misplaced would show here.
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(StreamRecord::Encode(fleet).size(), StreamRecord::kHeaderSize + 86);
}

// These numbers are what the trading file holds, so renumbering the states would change the
// meaning of fleets already stored.
TEST(TradingFleetRecord, EachStateIsItsStoredNumber)
{
    const std::pair<FleetState, std::uint8_t> states[] = {
        {FleetState::Outbound, 1}, {FleetState::Accepted, 2}, {FleetState::Rejected, 3}, {FleetState::Returned, 4}};
    for (auto [state, stored] : states) {
        TradingFleet fleet;
        fleet.state = state;
        std::vector<std::uint8_t> bytes(86);
        fleet.EncodeData(bytes);
        EXPECT_EQ(bytes[12], stored);
        TradingFleet back;
        back.DecodeData(bytes);
        EXPECT_EQ(back.state, state) << int{stored};
    }
}

// Credits coming home go to money until they would carry it past
// 2,000,000,000; reaching it exactly is not passing it.
TEST(TradingGoods, CreditsPassingTheLimitGoToTheBank)
{
    struct Case {
        std::int32_t money, credits;
        std::int64_t afterMoney, afterBank;
    };
    // The third deposit would pass the limit by a single credit, yet not just that one is
    // diverted: 1,000,000 go to the bank and the remaining 1 to money. Nothing is lost, as
    // 1,999,000,001 + 1,000,000 equals the 2,000,000,001 put in.
    const Case cases[] = {
        {1'999'000'000, 1'000'000, 2'000'000'000, 0},
        {2'000'000'000, 1, 2'000'000'000, 1},
        {1'999'000'000, 1'000'001, 1'999'000'001, 1'000'000},
    };
    for (const Case& c : cases) {
        Empire e;
        e.money = c.money;
        GiveGoods(e, Make({{kGoodsCredits, c.credits}}));
        EXPECT_EQ(e.money.Value(), c.afterMoney) << c.money << " + " << c.credits;
        EXPECT_EQ(e.bank.Value(), c.afterBank) << c.money << " + " << c.credits;
    }
}

// What the receiver owes beyond its money comes out of the bank, down to
// the last credit: 999 in money and 10 saved pay a demand of 1,000 with
// 999 and 1 of the savings.
TEST(TradingGoods, AShortfallOfOneCreditComesFromTheBank)
{
    Empire e;
    e.money = 999;
    e.bank = 10;
    // The offer is empty, so the balances change by the payment alone.
    SettleDeal(e, Goods{}, Make({{kGoodsCredits, 1000}}));
    EXPECT_EQ(e.money.Value(), 0);
    EXPECT_EQ(e.bank.Value(), 9);
}

TEST(TradingFleetRecord, FreshFleetExpiresAfterTheConfiguredDays)
{
    test::TempGame game;
    TradingFleet fleet;
    // The constructor fills in both times, here four days apart in seconds.
    EXPECT_EQ(fleet.expiryTime - fleet.sentTime, 4 * 86'400);
    EXPECT_EQ(fleet.toEmpire, -1);
    EXPECT_EQ(fleet.fromEmpire, -1);
    // A fleet without parties counts as obsolete although its expiry time lies days after its
    // sending time.
    EXPECT_TRUE(fleet.IsObsolete());
    EXPECT_EQ(fleet.ClassName(), "TradingFleet");
}

struct LeaveCase {
    const char* what;
    int from;
    int to;
    FleetState state;
    FleetState after;
    // The expected ends are listed receiver first, the reverse of from and to above, so take care
    // when adding a row.
    int afterTo;
    int afterFrom;
};

TEST_F(TradingTest, FleetsOfAnEmpireThatLeaves)
{
    // Slot 1 leaves; slot 5 was never in use.
    const LeaveCase cases[] = {
        {"outbound to it turns back", 0, 1, FleetState::Outbound, FleetState::Returned, 0, 1},
        {"outbound to it from an empty slot ends", 5, 1, FleetState::Outbound, FleetState::Finished, 5, 1},
        {"outbound from it vanishes", 1, 0, FleetState::Outbound, FleetState::Finished, 0, 1},
        {"rejected by it comes back unable", 1, 0, FleetState::Rejected, FleetState::Returned, 0, 1},
        {"accepted by it still brings the demand", 1, 0, FleetState::Accepted, FleetState::Accepted, 0, 1},
        {"rejected and returning to it ends", 2, 1, FleetState::Rejected, FleetState::Finished, 1, 2},
        {"unable and returning to it ends", 2, 1, FleetState::Returned, FleetState::Finished, 1, 2},
        {"accepted and returning to it ends", 2, 1, FleetState::Accepted, FleetState::Finished, 1, 2},
        {"between others is left", 0, 2, FleetState::Outbound, FleetState::Outbound, 2, 0},
    };
    for (const LeaveCase& c : cases) {
        TradingFleet fleet = Fleet(c.from, c.to, c.state, Goods{}, Goods{});
        // Only an outbound fleet heading for the leaver has its ends swapped: 0 to 1 becomes 1 to
        // 0, on its way home. If the home slot is empty, as slot 5 is, the swap still happens but
        // the fleet ends as Finished. In the other rows the ends stay and at most the state
        // changes.
        fleet.RemoveEmpire(1);
        EXPECT_EQ(fleet.state, c.after) << c.what;
        EXPECT_EQ(fleet.toEmpire, c.afterTo) << c.what;
        EXPECT_EQ(fleet.fromEmpire, c.afterFrom) << c.what;
    }
}

// The demand an accepter sent towards an empire that then left is gone for
// good: it no longer counts in the accepter's net worth, and nothing reaches
// the next empire in the slot.
TEST_F(TradingTest, AnAcceptedDealHomeToAnEmpireThatLeftEnds)
{
    Empire& accepter = At(2);
    accepter.tradeGoodsAway = 100;
    // The accepter is the fleet's sender here, as the demand travels from slot 2 to slot 1. Its 40
    // soldiers are worth 40 points, so tradeGoodsAway falls from 100 to 60 when the fleet is
    // dropped.
    Store(Fleet(2, 1, FleetState::Accepted, Goods{}, Make({{kGoodsSoldiers, 40}})));
    RemoveEmpireFromTrading(1);
    EXPECT_TRUE(test::StoredFleets().empty());
    EXPECT_EQ(accepter.tradeGoodsAway, 60);
}

TEST_F(TradingTest, RemovingAnEmpireRewritesTheFileAndKeepsAttachedMessages)
{
    Message note;
    note.SetLine(0, "Take these.");
    note.lineCount = 1;
    TradingFleet withNote = Fleet(0, 1, FleetState::Outbound, Make({{kGoodsSoldiers, 5}}), Goods{});
    withNote.hasMessage = 1;
    // A message is a record of its own and belongs to the fleet before it, so the note has to be
    // stored directly after this one.
    Store(withNote);
    Store(note);
    // Sent by the leaver and still outbound, this fleet disappears. The one after it has nothing
    // to do with slot 1 and shows that records behind a dropped one survive.
    Store(Fleet(1, 2, FleetState::Outbound, Goods{}, Goods{}));
    Store(Fleet(2, 0, FleetState::Outbound, Goods{}, Goods{}));

    RemoveEmpireFromTrading(1);

    const auto fleets = test::StoredFleets();
    ASSERT_EQ(fleets.size(), 2u);
    EXPECT_EQ(fleets[0].fleet.state, FleetState::Returned);
    EXPECT_EQ(fleets[0].fleet.toEmpire, 0);
    // The note is still behind its fleet after the rewrite, though the fleet has turned back.
    EXPECT_EQ(fleets[0].messageFirstLine, "Take these.");
    EXPECT_EQ(fleets[1].fleet.fromEmpire, 2);

    ClearTrading();
    EXPECT_TRUE(test::StoredFleets().empty());
}

} // namespace
} // namespace qel
