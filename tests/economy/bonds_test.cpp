// Bonds and investments: the Treasury's term, offers of an empire's bonds,
// buying them at the bank, and their payment when they mature.
#include <filesystem>
#include <gtest/gtest.h>

#include "answer_race.h"
#include "covert/covert_events.h"
#include "covert/event.h"

#include "config/resource.h"
#include "economy/bank.h"
#include "economy/bank_investment.h"
#include "economy/bond_payment.h"
#include "economy/bonds.h"
#include "messages/report.h"
#include "platform/files.h"
#include "screens/screens_fixture.h"
#include "storage/stream_file.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

// The name an empire gives its bonds, up to its NUL.
std::string BondsName(const Empire& e)
{
    return std::string(e.bondName.data(), std::find(e.bondName.begin(), e.bondName.end(), '\0'));
}

TEST(BondRules, TreasuryTermFollowsTheRate)
{
    struct Case {
        int turns;
        int rate;
        int term;
    };
    // 0 turns count as 1: 1% a step takes 17 steps, a term of 8. With 2
    // turns at 3%, 1.5% a step takes 11 steps: 5.
    const Case cases[] = {{5, 3, 14}, {5, 10, 5}, {5, 0, 100}, {0, 3, 5}, {0, 1, 8}, {2, 3, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(TreasuryBondTerm(c.turns, c.rate), c.term) << c.turns << " " << c.rate;
}

TEST(BondRules, ProfitableOffersAreRefused)
{
    EXPECT_TRUE(BondOfferAllowed(8'500, 10'000, 10, 1));  // 8,500 >= 1,500 / 31 x 30 = 1,440
    EXPECT_FALSE(BondOfferAllowed(100, 10'000, 1, 0));
    EXPECT_FALSE(BondOfferAllowed(1'000, 10'000, 10, 1));  // below 9,000 / 31 x 30 = 8,700
    // (10,000 - 5,000) / (10 x 3 + 0) x 30 = 166 x 30 = 4,980 <= 5,000.
    EXPECT_TRUE(BondOfferAllowed(5'000, 10'000, 10, 0));
    // (3,300 - 3,000) / (1 x 3 + 0) x 30 = 3,000: not below the price.
    EXPECT_TRUE(BondOfferAllowed(3'000, 3'300, 1, 0));
    EXPECT_FALSE(BondOfferAllowed(2'999, 3'299, 1, 0));  // 300 / 3 x 30 = 3,000
    // Hours count once, turns three times: (3,500 - 3,000) / (1 x 3 + 2) x
    // 30 = 3,000 is allowed, (3,505 - 3,000) / 5 x 30 = 3,030 is not.
    EXPECT_TRUE(BondOfferAllowed(3'000, 3'500, 1, 2));
    EXPECT_FALSE(BondOfferAllowed(3'000, 3'505, 1, 2));
    EXPECT_TRUE(BondOfferAllowed(8'500, 8'500, 0, 1));  // one hour is a span
    EXPECT_FALSE(BondOfferAllowed(8'500, 10'000, 0, 0));
}

class BondsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the temporary directory and the reference to the
    // table are already in place when Data is made and the slots are cleared.
    BondsTest()
    {
        ResetResources();
        ResetNextDueTime(StartTime());
        EXPECT_TRUE(MakeDirectories("Data"));
        for (int slot = 0; slot < kEmpireSlots; ++slot)
            empires[static_cast<std::size_t>(slot)] = Empire{};
        Seat(0, "Zorg");
        Seat(1, "Quux");
    }
    // Table and resources outlive the test, so they are put back here; one test switches
    // investments off through a resource.
    ~BondsTest() override
    {
        for (Empire& e : empires)
            e = Empire{};
        ResetResources();
    }

    void Seat(int slot, std::string_view name)
    {
        Empire& e = empires[static_cast<std::size_t>(slot)];
        e.Reset(slot, {20, 5});
        e.SetName(name);
    }
    Empire& At(int slot) { return empires[static_cast<std::size_t>(slot)]; }
    // The first offer's terms, 5 at a time, as "B Bonds".
    Empire& OfferBonds(int slot)
    {
        Empire& seller = At(slot);
        seller.bondPrice = 8'500;
        seller.bondPayoff = 10'000;
        seller.bondTurns = 10;
        seller.bondHours = 1;
        seller.bondMaxPerPurchase = 5;
        std::copy_n("B Bonds", 7, seller.bondName.begin());
        return seller;
    }

    // Checks that the visit used up the whole script, so the keys must include the one that leaves
    // the bank.
    void Bank(std::string_view keys)
    {
        caller.Type(keys);
        VisitBank(At(0), terms, Caller());
        EXPECT_EQ(caller.KeysLeft(), 0u);
    }

    // Every report in "Data/Report" for `slot`, one text after another.
    std::string ReportsFor(int slot)
    {
        // The classes must be registered before the sweep, so that stored messages can be read
        // back as objects of their own type.
        RegisterMessageClasses();
        std::string texts;
        StreamFile sweep;
        sweep.Open("Data/Report");
        while (auto object = sweep.ReadNext()) {
            // Objects of another class give a null pointer here and are passed over, but they are
            // still written back below.
            const auto* report = dynamic_cast<const Report*>(object.get());
            if (report && report->IncludesEmpire(slot))
                texts += std::string(report->Text());
            // The sweep rewrites the file as it reads, so each object goes back in and the reports
            // are still there for a later call.
            sweep.Write(*object);
        }
        (void)sweep.Close();
        // Erases only the carriage return of each pair, so expected texts can use a plain newline.
        // The pair is gone after that, and the search can go on from the same position.
        for (std::size_t at = texts.find("\r\n"); at != std::string::npos; at = texts.find("\r\n", at))
            texts.erase(at, 1);
        return texts;
    }

    test::TempDirectory dir;
    ScriptedCaller caller{{.ansi = false}};
    EmpireTable& empires = Empires();
    // The third value, 5, together with the 3% rate gives the Treasury's bonds their term of 14
    // turns.
    BankTerms terms{3, "First Bank", 5};
};

TEST_F(BondsTest, TreasuryBondsBoughtAtTheBankPayAfterTheirTermAndAnHour)
{
    At(0).money = 100'000;
    // The keys choose Invest, the Treasury, five bonds and Quit. The maximum of 11 comes from the
    // cash, 100,000 / 8,500, rounded down.
    Bank("i$5\rq");
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Take a [L]oan, [I]nvest, [B]onds, [D]eposit, or [Q]uit?  Invest\n\nYou have 100,000 "
                          "credits.\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("<$> Galactic Treasury Bonds\n"), std::string::npos);
    EXPECT_NE(screen.find("Which one?  Galactic Treasury Bonds\n"
                          " * Galactic Treasury Bonds\n" +
                          std::string(40, '\xC4') +
                          "\n"
                          "The Galactic Coordinator offers 10,000 credit bonds that you can purchase for\n"
                          "only 8,500 credits!  They automatically deposit their value in the bank after\n"
                          "14 turns, or 1 (real) hour, whichever is later.\n"
                          "How many would you like?  [MAX=11] 5\n"
                          "You will be notified when your 5 bonds mature.  (Sometime after year -6.)\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(At(0).money.Value(), 100'000 - 5 * 8'500);

    const std::vector<EventBank> held = InvestmentsOf(0);
    // One purchase makes one event, whatever the number of bonds: 5 x 10,000 = 50,000 in a single
    // amount. It matures in year -20 + 14 = -6, and an issuer of -1 stands for the Treasury.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].amount, 50'000);
    EXPECT_EQ(held[0].maturityYear, -6);
    EXPECT_EQ(held[0].issuer, -1);
    EXPECT_EQ(held[0].fireTime, StartTime() + 3'600);

    // Neither before the hour nor before the year.
    EXPECT_EQ(ProcessDueEvents(StartTime() + 3'599), 0);
    At(0).year = -7;
    // More than a day has passed, but the owner's year is one short, so the bond waits. It has to
    // remain due at its first time, because the paying call below uses an earlier clock than this
    // one.
    EXPECT_EQ(ProcessDueEvents(StartTime() + 100'000), 0);
    // Reaching the maturity year is enough; it need not have passed.
    At(0).year = -6;
    EXPECT_EQ(ProcessDueEvents(StartTime() + 3'600), 1);
    EXPECT_EQ(At(0).bank.Value(), 50'000);
    EXPECT_TRUE(InvestmentsOf(0).empty());
    EXPECT_EQ(ReportsFor(0),
              "Your Galactic Treasury Bonds have returned your investment, giving you 50,000 credits in the bank.\n");
}

TEST_F(BondsTest, ListOfInvestments)
{
    Bank("sq");
    EXPECT_NE(caller.Screen().find("[Q]uit?  See Investments\n\nYou have no investments.\n"), std::string::npos)
        << caller.Screen();
    // The arguments are owner, name, amount, maturity year and issuer. The 4 is printed under
    // Turn, and the delay supplies the 5 under Hours.
    EventBank bonds(0, "Q Bonds", 20'000, 4, 1);
    bonds.SetDelay(0, 5, 0);
    ASSERT_TRUE(ScheduleInvestment(bonds));
    // Belongs to slot 1, so it must not turn up in the list for slot 0.
    ASSERT_TRUE(ScheduleInvestment(EventBank(1, "Other", 1, 1, -1)));
    // Drops the text of the bank visit, so the exact comparison below sees the list alone.
    caller.TakeSent();
    ListInvestments(At(0), Caller());
    const std::string rule = std::string(75, '\xC4') + "\n";
    EXPECT_EQ(caller.Screen(), "###       Credits   Turn  Hours\n" + rule +
                                   "  1        20,000      4      5  Q Bonds\n" + rule);
}

// Both offers are listed without a key in angle brackets: one is the buyer's own, and the other
// has 3 bonds out against a limit of 3. Quux has a price of 0, which means no offer, and isn't
// listed at all.
TEST_F(BondsTest, OffersOwnAndFullBondsCannotBeChosen)
{
    At(0).money = 100'000;
    At(0).bondPrice = 1'000;
    At(0).SetName("Zorg");
    std::copy_n("Zorg Bonds", 10, At(0).bondName.begin());
    Seat(2, "Full");
    At(2).bondPrice = 1'000;
    At(2).bondMaxPerPurchase = 3;
    At(2).bondsOutstanding = 3;
    std::copy_n("Full Bonds", 10, At(2).bondName.begin());
    // The letters stand for slots, a for 0 and c for 2. Both are ignored here, and the return
    // leaves the list.
    caller.Type("aC\r");
    MakeInvestment(At(0), empires, terms, Caller());
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("<$> Galactic Treasury Bonds\n    Zorg Bonds\n    Full Bonds\n"), std::string::npos)
        << screen;
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_EQ(At(0).money.Value(), 100'000);
    EXPECT_TRUE(InvestmentsOf(0).empty());
}

TEST_F(BondsTest, EmpireBondsAreBoughtAndPaidByTheIssuer)
{
    Empire& buyer = At(0);
    Empire& issuer = At(1);
    buyer.money = 100'000;
    issuer.money = 0;
    // Quux offers its bonds with the first offer's terms, but 3 at a time.
    caller.Type("yn\r\r\r\r3\r");
    ConfigureBonds(issuer, Caller());
    EXPECT_NE(caller.Screen().find("You are not currently offering any bonds.\n"
                                   "Do you wish to offer bonds?  [y/N]  Yes\n"
                                   "Your empire currently offers B Bonds for 8500 credits, which pays 10,000\n"
                                   "credits when it matures.\n"
                                   "The bonds mature after after 10 turns and 1 (real) hours.\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_EQ(issuer.bondPrice, 8'500);
    EXPECT_EQ(issuer.bondMaxPerPurchase, 3);

    caller.TakeSent();
    // The letter b is slot 1, the issuer. The maximum shown is its limit of 3, although the
    // buyer's cash would pay for 11.
    caller.Type("b2\r");
    MakeInvestment(buyer, empires, terms, Caller());
    EXPECT_NE(caller.Screen().find(" * B Bonds\n" + std::string(40, '\xC4') +
                                   "\nThese bonds are available for 8500 credits.  They pay 10,000 credits after\n"
                                   "either 10 turns or 1 (real) hours, whichever is later.\n"
                                   "How many would you like?  [MAX=3] 2\n"
                                   "You will be notified when your 2 bonds mature.  (Sometime after year -10.)\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_EQ(buyer.money.Value(), 100'000 - 17'000);
    EXPECT_EQ(issuer.money.Value(), 17'000);
    EXPECT_EQ(issuer.bondsOutstanding, 2);

    // At maturity the issuer pays from its money, then its bank.
    issuer.bank = 10'000;
    buyer.year = -10;
    EXPECT_EQ(ProcessDueEvents(StartTime() + 3'600), 1);
    EXPECT_EQ(buyer.bank.Value(), 20'000);
    EXPECT_EQ(issuer.money.Value(), 0);
    EXPECT_EQ(issuer.bank.Value(), 7'000);
    EXPECT_EQ(issuer.bondsOutstanding, 1);
    EXPECT_EQ(ReportsFor(1), "20,000 credits were taken from you to pay for for bond payoffs.\n");
}

TEST_F(BondsTest, AnIssuerWithNothingLeftCrashesItsBonds)
{
    Empire& issuer = At(1);
    // Planets have to go as well as cash, because an issuer short of money sells its assets to
    // pay, as AssetsAreSoldToPay shows.
    for (PlanetEntry& entry : issuer.planets)
        entry.count = 0;
    issuer.population = 0;
    issuer.money = 0;
    // The fresh empire is in year -20 and no delay is set, so the bond is due on the first pass.
    ASSERT_TRUE(ScheduleInvestment(EventBank(0, "B Bonds", 30'000, -20, 1)));
    EXPECT_EQ(ProcessDueEvents(StartTime()), 1);
    EXPECT_EQ(At(0).bank.Value(), 0);
    EXPECT_EQ(ReportsFor(0), "Your B Bonds have crashed, giving you only 0 credits in the bank.\n");
}

TEST_F(BondsTest, AssetsAreSoldToPay)
{
    Empire& issuer = At(1);
    issuer.money = 0;
    // One batch brings 6,000, too little for the 10,000 owed; the second makes it 12,000. The
    // check below asks only that some soldiers are gone, not how many.
    issuer.soldiers = 250;  // two batches of 100 at 60 each
    ASSERT_TRUE(ScheduleInvestment(EventBank(0, "B Bonds", 10'000, -20, 1)));
    EXPECT_EQ(ProcessDueEvents(StartTime()), 1);
    EXPECT_EQ(At(0).bank.Value(), 10'000);
    EXPECT_LT(issuer.soldiers, 250);
    EXPECT_EQ(ReportsFor(1), "10,000 credits were taken from you to pay for for bond payoffs.  Some of your assets "
                             "had to be sold to get cash for this expense.\n");
}

// When the issuer leaves, the bond stays with its owner but loses its value. Paying it then gives
// a report that names no sum, unlike the crash of an issuer that is still in the game but has
// nothing left.
TEST_F(BondsTest, AnIssuerLeavingVoidsItsBonds)
{
    EventBank bonds(0, "B Bonds", 30'000, -20, 1);
    At(1).bondsOutstanding = 1;
    bonds.RemoveEmpireFrom(empires, 1);
    EXPECT_EQ(bonds.amount, 0);
    EXPECT_EQ(bonds.issuer, -1);
    EXPECT_TRUE(bonds.IsObsolete());
    ASSERT_TRUE(ScheduleInvestment(bonds));
    EXPECT_EQ(ProcessDueEvents(StartTime()), 1);
    EXPECT_EQ(ReportsFor(0), "Your B Bonds have crashed!\n");

    EventBank held(0, "B Bonds", 30'000, -20, 1);
    // Here the owner leaves instead, which takes the bond off the issuer's count of bonds
    // outstanding, from 1 to 0.
    held.RemoveEmpireFrom(empires, 0);
    EXPECT_EQ(held.owner, -1);
    EXPECT_EQ(At(1).bondsOutstanding, 0);
}

// The bank is full and money has room for 5,000, so the remaining 25,000 becomes a new investment
// that falls due 24 hours later. The report speaks of the bank even though the 5,000 went to cash.
TEST_F(BondsTest, AFullBankReinvestsTheRest)
{
    At(0).bank = 2'000'000'000;
    At(0).money = 1'999'995'000;
    ASSERT_TRUE(ScheduleInvestment(EventBank(0, kTreasuryBondsName, 30'000, -20, -1)));
    EXPECT_EQ(ProcessDueEvents(StartTime()), 1);
    EXPECT_EQ(At(0).money.Value(), 2'000'000'000);
    const std::vector<EventBank> again = InvestmentsOf(0);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].amount, 25'000);
    EXPECT_EQ(again[0].fireTime, StartTime() + 24 * 3'600);
    EXPECT_EQ(ReportsFor(0), "Your Galactic Treasury Bonds have returned your investment, giving you 5000 credits "
                             "in the bank.  25,000 credits have been re-invested because your bank was full.\n");
}

TEST_F(BondsTest, OffersThatAreRefusedOrWithdrawn)
{
    Empire& e = At(0);
    // Price 100, payoff 10,000, 1 turn and 0 hours: the offer that BondOfferAllowed refuses above.
    // No limit on bonds is asked for, so the script ends with the hours.
    caller.Type("yn100\r10000\r1\r0\r");
    ConfigureBonds(e, Caller());
    EXPECT_NE(caller.Screen().find("The Galactic Coordinator does not permit you to create such a bond."),
              std::string::npos);
    EXPECT_EQ(e.bondPrice, 0);

    caller.TakeSent();
    // With 0 turns and 0 hours the profit rule would divide by 0 x 3 + 0 = 0, so this case has to
    // be caught before it. The missing word permit shows that the refusal isn't the one for
    // profit.
    caller.Type("yn1\r10000\r0\r0\r");
    ConfigureBonds(e, Caller());
    EXPECT_NE(caller.Screen().find("You have specified 0 for both turns and hours.\n"), std::string::npos);
    EXPECT_EQ(caller.Screen().find("permit"), std::string::npos);
    EXPECT_EQ(e.bondPrice, 0);
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

// The bank takes 10,000 up to its limit and cash takes the other 20,000, so nothing is left to
// invest again.
TEST_F(BondsTest, ANearlyFullBankPassesTheRestToCash)
{
    At(0).bank = 1'999'990'000;
    At(0).money = 0;
    ASSERT_TRUE(ScheduleInvestment(EventBank(0, kTreasuryBondsName, 30'000, -20, -1)));
    EXPECT_EQ(ProcessDueEvents(StartTime()), 1);
    EXPECT_EQ(At(0).bank.Value(), 2'000'000'000);
    EXPECT_EQ(At(0).money.Value(), 20'000);
    EXPECT_TRUE(InvestmentsOf(0).empty());
}

TEST_F(BondsTest, ASellerWithoutRoomForTheMoneySellsFewerBonds)
{
    // Room for 9,000 in the bank buys one bond of 8,500; a purse that is
    // full and a bank 8,499 short of the limit (or the other way round)
    // have room for none.
    struct Case {
        std::int32_t money;
        std::int32_t bank;
        const char* keys;
        const char* shown;
        std::int64_t bought;
        std::int32_t bankAfter;
    };
    const Case cases[] = {
        {2'000'000'000, 2'000'000'000 - 9'000, "b3\r",
         "[MAX=5] 3\nYour financial team could only acquire 1 bonds at this time.\n", 1, 2'000'000'000 - 500},
        {2'000'000'000, 2'000'000'000 - 8'499, "b1\r",
         "[MAX=5] 1\nYour financial team could only acquire 0 bonds at this time.\n", 0, 2'000'000'000 - 8'499},
        {2'000'000'000 - 8'499, 2'000'000'000, "b1\r",
         "[MAX=5] 1\nYour financial team could only acquire 0 bonds at this time.\n", 0, 2'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        (void)caller.TakeSent();
        Seat(1, "Quux");
        Empire& seller = OfferBonds(1);
        seller.money = c.money;
        seller.bank = c.bank;
        At(0).money = 100'000;
        const std::size_t before = InvestmentsOf(0).size();
        caller.Type(c.keys);
        MakeInvestment(At(0), empires, terms, Caller());
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << caller.Screen();
        EXPECT_EQ(At(0).money.Value(), 100'000 - c.bought * 8'500);
        EXPECT_EQ(seller.bank.Value(), c.bankAfter);
        EXPECT_EQ(seller.bondsOutstanding, c.bought);
        const std::vector<EventBank> held = InvestmentsOf(0);
        ASSERT_EQ(held.size(), before + static_cast<std::size_t>(c.bought));
        if (c.bought > 0) {
            EXPECT_EQ(held.back().amount, 10'000);
        }
    }
}

// A matured Treasury investment (no issuer, so all that is credited is
// paid): the whole sum goes to a bank that can take it; a full bank, or
// one whose balance would not reach 1, takes it in steps of 10,000,000
// while more than that remains, then of 10,000 while more than that
// remains, and the rest goes to cash while the money is below the limit
// and the rest and the money make more than 0; what is left is re-invested.
TEST_F(BondsTest, AMaturedInvestmentOnTheBoundsOfBankAndCash)
{
    struct Case {
        const char* name;
        std::int32_t bank;
        std::int32_t money;
        std::int32_t amount;
        std::int32_t bankAfter;
        std::int32_t moneyAfter;
        std::int32_t reinvested;
    };
    const Case cases[] = {
        {"a bank one below the limit", 1'999'999'999, 0, 1, 2'000'000'000, 0, 0},
        {"a full bank", 2'000'000'000, 0, 5'000, 2'000'000'000, 5'000, 0},
        {"up to the limit exactly", 1'999'995'000, 0, 5'000, 2'000'000'000, 0, 0},
        {"a debt that ends at 1", -4'999, 0, 5'000, 1, 0, 0},
        {"a debt that ends at 0", -5'000, 0, 5'000, -5'000, 5'000, 0},
        {"one credit", 0, 0, 1, 1, 0, 0},
        // 30,000,005 into a debt: three steps of 10,000,000, 5 to cash.
        {"steps of 10,000,000", -1'000'000'000, 0, 30'000'005, -970'000'000, 5, 0},
        // 20,000,000: one step, then 999 of 10,000 while more than 10,000
        // remain; the last 10,000 go to cash.
        {"steps of 10,000", -1'000'000'000, 0, 20'000'000, -980'010'000, 10'000, 0},
        // Room for 5,000 only: the other 25,000 are cash.
        {"a nearly full bank", 1'999'995'000, 0, 30'000, 2'000'000'000, 25'000, 0},
        {"cash that would end at 0", -1'000'000'000, -5'000, 5'000, -1'000'000'000, -5'000, 5'000},
        {"cash that ends at 1", -1'000'000'000, -4'999, 5'000, -1'000'000'000, 1, 0},
        {"a rest of 1", 2'000'000'000, 1'999'999'996, 5, 2'000'000'000, 2'000'000'000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(0).bank = c.bank;
        At(0).money = c.money;
        EventBank investment(0, kTreasuryBondsName, c.amount, -20, -1);
        const std::unique_ptr<EventBank> again = investment.Fire(empires, false);
        EXPECT_EQ(At(0).bank.Value(), c.bankAfter);
        EXPECT_EQ(At(0).money.Value(), c.moneyAfter);
        if (c.reinvested == 0) {
            EXPECT_EQ(again, nullptr);
        } else {
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->amount, c.reinvested);
        }
    }
}

// Quux pays 10,000 of the 30,000 due: the buyer gives back 20,000, from
// its money when the bank holds less than the 30,000 credited and the
// money covers it, otherwise from the bank.
TEST_F(BondsTest, WhatAnIssuerFailsToPayIsTakenBack)
{
    struct Case {
        const char* name;
        std::int32_t bank;
        std::int32_t money;
        std::int32_t bankAfter;
        std::int32_t moneyAfter;
    };
    const Case cases[] = {
        {"a debt left the bank short", -5'000, 20'000, 25'000, 0},
        {"the bank holds the sum", 0, 50'000, 10'000, 50'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seat(1, "Quux");
        Empire& issuer = At(1);
        issuer.money = 10'000;
        issuer.food = 0;
        issuer.bondsOutstanding = 1;
        At(0).bank = c.bank;
        At(0).money = c.money;
        std::filesystem::remove("Data/Report.II");
        EXPECT_EQ(EventBank(0, "B Bonds", 30'000, -20, 1).Fire(empires, false), nullptr);
        EXPECT_EQ(At(0).bank.Value(), c.bankAfter);
        EXPECT_EQ(At(0).money.Value(), c.moneyAfter);
        EXPECT_EQ(issuer.money.Value(), 0);
        EXPECT_EQ(issuer.bondsOutstanding, 0);
        EXPECT_EQ(ReportsFor(0), "Your B Bonds have crashed, giving you only 10,000 credits in the bank.\n");
    }
}

TEST_F(BondsTest, AnEmptyIssuerSlotPaysNothing)
{
    ASSERT_EQ(EventBank(0, "C Bonds", 30'000, -20, 2).Fire(empires, false), nullptr);
    EXPECT_EQ(At(0).bank.Value(), 0);
    EXPECT_EQ(ReportsFor(0), "Your C Bonds have crashed, giving you only 0 credits in the bank.\n");
}

// Bonds of a payoff of 0 crash, cost their issuer nothing, and count as
// paid off.
TEST_F(BondsTest, BondsOfNoPayoffCrashAndCostNothing)
{
    Empire& issuer = At(1);
    issuer.money = 10'000;
    issuer.bondsOutstanding = 1;
    EventBank worthless(0, "B Bonds", 0, -20, 1);
    EXPECT_EQ(worthless.amount, 0);
    EXPECT_EQ(worthless.Fire(empires, false), nullptr);
    EXPECT_EQ(issuer.money.Value(), 10'000);
    EXPECT_EQ(issuer.bondsOutstanding, 0);
    EXPECT_EQ(At(0).bank.Value(), 0);
    EXPECT_EQ(ReportsFor(0), "Your B Bonds have crashed!\n");
}

// An investment of a single credit is kept until it is due; one whose
// owner has left is dropped.
TEST_F(BondsTest, AnInvestmentOfOneCreditIsKept)
{
    EventBank one(0, kTreasuryBondsName, 1, -20, -1);
    one.SetDelay(0, 1, 0);
    ASSERT_TRUE(ScheduleInvestment(one));
    EXPECT_EQ(ProcessDueEvents(StartTime()), 0);
    const std::vector<EventBank> held = InvestmentsOf(0);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].amount, 1);
    EventBank left = held[0];
    left.RemoveEmpireFrom(empires, 0);
    EXPECT_TRUE(left.IsObsolete());
    // A buyer who leaves frees one of its issuer's outstanding bonds.
    EventBank bought(0, "B Bonds", 30'000, -20, 1);
    At(1).bondsOutstanding = 3;
    bought.RemoveEmpireFrom(empires, 0);
    EXPECT_EQ(At(1).bondsOutstanding, 2);
}

// Records of up to 108 bytes of data read (four more than are written);
// one of 109 cannot be held and is passed over.
TEST_F(BondsTest, StoredInvestmentsOfUpTo108Bytes)
{
    std::filesystem::copy_file(QEL_FIXTURES "/economy/EventWide.II", "Data/Event.II");
    const std::vector<EventBank> wide = InvestmentsOf(2);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].amount, 30'000);
    EXPECT_TRUE(InvestmentsOf(3).empty());
}

// The stored data after the delayed-event part: amount, a reserved 0, the
// 78-byte name, maturity year and issuer, little-endian.
TEST_F(BondsTest, TheStoredBytesOfAnInvestment)
{
    const EventBank investment(3, "Q Bonds", 2'000'000'000, -300, 7);
    std::vector<std::uint8_t> bytes(EventBank::kStoredSize, 0xAA);
    investment.EncodeData(bytes);
    const std::vector<std::uint8_t> amountAndReserved(bytes.begin() + 14, bytes.begin() + 22);
    EXPECT_EQ(amountAndReserved, (std::vector<std::uint8_t>{0x00, 0x94, 0x35, 0x77, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 22, bytes.begin() + 30), std::string("Q Bonds\0", 8));
    const std::vector<std::uint8_t> tail(bytes.begin() + 100, bytes.end());
    EXPECT_EQ(tail, (std::vector<std::uint8_t>{0xD4, 0xFE, 0x07, 0x00}));  // -300, 7
    EventBank back;
    back.DecodeData(bytes);
    EXPECT_EQ(back.amount, 2'000'000'000);
    EXPECT_EQ(back.reserved, 0);
    EXPECT_EQ(back.Name(), "Q Bonds");
}

// What an issuer pays of `due`: money, then savings, then passes of asset
// sales until paid or a pass sells nothing. A pass sells, each while more
// than the kept number is held: 100 of the 100 soldiers, fighters, defense
// stations and heavy cruisers, 10 of the 10 generals, carriers and agents,
// 100 megatons of the 100 for 200 credits, 10 million of the 100 million
// people for 100 credits, one planet of each type of the 10; it stops
// within a pass once paid, and a sale past the sum leaves the change.
TEST_F(BondsTest, AnIssuerPaysFromMoneySavingsAndSales)
{
    struct Holdings {
        std::int32_t units;     // soldiers, fighters, defense stations, cruisers
        std::int32_t officers;  // generals, carriers, covert agents
        std::int32_t food;
        std::int32_t population;
        std::int32_t planets;   // of every type
    };
    struct Case {
        const char* name;
        std::int32_t money;
        std::int32_t bank;
        Holdings before;
        std::int64_t due;
        std::int64_t paid;  // -1: not looked at
        std::int32_t moneyAfter;
        std::int32_t bankAfter;
        Holdings after;
    };
    const Holdings none{0, 0, 0, 40, 1};
    const Case cases[] = {
        {"money pays it all", 500, 0, none, 500, 500, 0, 0, none},
        {"savings pay the last credit", 499, 1, none, 500, 500, 0, 0, none},
        {"negative money is not taken", -5, 0, none, 100, 0, -5, 0, none},
        {"food pays it exactly", 0, 0, {0, 0, 201, 111, 1}, 200, 200, 0, 0, {0, 0, 101, 111, 1}},
        // 1 still owed after the food: the people are sold, 99 change.
        {"one credit more", 0, 0, {0, 0, 201, 111, 1}, 201, 201, 99, 0, {0, 0, 101, 101, 1}},
        {"one credit after the money", 499, 0, {0, 0, 101, 40, 1}, 500, 500, 199, 0, {0, 0, 1, 40, 1}},
        {"a second pass for the last credit", 0, 0, {0, 0, 201, 100, 1}, 201, 201, 199, 0, {0, 0, 1, 100, 1}},
        {"a change of one credit", 0, 0, {0, 0, 201, 100, 1}, 399, 399, 1, 0, {0, 0, 1, 100, 1}},
        // Two passes of food (400) and of people (200), then nothing.
        {"food and people run out", 0, 0, {0, 0, 201, 111, 1}, 1'000'000, 600, 0, 0, {0, 0, 1, 91, 1}},
        {"one above every kept number", 0, 0, {101, 11, 101, 101, 11}, 2'000'000'000, -1, 0, 0, {1, 1, 1, 91, 10}},
        {"exactly the kept numbers", 0, 0, {100, 10, 100, 100, 10}, 2'000'000'000, 0, 0, 0, {100, 10, 100, 100, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Empire issuer;
        issuer.Reset(1, {20, 5});
        issuer.money = c.money;
        issuer.bank = c.bank;
        const auto hold = [&issuer](const Holdings& h) {
            issuer.soldiers = issuer.fighters = issuer.defenseStations = issuer.heavyCruisers = h.units;
            issuer.generals = issuer.carriers = issuer.covertAgents = h.officers;
            issuer.food = h.food;
            issuer.population = h.population;
            for (PlanetEntry& entry : issuer.planets)
                entry.count = h.planets;
        };
        hold(c.before);
        const std::int64_t paid = CollectBondPayment(issuer, c.due, false);
        if (c.paid >= 0) {
            EXPECT_EQ(paid, c.paid);
        }
        EXPECT_EQ(issuer.money.Value(), c.moneyAfter);
        EXPECT_EQ(issuer.bank.Value(), c.bankAfter);
        for (const std::int32_t count : {issuer.soldiers, issuer.fighters, issuer.defenseStations, issuer.heavyCruisers})
            EXPECT_EQ(count, c.after.units);
        for (const std::int32_t count : {issuer.generals, issuer.carriers, issuer.covertAgents})
            EXPECT_EQ(count, c.after.officers);
        EXPECT_EQ(issuer.food, c.after.food);
        EXPECT_EQ(issuer.population, c.after.population);
        for (const PlanetEntry& entry : issuer.planets)
            EXPECT_EQ(entry.count, c.after.planets);
    }
}

// A rich buyer may buy at most 200,000 Treasury Bonds; none bought files
// nothing and promises nothing.
TEST_F(BondsTest, TreasuryBondsAtMostTwoHundredThousand)
{
    At(0).money = 2'000'000'000;
    caller.Type("$0\r");
    MakeInvestment(At(0), empires, terms, Caller());
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("How many would you like?  [MAX=200,000] 0\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("notified"), std::string::npos) << screen;
    EXPECT_TRUE(InvestmentsOf(0).empty());
    EXPECT_EQ(At(0).money.Value(), 2'000'000'000);
}

// The Treasury's title in colour 12 over a rule of colour 4; an empire's
// in colour 9 over a rule of colour 1.
TEST_F(BondsTest, TheTitlesOfBondsInTheirColours)
{
    OfferBonds(1);
    const std::string rule(40, '\xC4');
    struct Case {
        const char* keys;
        std::string title;
    };
    const Case cases[] = {{"$0\r", " * {12}Galactic Treasury Bonds{7}"}, {"b0\r", " * {9}B Bonds{7}"}};
    for (const Case& c : cases) {
        caller.Type(c.keys);
        test::ColorTrace out;
        MakeInvestment(At(0), empires, terms, out);
        const std::string text = out.Text();
        const std::size_t title = text.find(c.title);
        ASSERT_NE(title, std::string::npos) << text;
        const std::string ruleColor = c.keys[0] == '$' ? "{4}" : "{1}";
        EXPECT_NE(text.find(ruleColor + rule, title), std::string::npos) << text;
    }
}

// Quux offers 5 bonds at 8,500 a time: the most is what the money buys
// and what is still open of the 5; the bonds mature in the buyer's year
// plus the offer's 10 turns, an hour after the start of the run.
TEST_F(BondsTest, EmpireBondsUpToWhatMoneyAndOfferAllow)
{
    struct Case {
        const char* name;
        int buyer;
        int seller;
        std::int32_t money;
        std::int16_t outstanding;
        const char* keys;
        const char* shown;
        std::int64_t bought;
    };
    const Case cases[] = {
        {"money for two", 0, 1, 17'000, 0, "b1\r", "How many would you like?  [MAX=2] 1\n", 1},
        {"three of five open", 0, 1, 100'000, 2, "b0\r", "How many would you like?  [MAX=3] 0\n", 0},
        {"the bonds of slot A", 1, 0, 100'000, 0, "a1\r", "How many would you like?  [MAX=5] 1\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)caller.TakeSent();
        Seat(0, "Zorg");
        Seat(1, "Quux");
        Empire& seller = OfferBonds(c.seller);
        seller.bondsOutstanding = c.outstanding;
        Empire& buyer = At(c.buyer);
        buyer.money = c.money;
        const std::size_t before = InvestmentsOf(c.buyer).size();
        caller.Type(c.keys);
        MakeInvestment(buyer, empires, terms, Caller());
        EXPECT_EQ(caller.KeysLeft(), 0u);
        const std::string screen = caller.Screen();
        EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
        EXPECT_EQ(screen.find("notified") != std::string::npos, c.bought > 0) << screen;
        EXPECT_EQ(buyer.money.Value(), c.money - c.bought * 8'500);
        EXPECT_EQ(seller.bondsOutstanding, c.outstanding + c.bought);
        const std::vector<EventBank> held = InvestmentsOf(c.buyer);
        ASSERT_EQ(held.size(), before + (c.bought > 0 ? 1 : 0));
        if (c.bought > 0) {
            EXPECT_EQ(held.back().amount, c.bought * 10'000);
            EXPECT_EQ(held.back().maturityYear, -20 + 10);
            EXPECT_EQ(held.back().fireTime, StartTime() + 3'600);
            EXPECT_EQ(held.back().issuer, c.seller);
        }
    }
}

// A bond may cost a single credit.
TEST_F(BondsTest, ABondOfOneCredit)
{
    OfferBonds(1).bondPrice = 1;
    At(0).money = 100;
    caller.Type("b3\r");
    MakeInvestment(At(0), empires, terms, Caller());
    EXPECT_NE(caller.Screen().find("These bonds are available for 1 credits."), std::string::npos) << caller.Screen();
    EXPECT_EQ(At(0).money.Value(), 97);
    EXPECT_EQ(At(1).bondsOutstanding, 3);
}

// The menu lists the offers of empires in the game with a price above 0,
// in 2 columns from 8 entries. (The Treasury's entry leaves room for no
// third column.)
TEST_F(BondsTest, TheOffersListedAndTheirColumns)
{
    const auto offer = [this](int slot, std::int32_t price) {
        Seat(slot, std::string(1, static_cast<char>('A' + slot)) + "name");
        At(slot).bondPrice = price;
        At(slot).bondMaxPerPurchase = 1;
        const std::string name = std::string(1, static_cast<char>('A' + slot)) + " Bonds";
        std::copy(name.begin(), name.end(), At(slot).bondName.begin());
    };
    offer(1, 1);
    offer(2, 0);
    offer(3, 5);
    At(3).SetName("");  // left the game: its offer is not listed
    caller.Type("\r");
    MakeInvestment(At(0), empires, terms, Caller());
    EXPECT_NE(caller.Screen().find("<$> Galactic Treasury Bonds\n<B> B Bonds\n" + std::string(27, '\xC4') + "\n"),
              std::string::npos)
        << caller.Screen();

    struct Case {
        int offers;
        int lines;
    };
    const Case cases[] = {{6, 7}, {7, 4}, {13, 7}};
    for (const Case& c : cases) {
        for (int slot = 1; slot < kEmpireSlots; ++slot)
            At(slot) = Empire{};
        for (int slot = 1; slot <= c.offers; ++slot)
            offer(slot, 100);
        (void)caller.TakeSent();
        caller.Type("\r");
        MakeInvestment(At(0), empires, terms, Caller());
        const std::string screen = caller.Screen();
        const std::size_t from = screen.find("[Make an Investment]");
        ASSERT_NE(from, std::string::npos) << screen;
        const std::size_t first = screen.find('\n', from) + 1;
        const std::size_t end = screen.find("\n\xC4", first);
        ASSERT_NE(end, std::string::npos) << screen;
        const std::string lines = screen.substr(first, end + 1 - first);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.lines) << c.offers << "\n" << screen;
    }
}

// Hours left round to the nearest hour and never fall below 0; the
// number and the heading in their colours.
TEST_F(BondsTest, HoursLeftOfInvestments)
{
    for (const DateTime fromNow : {1'800, 1'799, -5'400}) {
        EventBank investment(0, "Q Bonds", 1'000, 4, 1);
        investment.fireTime = Now() + fromNow;
        ASSERT_TRUE(ScheduleInvestment(investment));
    }
    ListInvestments(At(0), Caller());
    EXPECT_NE(caller.Screen().find("  1          1000      4      1  Q Bonds\n"
                                   "  2          1000      4      0  Q Bonds\n"
                                   "  3          1000      4      0  Q Bonds\n"),
              std::string::npos)
        << caller.Screen();
    test::ColorTrace out;
    ListInvestments(At(0), out);
    EXPECT_NE(out.Text().find("{10}###{15}       Credits   Turn  Hours{7}"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("{10}  1{11}"), std::string::npos) << out.Text();
}

// The first offer: the letter's name unless the empire named its bonds
// before, 8,500 for 10,000 after 10 turns and an hour, one at a time.
TEST_F(BondsTest, AFirstOfferAndItsName)
{
    Empire& e = At(0);
    caller.Type("yn\r\r\r\r\r");
    ConfigureBonds(e, Caller());
    EXPECT_EQ(e.bondPrice, 8'500);
    EXPECT_EQ(e.bondPayoff, 10'000);
    EXPECT_EQ(e.bondTurns, 10);
    EXPECT_EQ(e.bondHours, 1);
    EXPECT_EQ(e.bondMaxPerPurchase, 1);
    EXPECT_EQ(BondsName(e), "A Bonds");

    e.bondPrice = 0;
    e.bondName.fill('\0');
    e.bondName[0] = 'Q';
    caller.TakeSent();
    caller.Type("yn\r\r\r\r\r");
    ConfigureBonds(e, Caller());
    EXPECT_NE(caller.Screen().find("Your empire currently offers Q for 8500 credits"), std::string::npos)
        << caller.Screen();
}

// A name of at most 31 characters; each value up to its maximum ('>').
TEST_F(BondsTest, NamesAndValuesUpToTheirMaxima)
{
    Empire& e = At(0);
    const std::string name31(31, 'n');
    caller.Type("yy" + name31 + "x\r>\r>\r>\r>\r>\r");
    ConfigureBonds(e, Caller());
    EXPECT_EQ(BondsName(e), name31);
    EXPECT_NE(caller.Screen().find("> " + name31 + "\n"), std::string::npos) << caller.Screen();  // no x echoed
    // 1,000,000 >= (2,000,000 - 1,000,000) / (100 x 3 + 240) x 30 = 55,530.
    EXPECT_EQ(e.bondPrice, 1'000'000);
    EXPECT_EQ(e.bondPayoff, 2'000'000);
    EXPECT_EQ(e.bondTurns, 100);
    EXPECT_EQ(e.bondHours, 240);
    EXPECT_EQ(e.bondMaxPerPurchase, 1'000);
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

// The bank's Bonds menu; K appears while the empire offers bonds and
// withdraws the offer. Without empire bonds it goes straight to the
// Treasury.
TEST_F(BondsTest, TheInvestmentsMenu)
{
    Empire& e = At(0);
    caller.Type("\r");
    Investments(e, empires, terms, Caller());
    EXPECT_NE(caller.Screen().find("<S> List investments\n<I> Make an investment\n<C> Configure your bonds\n\xC4"),
              std::string::npos)
        << caller.Screen();

    e.bondPrice = 1;
    caller.TakeSent();
    caller.Type("ky\r");
    Investments(e, empires, terms, Caller());
    EXPECT_NE(caller.Screen().find("<C> Configure your bonds\n<K> Kancel bond offers\n"), std::string::npos)
        << caller.Screen();
    EXPECT_NE(caller.Screen().find("Do you wish to stop offering bonds?  [y/N]  Yes\n"), std::string::npos);
    EXPECT_EQ(e.bondPrice, 0);

    LoadResourceText("Bank.PlayerInvestments 0\n");
    caller.TakeSent();
    caller.Type("0\r");
    Investments(e, empires, terms, Caller());
    EXPECT_EQ(caller.Screen().find("Investments"), std::string::npos) << caller.Screen();
    EXPECT_NE(caller.Screen().find(" * Galactic Treasury Bonds\n"), std::string::npos) << caller.Screen();
}

// "Data/Event" as earlier builds stored it (tests/fixtures/economy/
// make_event_file.py): two investments around a covert event. They read
// back field by field, and the matured one pays out while the others stay.
TEST_F(BondsTest, StoredInvestmentsKeepLoading)
{
    std::filesystem::copy_file(QEL_FIXTURES "/economy/Event.II", "Data/Event.II");
    // Has to come before the first read, since the file also holds a covert event that must be
    // recognised and kept.
    RegisterCovertEventClasses();
    const std::vector<EventBank> treasury = InvestmentsOf(0);
    ASSERT_EQ(treasury.size(), 1u);
    EXPECT_EQ(treasury[0].owner, 0);
    EXPECT_EQ(treasury[0].createdTime, 774'000'000);
    // The stored times fit together: it expires 1,209,600 seconds, or 14 days, after its creation
    // and falls due 3,600 seconds, or one hour, after it.
    EXPECT_EQ(treasury[0].expiryTime, 775'209'600);
    EXPECT_EQ(treasury[0].fireTime, 774'003'600);
    EXPECT_EQ(treasury[0].amount, 50'000);
    EXPECT_EQ(treasury[0].Name(), kTreasuryBondsName);
    EXPECT_EQ(treasury[0].maturityYear, -6);
    EXPECT_EQ(treasury[0].issuer, -1);
    const std::vector<EventBank> quux = InvestmentsOf(1);
    ASSERT_EQ(quux.size(), 1u);
    EXPECT_EQ(quux[0].Name(), "Quux Bonds");
    EXPECT_EQ(quux[0].issuer, 0);

    At(0).year = -6;
    EXPECT_EQ(ProcessDueEvents(774'010'000), 1);
    EXPECT_EQ(At(0).bank.Value(), 50'000);
    EXPECT_EQ(ReportsFor(0),
              "Your Galactic Treasury Bonds have returned your investment, giving you 50,000 credits in the bank.\n");
    std::vector<std::string> left;
    StreamFile sweep;
    sweep.Open(kEventFile);
    while (auto object = sweep.ReadNext()) {
        left.emplace_back(object->ClassName());
        // Writing each object back keeps the file whole while the names of its classes are
        // collected.
        sweep.Write(*object);
    }
    ASSERT_TRUE(sweep.Close());
    // Only the paid bond is gone, and the two that stay keep their order.
    EXPECT_EQ(left, (std::vector<std::string>{"EventCovertDissension", "EventBank"}));
}

TEST_F(BondsTest, WithoutInvestmentsTheBankOffersNone)
{
    // Switching investments off removes Invest and Bonds from the menu, so the keys i and b are
    // swallowed without an echo and only q has an effect.
    LoadResourceText("Bank.Investments 0\n");
    Bank("ibq");
    EXPECT_EQ(caller.Screen(), "\nWelcome to First Bank\n\nYou have 10,000 credits, and 0 credits in the bank.\n"
                               "Take a [L]oan, [D]eposit, or [Q]uit?  Quit\n\n");
}

// While the ruler answers how many Treasury Bonds to buy, another node
// takes money: 2 x 8,500 = 17,000 still buys two, a credit less buys one.
TEST_F(BondsTest, TreasuryBondsAreHeldToTheMoneyThereNow)
{
    struct Case {
        std::int64_t moneyNow;
        std::int64_t bonds;
        std::int64_t moneyLeft;
    };
    std::int64_t held = 0;
    for (const Case& c : {Case{17'000, 2, 0}, Case{16'999, 1, 8'499}}) {
        SCOPED_TRACE(c.moneyNow);
        (void)caller.TakeSent();
        At(0).money = 100'000;
        const test::ChangeWhileAnswering race(caller, "How many would you like?", [&] { At(0).money = c.moneyNow; });
        caller.Type("$2\r");
        MakeInvestment(At(0), empires, terms, Caller());
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(At(0).money.Value(), c.moneyLeft);
        std::int64_t heldNow = 0;
        for (const EventBank& investment : InvestmentsOf(0))
            heldNow += investment.amount;
        EXPECT_EQ(heldNow - held, c.bonds * kTreasuryBondValue);
        held = heldNow;
    }
}

// While the ruler chooses Quux's bonds or answers how many, Quux leaves,
// changes its offer, or others buy: the purchase is refused with a line,
// or held to what is left, and a refusal pays and files nothing.
TEST_F(BondsTest, EmpireBondsAreBoughtFromTheSellerAndOnTheTermsShown)
{
    struct Case {
        const char* name;
        const char* prompt;
        const char* keys;
        void (*change)(Empire& buyer, Empire& seller);
        const char* shown;
        std::int64_t bought;
    };
    const auto leave = [](Empire&, Empire& seller) {
        for (PlanetEntry& p : seller.planets)
            p.count = 0;
        seller.population = -1;
    };
    const Case cases[] = {
        {"left while answering", "How many would you like?", "b2\r", leave, "Quux is no longer in the game.\n", 0},
        {"left while choosing", "Make an Investment", "b", leave, "Quux is no longer in the game.\n", 0},
        {"a newcomer in the slot", "How many would you like?", "b2\r",
         [](Empire&, Empire& seller) {
             seller.SetName("Newby");
         },
         "Quux is no longer in the game.\n", 0},
        {"dearer now", "How many would you like?", "b2\r", [](Empire&, Empire& seller) { seller.bondPrice = 8'501; },
         "B Bonds are no longer offered on those terms.\n", 0},
        {"paying less now", "How many would you like?", "b2\r", [](Empire&, Empire& seller) { seller.bondPayoff = 9'999; },
         "B Bonds are no longer offered on those terms.\n", 0},
        {"money exactly for two", "How many would you like?", "b2\r", [](Empire& buyer, Empire&) { buyer.money = 17'000; },
         "You will be notified when your 2 bonds mature.", 2},
        {"money one short of two", "How many would you like?", "b2\r", [](Empire& buyer, Empire&) { buyer.money = 16'999; },
         "Your financial team could only acquire 1 bonds at this time.\n", 1},
        {"others bought all but one", "How many would you like?", "b2\r",
         [](Empire&, Empire& seller) { seller.bondsOutstanding = 4; },
         "Your financial team could only acquire 1 bonds at this time.\n", 1},
        {"others bought past a lowered maximum", "How many would you like?", "b2\r",
         [](Empire&, Empire& seller) { seller.bondsOutstanding = 7; },
         "Your financial team could only acquire 0 bonds at this time.\n", 0},
        // An offer withdrawn while the menu waits: nothing is asked.
        {"withdrawn while choosing", "Make an Investment", "b", [](Empire&, Empire& seller) { seller.bondPrice = 0; },
         "Which one?  B Bonds\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)caller.TakeSent();
        Seat(1, "Quux");
        Empire& seller = OfferBonds(1);
        At(0).money = 100'000;
        const std::int32_t sellerMoney = seller.money.Value();
        const std::size_t before = InvestmentsOf(0).size();
        const test::ChangeWhileAnswering race(caller, c.prompt, [&] { c.change(At(0), seller); });
        caller.Type(c.keys);
        MakeInvestment(At(0), empires, terms, Caller());
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << caller.Screen();
        const std::vector<EventBank> held = InvestmentsOf(0);
        if (c.bought == 0) {
            EXPECT_EQ(held.size(), before);
            EXPECT_EQ(At(0).money.Value(), 100'000);
            EXPECT_EQ(seller.money.Value(), sellerMoney);
        } else {
            ASSERT_EQ(held.size(), before + 1);
            EXPECT_EQ(held.back().amount, c.bought * 10'000);
            EXPECT_EQ(seller.money.Value(), sellerMoney + c.bought * 8'500);
        }
    }
}

} // namespace
} // namespace qel
