// Fleets meeting the empire at the arrival step: the deal shown and
// answered, the answer coming home, what is skipped and what is logged.
#include <gmock/gmock.h>

#include "screens/screens_fixture.h"
#include "storage/storage_test_support.h"
#include "trading/fleet_header.h"
#include "trading/trading_fixture.h"

namespace qel {
namespace {

using test::At;
using test::Make;
using test::StoredFleets;
using test::TradingTest;
using ::testing::HasSubstr;

// Two line characters on each side of the number make the short header of a fleet without a
// message, so Number(2) is what Run must show before the second fleet of a step.
const std::string kRule = "\xC4\xC4";
std::string Number(int n) { return kRule + "[" + std::to_string(n) + "]" + kRule + "\n"; }

// The result counts the fleets dealt with in this step. Fleets kept or ignored count as well, not
// just those answered.
int Arrive(int slot) { return ArrivingFleets(At(slot), Caller()); }

// The same deal is followed through two arrival steps: slot 1 answers it, then slot 0 receives the
// answer. The asserts between the two steps pin down which balances change at once and which wait
// for the fleet to come home.
TEST_F(TradingTest, AcceptedDealTakesTheShortfallFromTheBankAndComesHome)
{
    // The fleet is stored directly rather than sent, so the 100 soldiers it carries are entered as
    // away by hand. Acceptance has to bring this back to 0.
    At(0).tradeGoodsAway = 100;
    // Money and bank together must cover the 5000 credits demanded: money gives its 1000 and ends
    // at 0, the bank gives the other 4000 and ends at 6000.
    At(1).money = 1000;
    At(1).bank = 10'000;
    TradingFleet fleet = Fleet(0, 1, FleetState::Outbound, Make({{kGoodsSoldiers, 100}}),
                               Make({{kGoodsCredits, 5000}, {kGoodsFighters, 10}}));
    fleet.carriersUsed = 2;
    At(1).fighters = 10;
    Store(fleet);

    int handled = 0;
    EXPECT_EQ(Run("Y", [&] { handled = Arrive(1); }),
              Number(1) +
                  "Alpha has sent a trading deal:\n"
                  "In return for 100 soldiers, you must send back 10 fighters and 5000 credits.\n"
                  "Accept this deal?  [Y]es, [N]o, or [I]gnore for now:  Accept\n");
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(At(1).soldiers, 100);
    EXPECT_EQ(At(1).fighters, 0);
    EXPECT_EQ(At(1).money.Value(), 0);
    EXPECT_EQ(At(1).bank.Value(), 6000);
    EXPECT_EQ(At(0).tradeGoodsAway, 0);
    // Only the 10 fighters count as goods away; the 5000 credits travelling with them do not. The
    // count falls to 0 once slot 0 has received them.
    EXPECT_EQ(At(1).tradeGoodsAway, 10);
    auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u);
    // The answer travels as a fleet of its own state with sender and receiver swapped, which is
    // why the next Arrive is for slot 0.
    EXPECT_EQ(fleets[0].fleet.state, FleetState::Accepted);
    EXPECT_EQ(fleets[0].fleet.toEmpire, 0);
    EXPECT_EQ(fleets[0].fleet.fromEmpire, 1);

