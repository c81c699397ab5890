// Raiding the pirate teams and spying on them.
#include <string>

#include "messages/news_stream.h"
#include "military/pirate_creation.h"
#include "military/pirate_raid.h"
#include "military/pirate_roster.h"
#include "military/pirate_spy.h"
#include "military_fixture.h"
#include "terminal/key_input.h"

namespace qel {
namespace {

using test::At;
using test::OneLine;

class PirateRaidTest : public test::MilitaryTest {
protected:
    PirateRaidTest()
    {
        NamePirateTeams(0, 0, 2, 2);  // team 1 "Arcadian Gangs"
        Empire& a = At(0);
        a.money = 5'000;
        a.soldiers = 100;
    }
    std::string Raid(std::string_view keys, bool raided = true)
    {
        return Run(keys, [&] { EXPECT_EQ(PirateRaid(At(0), Caller()), raided); });
    }
    std::string News() const { return test::PlainReport(game.Read("NEWS/NEWS0.MSG")); }
};

TEST(RaidStrength, StaysWithin200And1000)
{
    struct Case {
        std::int64_t credits, netWorth;
        int strength;
    };
    const Case cases[] = {
        {0, 0, 200},          // nothing spent by an empire worth nothing
        {1, 0, 1000},         {5'000, 100, 200}, {30'000, 100, 600},
        {50'000, 100, 1000},  {50'001, 100, 1000}, {2'000'000'000, 10, 1000},
        {0, -5, 1000},        {3'000'000, 5'000'000, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaidStrength(c.credits, c.netWorth), c.strength) << c.credits << " / " << c.netWorth;
}

TEST_F(PirateRaidTest, TheLootDivisorWeighsTheRaidersSizeAndTheOutcome)
{
    Empire& a = At(0);
    EXPECT_EQ(LootDivisor(a, 1), 3);
    EXPECT_EQ(LootDivisor(a, 10), 2);  // 3 - 3, at least 2
    a.year = -3;
    a.score = 100'001;
    EXPECT_EQ(LootDivisor(a, 4), 7);
    a.Planets(0).count = 501;
    EXPECT_EQ(LootDivisor(a, 4), 9);
}

TEST_F(PirateRaidTest, SoldiersAloneHumiliateATeamWithoutDefenders)
{
    PirateTeam& t = Pirate(1);
    t.planets[0] = 1'000;
    t.planets[1] = 7;
    t.food = 777;
    t.carriers = 30;
    t.credits = 12'345;
    t.defenseStations = 1;  // stations do not keep the fight going
    Random expected(GameRandom().State());
    for (int draw = 0; draw < 7 + 2; ++draw)  // one round, then two chances of the screen
        (void)expected.Draw();
    const std::string shown = Raid("1\r\r0\r0\r");
    EXPECT_EQ(GameRandom().State(), expected.State());
    EXPECT_NE(shown.find("Specify your attack fleet:\nCredits:  [500,MAX=5000]  500\nSoldiers:  [100]  100\n"
                         "Fighters:  [0]  0\nCruisers:  [0]  0\n\\\nYou lost "),
              std::string::npos)
        << shown;
    EXPECT_NE(OneLine(shown).find(", and you humiliated the Arcadian Gangs.  You captured 103 planets, 777 "
                                  "megatons of food, 15 carriers, and 12,345 credits. "),
              std::string::npos)
        << shown;
    const Empire& a = At(0);
    EXPECT_EQ(a.money.Value(), 5'000 - 500 + 12'345);
    EXPECT_EQ(a.Count(0), 100);
    EXPECT_EQ(a.Count(1), 3);
    EXPECT_EQ(a.food, 777);
    EXPECT_EQ(a.carriers, 15);
    EXPECT_EQ(a.attacksToday, 0);
    EXPECT_EQ(t.planets[0], 900);
    EXPECT_EQ(t.planets[1], 4);
    EXPECT_EQ(t.food, 0);
    EXPECT_EQ(t.credits, 0);
    EXPECT_EQ(t.carriers, 15);
    EXPECT_EQ(t.grudge[0], 1);
    EXPECT_EQ(News().find("raided"), std::string::npos);  // "News.PirateRaids" is off
}

TEST_F(PirateRaidTest, AFailedRaidStillSpendsTheCreditsAndMayMakeTheNews)
{
    SetResources("News.PirateRaids Yes\n");
    Pirate(1).soldiers = 10'000;
    Pirate(1).heavyCruisers = 500;
    const std::string shown = Raid("1\r10\r0\r0\r");
    EXPECT_NE(shown.find("; you were unable to defeat the Arcadian Gangs.\n"), std::string::npos) << shown;
    EXPECT_EQ(At(0).money.Value(), 4'500);
    EXPECT_EQ(Pirate(1).grudge[0], 0);
    EXPECT_NE(News().find("Alpha attempted to raid Arcadian Gangs, but failed."), std::string::npos) << News();
}

// While the raider answers, another node's attack takes credits (and
// soldiers): the raid spends only the credits left, never going below
// nothing.
TEST_F(PirateRaidTest, TheRaidSpendsAndSendsWhatIsLeftAfterTheAnswers)
{
    Pirate(1).soldiers = 10'000;
    Pirate(1).heavyCruisers = 500;
    bool struck = false;
    SetKeyWaitHooks([] {}, [&] {
        if (!struck && caller.Screen().find("Soldiers:") != std::string::npos) {
            struck = true;
            At(0).money = 1'000;
            At(0).soldiers = 40;
        }
    });
    const std::string shown = Raid("15000\r\r0\r0\r");
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(struck) << shown;
    EXPECT_NE(shown.find("Credits:  [500,MAX=5000]  5000\nSoldiers:  [100]  100\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("; you were unable to defeat the Arcadian Gangs.\n"), std::string::npos) << shown;
    EXPECT_EQ(At(0).money.Value(), 0);
}

TEST_F(PirateRaidTest, AWonRaidMakesTheNewsWhenAsked)
{
    SetResources("News.PirateRaids Yes\n");
    (void)Raid("2\r\r0\r0\r");
    EXPECT_NE(News().find("Alpha raided Extraterrestrial Looters."), std::string::npos) << News();
}

TEST_F(PirateRaidTest, NoFleetOrNoTeamIsNoRaid)
{
    EXPECT_EQ(Raid("1\r0\r0\r0\r", false).find("\\"), std::string::npos);
    EXPECT_EQ(At(0).money.Value(), 5'000);
    EXPECT_NE(Raid("\x1b", false).find("Which one?  Quit"), std::string::npos);
    for (PirateTeam& team : PirateTeams())
        team.SetName("");
    EXPECT_EQ(Raid("", false), "No pirate teams have been created.\n");
}

TEST_F(PirateRaidTest, AHopelessStandOffEndsAfter26Rounds)
{
    PirateTeam& t = Pirate(9);
    t.soldiers = 1'000'000;
    RaidFleet fleet{1'000'000, 0, 0, 1'000'000, 0, 0};
    test::TextSink sink;
    EXPECT_EQ(FightRaid(fleet, t, 200, sink), kMaxRaidRounds);
    std::string marks;
    for (int r = 0; r < 13; ++r)
        marks += "\\/";
    EXPECT_EQ(sink.text, marks + "\r\n");
}

TEST_F(PirateRaidTest, TheSpyReportShowsEachTeamsPlanetsAndNetWorth)
{
    Pirate(2).planets[4] = 12;
    Pirate(2).soldiers = 3;
    const std::string shown = Run("", [] { SpyOnPirates(); });
    for (const char* line : {"[Spy Report on Pirate Teams]", "\n    Team                         Planets  Net Worth\n",
                             "\n<2> Extraterrestrial Looters          12        123\n",
                             "\n<3> Infinite Raiders                   0          0\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    EXPECT_NE(shown.find("<9> Empire Rogues"), std::string::npos) << shown;
}

// The strength comparison: A's 2 x fighters + soldiers + 13 x cruisers
// against the team's; a tie counts for the raider (+5).
TEST(RaidOutcomeByHand, ATieOfStrengthGoesToTheRaider)
{
    struct Case {
        const char* what;
        RaidFleet fleet;  // as sent, then still fighting
        std::int32_t soldiers, heavyCruisers;  // the team's, after the fight
        int w;
    };
    const Case cases[] = {
        // Soldiers 10 against 10: -1 (T has soldiers) +1 (A has) = 0; the
        // strengths 10 and 10 tie: +5.
        {"10 soldiers each", {10, 0, 0, 10, 0, 0}, 10, 0, 5},
        // 10 against 11: -1 +1 -1 (T has more) = -1; 10 < 11: -5.
        {"one soldier short", {10, 0, 0, 10, 0, 0}, 11, 0, -6},
        // One cruiser against 13 soldiers. Soldiers 0 against 13: -1 (T has)
        // -1 (T has more) -1 (twice A's 0 is below 13) = -3. Cruisers 1
        // against 0: +1 (A has) +1 (A has more) +1 (twice T's 0 is below 1)
        // = +3. Strengths 13 x 1 = 13 and 13 tie: +5.
        {"a cruiser weighs 13 soldiers", {0, 0, 1, 0, 0, 1}, 13, 0, 5},
    };
    for (const Case& c : cases) {
        PirateTeam team;
        team.soldiers = c.soldiers;
        team.heavyCruisers = c.heavyCruisers;
        EXPECT_EQ(RaidOutcome(c.fleet, team), c.w) << c.what;
    }
}

// Another round is fought while (PS + PC + PF) / 5 <= s + k + f. With 100
// soldiers sent and no fighters or cruisers, PS = 100 + the team's soldiers.
// Seed 1 makes, in round 1, the raider's loss draw rnd(500) = 254 (no loss,
// s stays 100) and the team's hit draw rnd(1100) = 278 (no hit at strength
// 200); in round 2 the loss draw is 33 < 80: s = 100 - (PS / 80 + 1) = 93.
TEST(RaidRoundsByHand, AnotherRoundIsFoughtWhileTheFleetStandsAtAFifthOfThePools)
{
    struct Case {
        std::int32_t teamSoldiers;
        int rounds;
    };
    const Case cases[] = {
        {400, 2},  // 500 / 5 = 100 <= 100: a second round, after which 100 > 93
        {405, 1},  // 505 / 5 = 101 > 100: one round only
    };
    for (const Case& c : cases) {
        SeedRandom(1);
        PirateTeam team;
        team.teamNumber = 1;
        team.soldiers = c.teamSoldiers;
        RaidFleet fleet{100, 0, 0, 100, 0, 0};
        test::TextSink sink;
        EXPECT_EQ(FightRaid(fleet, team, 200, sink), c.rounds) << c.teamSoldiers;
        EXPECT_EQ(fleet.soldiers, c.rounds == 2 ? 93 : 100) << c.teamSoldiers;
    }
}

// Loot divisor D = 3, + 3 only while the raider is under protection (year
// below 0); nothing else applies to the fixture's small empire, and W = 1
// takes nothing off.
TEST_F(PirateRaidTest, OnlyAYearBelowZeroProtectsTheLoot)
{
    struct Case {
        std::int16_t year;
        int divisor;
    };
    const Case cases[] = {{-1, 6}, {0, 3}, {1, 3}};
    for (const Case& c : cases) {
        At(0).year = c.year;
        EXPECT_EQ(LootDivisor(At(0), 1), c.divisor) << c.year;
    }
}

} // namespace
} // namespace qel
