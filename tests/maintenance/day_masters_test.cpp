#include "maintenance/day_masters.h"

#include <gtest/gtest.h>
#include <vector>

#include "maintenance/maintenance.h"
#include "maintenance_fixture.h"
#include "terminal/random.h"

namespace qel {
namespace {

// A table of empires in use with the given scores, planets and net worth
// left as a fresh record has them unless a case sets them.
EmpireTable WithScores(const std::vector<std::pair<int, int>>& slotScores)
{
    EmpireTable empires;
    for (auto [slot, score] : slotScores) {
        Empire& e = empires[static_cast<std::size_t>(slot)];
        e.Reset(slot);
        e.SetName("Empire");
        e.score = score;
    }
    return empires;
}

// The slots are passed in order with a bar that starts at 10,000. A score that reaches the bar
// becomes the new bar, but its empire is master only if it beats the old bar by more than half;
// otherwise there is no master for now. The order therefore matters: 100,000 then 70,000 gives a
// master, 70,000 then 100,000 gives none. With 40,000, 30,000 and 61,000, slot 2 leads, slot 7
// stays below the bar and slot 9 beats 60,000.
TEST(ChooseMasters, TheSolarMasterMustBeatEveryoneItMeetsByHalf)
{
    struct Case {
        std::vector<std::pair<int, int>> scores;
        int solar;
    };
    const Case cases[] = {
        {{{0, 100'000}, {1, 70'000}}, 0},
        {{{0, 70'000}, {1, 100'000}}, -1},      // 100,000 reaches 70,000 without beating 105,000
        {{{0, 100'000}, {1, 100'000}}, -1},     // slot 1 reaches slot 0's bar of 100,000 exactly
        {{{0, 70'000}, {1, 105'001}}, 1},
        {{{0, 15'000}}, -1},                   // the bar of 10,000 is reached, not beaten by half
        {{{0, 15'001}}, 0},
        {{{0, 9'999}}, -1},
        {{{2, 40'000}, {7, 30'000}, {9, 61'000}}, 9},
        {{}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseMasters(WithScores(c.scores)).solar, c.solar) << c.scores.size() << " empires, first "
                                                         << (c.scores.empty() ? 0 : c.scores[0].second);
    }
}

TEST(ChooseMasters, PlanetsAndNetWorthHaveTheirOwnBars)
{
    EmpireTable empires = WithScores({{0, 0}, {4, 0}});
    // A fresh empire owns 27 planets: none reaches the bar of 300.
    EXPECT_EQ(ChooseMasters(empires), DayMasters{});
    // The other types of a fresh empire make up 26 planets, so this brings the total to 451, one
    // more than the 450 that is not enough.
    empires[4].Planets('F').count = 451 - 26;  // 451 planets beat 300 by more than half
    empires[0].soldiers = 80'000;               // net worth beyond 75,000
    const DayMasters masters = ChooseMasters(empires);
    EXPECT_EQ(masters.planet, 4);
    EXPECT_EQ(masters.weapons, 0);
    // Both scores are 0, so there is no Solar Master: the three titles are judged apart.
    EXPECT_EQ(masters.solar, -1);
    // A slot not in use is never a master.
    empires[0].SetName("");
    EXPECT_EQ(ChooseMasters(empires).weapons, -1);
}

// An empire with nothing but a name: its net worth is 10 a planet plus its
// soldiers, its score 0.
Empire Bare(int slot, int planets, int soldiers)
{
    Empire e;
    e.empireNumber = static_cast<std::int16_t>(slot);
    e.SetName("Bare");
    e.Planets('F').count = planets;
    e.soldiers = soldiers;
    return e;
}

TEST(ChooseMasters, PlanetAndWeaponsBarsAreBeatenByMoreThanHalf)
{
    struct Case {
        int planets;
        int soldiers;
        DayMasters masters;
    };
    // Planets: bar 300, so 300 x 3 / 2 = 450 only reaches it. Net worth: bar
    // 50,000, so 75,000 only reaches it. Each none is -1, not slot 0.
    const Case cases[] = {
        {450, 0, {-1, -1, -1}},
        {451, 0, {-1, 0, -1}},
        {0, 75'000, {-1, -1, -1}},
        {0, 75'001, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        EmpireTable empires;
        empires[0] = Bare(0, c.planets, c.soldiers);
        const DayMasters masters = ChooseMasters(empires);
        EXPECT_EQ(masters.solar, c.masters.solar) << c.planets << " planets, " << c.soldiers << " soldiers";
        EXPECT_EQ(masters.planet, c.masters.planet) << c.planets << " planets, " << c.soldiers << " soldiers";
        EXPECT_EQ(masters.weapons, c.masters.weapons) << c.planets << " planets, " << c.soldiers << " soldiers";
    }
}

TEST(Lottery, TheTicketsAreNumberedThroughTheEmpiresInSlotOrder)
{
    struct Case {
        std::int32_t winningTicket;
        int winner;
    };
    // Slot 0 holds no tickets, slot 2 tickets 0-3 and slot 5 tickets 4-9.
    const Case cases[] = {{0, 2}, {3, 2}, {4, 5}, {9, 5}, {10, -1}, {-1, -1}};
    // Ticket 3 is the last of slot 2 and ticket 4 the first of slot 5. Ticket 10 lies beyond those
    // held and -1 stands for no draw, so nobody wins.
    for (const Case& c : cases) {
        EmpireTable empires = WithScores({{0, 0}, {2, 0}, {5, 0}});
        empires[2].lotteryTickets = 4;
        empires[5].lotteryTickets = 6;
        empires[5].bank = 1'000;
        GalaxyRecord galaxy;
        galaxy.lotteryTicketsSold = 10;
        galaxy.lotteryWinner = -1;
        PayLottery(galaxy, empires, c.winningTicket);
        EXPECT_EQ(galaxy.lotteryWinner, c.winner) << "ticket " << c.winningTicket;
        // Tickets are used up whether or not anybody won.
        EXPECT_EQ(galaxy.lotteryTicketsSold, 0);
        for (const Empire& e : empires)
            EXPECT_EQ(e.lotteryTickets, 0);
        if (c.winner == 5) {
            // The prizes in these tests fit 3,000,000 plus 11,000 for each ticket sold: 3,110,000
            // for ten, added to the 1,000 already in the bank.
            EXPECT_EQ(galaxy.lotteryPrize, 3'110'000);
            EXPECT_EQ(empires[5].bank.Value(), 3'111'000);
        }
    }
}

TEST(Lottery, AFullBankPaysInCashAndFullCoffersLoseThePrize)
{
    EmpireTable empires = WithScores({{1, 0}});
    Empire& e = empires[1];
    e.lotteryTickets = 1;
    e.bank = Money::kLimit;
    e.money = 500;
    GalaxyRecord galaxy;
    galaxy.lotteryTicketsSold = 1;
    PayLottery(galaxy, empires, 0);
    // With the bank at its limit the whole prize of 3,011,000 goes to the 500 in cash.
    EXPECT_EQ(e.money.Value(), 3'011'500);
    EXPECT_EQ(e.bank.Value(), Money::kLimit);

    // The first payout cleared both ticket counts, so they are set again for a second one.
    e.lotteryTickets = 1;
    e.money = Money::kLimit;
    galaxy.lotteryTicketsSold = 1;
    PayLottery(galaxy, empires, 0);
    // The winner is still recorded, though neither balance may go past the limit.
    EXPECT_EQ(galaxy.lotteryWinner, 1);
    EXPECT_EQ(e.money.Value(), Money::kLimit);
    EXPECT_EQ(e.bank.Value(), Money::kLimit);
}

TEST(Lottery, TheDrawIsAmongTheTicketsSold)
{
    GalaxyRecord galaxy;
    galaxy.lotteryWinner = 4;
    galaxy.lotteryTicketsSold = -3;
    EXPECT_EQ(DrawWinningTicket(galaxy), -1);
    EXPECT_EQ(galaxy.lotteryTicketsSold, 0);
    EXPECT_EQ(galaxy.lotteryWinner, -1) << "yesterday's winner is not today's";
    // No ticket sold draws nothing; one ticket sold is always ticket 0.
    const std::pair<std::int32_t, std::int32_t> draws[] = {{0, -1}, {1, 0}};
    for (auto [sold, ticket] : draws) {
        galaxy.lotteryTicketsSold = sold;
        EXPECT_EQ(DrawWinningTicket(galaxy), ticket) << sold << " sold";
    }
    galaxy.lotteryTicketsSold = 7;
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
        SeedRandom(seed);
        const std::int32_t ticket = DrawWinningTicket(galaxy);
        EXPECT_GE(ticket, 0);
        EXPECT_LT(ticket, 7);
    }
}

using Masters = test::MaintenanceGame;

// Slot 1 has the score, slot 2 the planets, slot 4 the net worth.
void MasterEmpires(GalaxyRecord&, EmpireTable& empires)
{
    test::Settle(empires, 1, "Sun King").score = 100'000;
    // With the 26 other planets of a fresh empire this makes 626. Slot 4 has 618 and does not
    // reach that bar, so it does not spoil the title.
    test::Settle(empires, 2, "Land Baron").Planets('F').count = 600;
    Empire& weapons = test::Settle(empires, 4, "Iron Fist");
    weapons.soldiers = 90'000;
    weapons.Planets('O').count = 600;
    Empire& ally = test::Settle(empires, 6, "Little Ally");
    // The low byte holds the days left, the bits from 8 the kind of treaty, and the bits from 18
    // and 25 the two shares of 20%. Each side keeps its own copy under the other's slot, so both
    // have to be set alike.
    weapons.treaties[6] = (20u << 25) | (20u << 18) | (3u << 8) | 9;  // minor alliance, 9 days
    ally.treaties[4] = (20u << 25) | (20u << 18) | (3u << 8) | 9;
    weapons.treaties[1] = 0x0105;  // a neutrality treaty lends nothing
}

TEST_F(Masters, TheDaysMastersAreRewardedAndInTheNews)
{
    Edit(MasterEmpires);
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    const std::string news = TodaysItems();
    EXPECT_NE(news.find("Sun King has been chosen today's Solar Master, and has received a 100,000 credit bonus!"),
              std::string::npos) << news;
    EXPECT_NE(news.find("Land Baron has been chosen today's Planet Master!"), std::string::npos);
    EXPECT_NE(news.find("Iron Fist has been chosen the new Weapons Master, and lost some defense pacts!"),
              std::string::npos);
    // Read from the raw file, since TodaysItems() drops the colour codes.
    EXPECT_NE(game.Read("NEWS/NEWS0.MSG").find("^\\0FSun King"), std::string::npos) << "the name in white";

    // Reads the files afresh, so the checks below see what was saved and not what was left in
    // memory.
    Reload();
    const GalaxyRecord& galaxy = Galaxy();
    EXPECT_EQ(MastersOf(galaxy), (DayMasters{1, 2, 4}));
    EXPECT_EQ(galaxy.coordinatorFund, 9'900);
    const auto& empires = Empires();
    EXPECT_EQ(empires[1].masterPoints, 5);
    EXPECT_EQ(empires[2].masterPoints, 1);
    EXPECT_EQ(empires[4].masterPoints, 1);
    // A fresh record gives the starting money, so the check does not depend on its amount.
    Empire fresh;
    fresh.Reset(1);
    EXPECT_EQ(empires[1].money.Value(), fresh.money.Value() + 100'000);
    // Neutrality on both sides for the days the master had left (one day
    // fewer after the day's upkeep), the other treaty untouched.
    EXPECT_EQ(empires[4].treaties[6], 0x0108u);
    EXPECT_EQ(empires[6].treaties[4], 0x0108u);
    EXPECT_EQ(empires[4].treaties[1], 0x0104u);
}

TEST_F(Masters, AWeaponsMasterOfExactly500PlanetsKeepsItsPacts)
{
    Edit([](GalaxyRecord& galaxy, EmpireTable& empires) {
        MasterEmpires(galaxy, empires);
        // Pacts are lost only above 500 planets; the 618 of the test before are enough, 500 are
        // not.
        empires[4].Planets('O').count = 482;  // 18 other planets of a fresh record: 500
    });
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    EXPECT_NE(TodaysItems().find("Iron Fist has been chosen the new Weapons Master!"), std::string::npos);
    Reload();
    ASSERT_EQ(Galaxy().weaponsMaster, 4);
    // Still the minor alliance with 20% of soldiers and cruisers, one day
    // fewer after the day's upkeep.
    const std::uint32_t kept = (20u << 25) | (20u << 18) | (3u << 8) | 8;
    EXPECT_EQ(Empires()[4].treaties[6], kept);
    EXPECT_EQ(Empires()[6].treaties[4], kept);
}

TEST_F(Masters, YesterdaysMastersAreChosenAgain)
{
    Edit([](GalaxyRecord& galaxy, EmpireTable& empires) {
        MasterEmpires(galaxy, empires);
        // The titles already belong to the empires about to win them, which changes the wording of
        // the news.
        galaxy.solarMaster = 1;
        galaxy.planetMaster = 2;
        galaxy.weaponsMaster = 4;
        // A fund below zero pays a bonus of 0 and is brought back to 0.
        galaxy.coordinatorFund = -50;
    });
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    const std::string news = TodaysItems();
    EXPECT_NE(news.find("Sun King has been once again chosen today's Solar Master, and has received a 0 credit "
                        "bonus!"),
              std::string::npos) << news;
    EXPECT_NE(news.find("Land Baron is still the Planet Master!"), std::string::npos);
    EXPECT_EQ(news.find("Weapons Master"), std::string::npos) << "an old Weapons Master is not news";
    Reload();
    EXPECT_EQ(Galaxy().coordinatorFund, 0);
    EXPECT_EQ(Empires()[4].treaties[6], 0x0108u) << "the pacts are turned all the same";
    // Keeping the title earns the point again, even with nothing in the news.
    EXPECT_EQ(Empires()[4].masterPoints, 1);
}

// The masters handed in directly: a master in slot 0 is a master, none
// is no news. A Weapons Master of 501 planets turns the pacts that lend
// forces, with slot 0 and slot 24 alike, and leaves neutrality and empty
// words alone.
TEST_F(Masters, TheFirstAndLastSlotsCountAndNoMasterIsNoNews)
{
    constexpr std::uint32_t kPact = (20u << 25) | (20u << 18) | (3u << 8) | 9;  // minor alliance, 9 days
    constexpr std::uint32_t kNeutral = 0x0105;
    struct Case {
        int master;
        int ally;
    };
    for (const Case c : {Case{0, 24}, Case{3, 0}}) {
        SCOPED_TRACE(c.master);
        ClearTodaysNews();
        EmpireTable empires;
        empires[static_cast<std::size_t>(c.master)] = Bare(c.master, 501, 0);
        empires[static_cast<std::size_t>(c.ally)] = Bare(c.ally, 1, 0);
        Empire& master = empires[static_cast<std::size_t>(c.master)];
        master.SetName("Lord");
        master.treaties[static_cast<std::size_t>(c.ally)] = kPact;
        empires[static_cast<std::size_t>(c.ally)].treaties[static_cast<std::size_t>(c.master)] = kPact;
        master.treaties[1] = kNeutral;
        GalaxyRecord galaxy;
        galaxy.coordinatorFund = -1;  // a negative fund pays no bonus
        AwardMasters(galaxy, empires, DayMasters{c.master, c.master, c.master}, DayMasters{-1, -1, -1});
        EXPECT_EQ(TodaysItems(), "Lord has been chosen today's Solar Master, and has received a 0 credit bonus!\n"
                                 "Lord has been chosen today's Planet Master!\n"
                                 "Lord has been chosen the new Weapons Master, and lost some defense pacts!\n");
        EXPECT_EQ(galaxy.coordinatorFund, 0);
        EXPECT_EQ(master.masterPoints, 5 + 1 + 1);
        EXPECT_EQ(master.treaties[static_cast<std::size_t>(c.ally)], 0x0109u);
        EXPECT_EQ(empires[static_cast<std::size_t>(c.ally)].treaties[static_cast<std::size_t>(c.master)], 0x0109u);
        EXPECT_EQ(master.treaties[1], kNeutral);
        EXPECT_EQ(master.treaties[2], 0u);
    }

    ClearTodaysNews();
    EmpireTable empires;
    empires[0] = Bare(0, 501, 0);
    GalaxyRecord galaxy;
    // Yesterday's masters were in slot 0; today there are none.
    AwardMasters(galaxy, empires, DayMasters{-1, -1, -1}, DayMasters{0, 0, 0});
    EXPECT_EQ(TodaysItems(), "");
    EXPECT_EQ(empires[0].masterPoints, 0);
}

// The bonus is ten times the fund, in light cyan; the fund then loses a
// hundredth of itself: 250 pays 2,500 and keeps 248.
TEST_F(Masters, TheSolarBonusIsTenTimesTheFundInLightCyan)
{
    ClearTodaysNews();
    EmpireTable empires;
    empires[2] = Bare(2, 0, 0);
    GalaxyRecord galaxy;
    galaxy.coordinatorFund = 250;
    AwardMasters(galaxy, empires, DayMasters{2, -1, -1}, DayMasters{-1, -1, -1});
    EXPECT_NE(game.Read("NEWS/NEWS0.MSG").find("^\\0B2500"), std::string::npos) << game.Read("NEWS/NEWS0.MSG");
    EXPECT_EQ(empires[2].money.Value(), 2'500);
    EXPECT_EQ(galaxy.coordinatorFund, 248);
}

} // namespace
} // namespace qel