    // No keys are scripted, because an answer coming home is only reported and asks nothing.
    EXPECT_EQ(Run("", [&] { handled = Arrive(0); }), Number(1) + "Bravo accepted your trade agreement.\n");
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(At(0).money.Value(), 5000);
    EXPECT_EQ(At(0).fighters, 10);
    EXPECT_EQ(At(0).carriers, 2);
    EXPECT_EQ(At(1).tradeGoodsAway, 0);
    EXPECT_TRUE(StoredFleets().empty());
    EXPECT_FALSE(game.Exists("SYSOP.LOG")) << "nothing went wrong";
}

// A trading file that cannot be opened is reported to the sysop, and the
// arrival step goes on with no fleet.
TEST_F(TradingTest, ATradingFileThatCannotBeOpenedIsReported)
{
    std::filesystem::remove_all("Data");
    testing::ProblemLog problems;
    EXPECT_EQ(Run("", [] { EXPECT_EQ(Arrive(1), 0); }), "");
    ASSERT_EQ(problems.messages.size(), 1u);
    EXPECT_NE(problems.messages[0].find("File 'Data/Trading.II' not openable."), std::string::npos)
        << problems.messages[0];
}

// Slot 5 was never in use: nobody is named as the other party.
TEST_F(TradingTest, AFleetFromAnEmptySlotComesHomeUnnamed)
{
    struct Case {
        FleetState state;
        const char* shown;
    };
    // Without a name to show, a rejection gets the text otherwise used for a returned fleet, while
    // an acceptance keeps its wording with "An unknown empire" in place of the name.
    const Case cases[] = {
        {FleetState::Accepted, "An unknown empire accepted your trade agreement.\n"},
        {FleetState::Rejected, "A trading fleet was not able to continue, and has returned.\n"},
    };
    for (const Case& c : cases) {
        // The cases share one game, so the 3 soldiers gained in the first would otherwise be
        // counted again in the second.
        At(0).soldiers = 0;
        // Offer and demand are the same 3 soldiers, so the expected count holds whether the state
        // brings home the goods demanded or the goods offered.
        Store(Fleet(5, 0, c.state, Make({{kGoodsSoldiers, 3}}), Make({{kGoodsSoldiers, 3}})));
        EXPECT_EQ(Run("", [] { (void)Arrive(0); }), Number(1) + c.shown);
        EXPECT_EQ(At(0).soldiers, 3);
        EXPECT_TRUE(StoredFleets().empty());
    }
}

TEST_F(TradingTest, OfferedCreditsWithNothingDemandedRaiseMoney)
{
    At(1).money = 50;
    At(1).year = 0;  // the first year out of protection
    Store(Fleet(0, 1, FleetState::Outbound, Make({{kGoodsCredits, 700}}), Goods{}));
    EXPECT_THAT(Run("Y", [] { (void)Arrive(1); }), ::testing::Not(HasSubstr("in protection")));
    // The 700 credits join the 50 in money, and the bank stays empty because the sum is far from
    // overflowing.
    EXPECT_EQ(At(1).money.Value(), 750);
    EXPECT_EQ(At(1).bank.Value(), 0);
}

// A case gives the keys pressed, a change made to the game before the fleet is stored, the text
// expected after the deal is described, the state the fleet turns back with, and what the sender
// reads when it arrives. Empty keys mean the deal is turned away without a question.
struct RejectCase {
    const char* what;
    std::string keys;
    std::function<void()> arrange;
    Goods demand;
    std::string reason;
    FleetState state;
    std::string back;
};

TEST_F(TradingTest, RejectedDealsReturnTheOffer)
{
    const Goods none{};
    // Most refusals turn back as Rejected, but a lost relation gives Returned, and the sender then
    // reads a text that does not blame the other empire.
    const RejectCase cases[] = {
        {"refused", "N", [] {}, none, "Accept this deal?  [Y]es, [N]o, or [I]gnore for now:  Reject Offer\n",
         FleetState::Rejected, "Bravo rejected your trade agreement.\n"},
        {"refused, Enter being no answer", "\rN", [] {}, none,
         "Accept this deal?  [Y]es, [N]o, or [I]gnore for now:  Reject Offer\n", FleetState::Rejected,
         "Bravo rejected your trade agreement.\n"},
        {"in protection", "", [] { At(1).year = -1; }, none,
         "However, since you are in protection, you cannot trade with other empires.\n", FleetState::Rejected,
         "Bravo rejected your trade agreement.\n"},
        {"no relations", "", [] { At(1).treaties[0] = 0; }, none,
         "However, you no longer have any relations with that empire.\n", FleetState::Returned,
         "A trading fleet was not able to continue, and has returned.\n"},
        {"short of the demand", "R", [] {}, Make({{kGoodsSoldiers, 52}}),
         "However, you can not meet the demands right now.\nDo you wish to [K]eep for later or [R]eject?  Reject\n",
         FleetState::Rejected, "Bravo rejected your trade agreement.\n"},
    };
    for (const RejectCase& c : cases) {
        ClearTrading();
        Add(1, "Bravo");
        // Goods brought home in the previous case are wiped here, so that the 50 soldiers, 1
        // general and 1 carrier checked at the end come from this fleet alone.
        At(0) = Empire{};
        Add(0, "Alpha").tradeGoodsAway = 52;
        test::Befriend(0, 1);
        // One soldier is short of the 52 demanded in the last case. The soldier still being alone
        // afterwards also shows that nothing of the offer was handed over.
        At(1).soldiers = 1;
        // This has to follow the setup above, which would otherwise undo it: Befriend makes the
        // very relation that one case clears.
        c.arrange();
        TradingFleet fleet =
            Fleet(0, 1, FleetState::Outbound, Make({{kGoodsSoldiers, 50}, {kGoodsGenerals, 1}}), c.demand);
        fleet.carriersUsed = 1;
        Store(fleet);
        const std::string demanded = c.demand[kGoodsSoldiers] ? "52 soldiers" : "nothing";
        EXPECT_EQ(Run(c.keys, [] { (void)Arrive(1); }),
                  Number(1) + "Alpha has sent a trading deal:\n"
                              "In return for 50 soldiers and 1 general, you must send back " +
                      demanded + ".\n" + c.reason)
            << c.what;
        EXPECT_EQ(At(1).soldiers, 1) << c.what;
        auto fleets = StoredFleets();
        ASSERT_EQ(fleets.size(), 1u) << c.what;
        EXPECT_EQ(fleets[0].fleet.state, c.state) << c.what;
        EXPECT_EQ(fleets[0].fleet.toEmpire, 0) << c.what;

        // The second step hands the offer and the carrier back to slot 0, brings its goods away
        // from 52 to 0 and removes the record.
        EXPECT_EQ(Run("", [] { (void)Arrive(0); }), Number(1) + c.back) << c.what;
        EXPECT_EQ(At(0).soldiers, 50) << c.what;
        EXPECT_EQ(At(0).generals, 1) << c.what;
        EXPECT_EQ(At(0).carriers, 1) << c.what;
        EXPECT_EQ(At(0).tradeGoodsAway, 0) << c.what;
        EXPECT_TRUE(StoredFleets().empty()) << c.what;
    }
}

// Two fleets are for slot 1 and one for slot 2. The first cannot be paid for and is kept, the
// second is ignored; both stay Outbound and are offered again in the next step.
TEST_F(TradingTest, PostponedFleetsWaitForALaterArrivalStep)
{
    At(1).money = 0;
    Store(Fleet(0, 1, FleetState::Outbound, Goods{}, Make({{kGoodsCredits, 900}})));
    Store(Fleet(0, 1, FleetState::Outbound, Make({{kGoodsFood, 3}}), Goods{}));
    Store(Fleet(0, 2, FleetState::Outbound, Make({{kGoodsFood, 4}}), Goods{}));
    const std::int32_t sent = StoredFleets()[0].fleet.sentTime;

    int handled = 0;
    EXPECT_EQ(Run("KI", [&] { handled = Arrive(1); }),
              Number(1) +
                  "Alpha has sent a trading deal:\n"
                  "In return for nothing, you must send back 900 credits.\n"
                  "However, you can not meet the demands right now.\n"
                  "Do you wish to [K]eep for later or [R]eject?  Keep for later\n" +
                  Number(2) +
                  "Alpha has sent a trading deal:\n"
                  "In return for 3 megatons of food, you must send back nothing.\n"
                  "Accept this deal?  [Y]es, [N]o, or [I]gnore for now:  Ignore for now\n");
    EXPECT_EQ(handled, 2);
    auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 3u);
    EXPECT_EQ(fleets[0].fleet.state, FleetState::Outbound);
    EXPECT_EQ(fleets[0].fleet.toEmpire, 1);
    // Keeping a fleet moves its sent time on by 2 but leaves sender, receiver and goods as they
    // were. The time must be in the past again before the next step can find it.
    EXPECT_EQ(fleets[0].fleet.sentTime, sent + 2);
    EXPECT_EQ(fleets[1].fleet.offer[kGoodsFood], 3);
    EXPECT_EQ(fleets[2].fleet.toEmpire, 2);

    // Exactly the sum demanded is enough: 900 against 900 is accepted and leaves 0.
    At(1).money = 900;
    EXPECT_THAT(Run("YY", [&] { handled = Arrive(1); }), HasSubstr("[2]"));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(At(1).money.Value(), 0);
    EXPECT_EQ(At(1).food, 3);
}

TEST_F(TradingTest, FleetsNotYetDueOrForOthersAreLeftAlone)
{
    TradingFleet later = Fleet(0, 1, FleetState::Outbound, Goods{}, Goods{});
    // A fleet is due only when its sent time is before the present, so a time 100 ahead keeps it
    // out of this step.
    later.sentTime = Now() + 100;
    Store(later);
    TradingFleet thisSecond = later;  // sent now: not yet in the past
    thisSecond.sentTime = Now();
    Store(thisSecond);
    Store(Fleet(0, 2, FleetState::Outbound, Goods{}, Goods{}));
    EXPECT_EQ(Run("", [] { EXPECT_EQ(Arrive(1), 0); }), "");
    EXPECT_EQ(StoredFleets().size(), 3u);
}

TEST_F(TradingTest, WithTradingOffDueFleetsAreDropped)
{
    SetCommandLine({"-Trading=0"});
    Store(Fleet(0, 1, FleetState::Outbound, Make({{kGoodsSoldiers, 9}}), Goods{}));
    Store(Fleet(2, 1, FleetState::Rejected, Make({{kGoodsSoldiers, 9}}), Goods{}));
    Store(Fleet(1, 0, FleetState::Outbound, Make({{kGoodsSoldiers, 9}}), Goods{}));
    // Both fleets for slot 1 are counted and get their number shown, but no text and no question
    // follow. The goods are lost in either state, even the 9 soldiers of the rejected fleet; the
    // fleet for slot 0 stays in the file.
    EXPECT_EQ(Run("", [] { EXPECT_EQ(Arrive(1), 2); }), Number(1) + Number(2));
    EXPECT_EQ(At(1).soldiers, 0);
    auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u);
    EXPECT_EQ(fleets[0].fleet.toEmpire, 0);
}

TEST_F(TradingTest, CreditsComingHomeOverflowIntoTheBankAMillionAtATime)
{
    // Money would come to 1,999,500,000 + 2,500,000 = 2,002,000,000. It stops at 2,000,000,000,
    // and the 2,000,000 left over goes to the bank.
    At(0).money = 1'999'500'000;
    Store(Fleet(1, 0, FleetState::Rejected, Make({{kGoodsCredits, 2'500'000}}), Goods{}));
    (void)Run("", [] { (void)Arrive(0); });
    EXPECT_EQ(At(0).money.Value(), 2'000'000'000);
    EXPECT_EQ(At(0).bank.Value(), 2'000'000);
}

TEST_F(TradingTest, AttachedMessageIsShownAsTheHeaderAndGoesWithTheDeal)
{
    Message note;
    note.sender = 0;
    note.SetFrom("Alpha");
    note.SetTo("B");
    note.SetLine(0, "A fair price.");
    note.lineCount = 1;
    TradingFleet fleet = Fleet(0, 1, FleetState::Outbound, Make({{kGoodsSoldiers, 1}}), Goods{});
    fleet.hasMessage = 1;
    // The fleet goes in first and its message directly after it, since a fleet marked with
    // hasMessage expects the next record to be that message.
    Store(fleet);
    Store(note);

    const std::string shown = Run("N", [] { (void)Arrive(1); });
    EXPECT_THAT(shown, HasSubstr("\xDA" + std::string(69, '\xC4') + "1\xC4\xC4\n"));
    EXPECT_THAT(shown, HasSubstr("From:    Alpha\n"));
    EXPECT_THAT(shown, HasSubstr("A fair price."));
    EXPECT_THAT(shown, HasSubstr("In return for 1 soldier, you must send back nothing.\n"));
    auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 1u);
    // The rejected fleet goes home without the note: its mark is cleared and no message text is
    // stored with it.
    EXPECT_EQ(fleets[0].fleet.hasMessage, 0);
    EXPECT_EQ(fleets[0].messageFirstLine, "");
}

// The number between short rules in brown (6), its digits yellow (14);
// an attached message framed in brown with the number right-aligned in
// four places after 66 line characters, names white (15), the initial of
// a quoted line light red (12).
TEST(FleetHeader, NumberAndMessageFrameInTheirColours)
{
    const std::string bar(2, '\xC4');
    // The trace writes each colour change into the text as its number in braces, so a single
    // comparison checks colours, characters and their order.
    test::ColorTrace plain;
    ShowFleetHeader(plain, nullptr, 7);
    EXPECT_EQ(plain.Text(), "{6}" + bar + "[{14}7{6}]" + bar + "{7}\r\n");

    Message note;
    note.sender = 0;
    note.SetFrom("Alpha");
    note.SetTo("B");
    // A quoted line is stored as the mark, the initial of the one quoted, then the text. It is
    // shown with ">" after the initial, here as "A>old words".
    note.SetLine(0, std::string(1, Message::kQuoteMark) + "Aold words");
    note.lineCount = 1;
    // The rule shrinks as the number grows, which keeps the frame's width: 66 + 3 for one digit,
    // 66 + 1 for three, 66 + 0 for four.
    const std::pair<int, std::size_t> numbers[] = {{1, 69}, {100, 67}, {1000, 66}};
    for (auto [number, rule] : numbers) {
        test::ColorTrace framed;
        ShowFleetHeader(framed, &note, number);
        const std::string& text = framed.Text();
        EXPECT_EQ(text.substr(0, text.find('\n') + 1),
                  "{6}\xDA" + std::string(rule, '\xC4') + "{14}" + std::to_string(number) + "{6}" + bar + "\r\n");
        EXPECT_NE(text.find("\xB3  {7}From:    {15}Alpha\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("{6}\xB3{12}A>{15}old words\r\n"), std::string::npos) << text;
    }
}

TEST_F(TradingTest, StrayRecordsAreLoggedAndTheFleetAfterThemIsKept)
{
    Message stray;
    TradingFleet claims = Fleet(0, 2, FleetState::Outbound, Goods{}, Goods{});
    // This fleet promises a message, but the next record is another fleet. That record must still
    // be treated as a fleet after the error is logged, or the deal for slot 1 would be lost.
    claims.hasMessage = 1;
    Store(stray);
    Store(claims);
    Store(Fleet(0, 1, FleetState::Outbound, Make({{kGoodsFood, 8}}), Goods{}));

    // Only the fleet for slot 1 counts as handled; the stray message and the fleet for slot 2 do
    // not.
    EXPECT_THAT(Run("Y", [] { EXPECT_EQ(Arrive(1), 1); }), HasSubstr("8 megatons of food"));
    EXPECT_EQ(At(1).food, 8);
    const std::string log = game.Read("SYSOP.LOG");
    EXPECT_THAT(log, HasSubstr(" Error@1: read a Message from the trading file.\r\n"));
    EXPECT_THAT(log, HasSubstr(" Error@1: read a TradingFleet from the trading file (expecting a Message).\r\n"));
    auto fleets = StoredFleets();
    ASSERT_EQ(fleets.size(), 2u);
    EXPECT_EQ(fleets[0].fleet.toEmpire, 2);
    // The false promise is taken back in the stored record, so the next reading does not expect a
    // message there again.
    EXPECT_EQ(fleets[0].fleet.hasMessage, 0);
    EXPECT_EQ(fleets[1].fleet.state, FleetState::Accepted);
}

} // namespace
} // namespace qel
