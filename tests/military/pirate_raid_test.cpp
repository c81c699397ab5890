// Raiding the pirate teams and spying on them.
#include <string>

#include "messages/news_stream.h"
#include "military/pirate_creation.h"
#include "military/pirate_raid.h"
#include "military/pirate_roster.h"
#include "military/pirate_spy.h"
#include "military_fixture.h"
#include "screens/screens_fixture.h"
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
        // Just below 500 times the net worth: 2 x 49,999 / 100 = 999.
        {49'999, 100, 999},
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

// D = 3, + 3 under protection (year below 0), + 2 for a score above
// 100,000, + 2 for more than 500 planets, + 4 for a net worth above
// 100,000; - 1 for each of W above 3, above 6 and above 9. With all four
// the raider's D is 14 before W.
TEST_F(PirateRaidTest, TheLootDivisorsBoundaries)
{
    struct Case {
        const char* what;
        std::int16_t year;
        std::int32_t score, planets, netWorth;  // netWorth 0: as it comes
        int w, divisor;
    };
    const Case cases[] = {
        {"score 100,000", 5, 100'000, 10, 0, 1, 3},
        {"score 100,001", 5, 100'001, 10, 0, 1, 5},
        {"500 planets", 5, 0, 500, 0, 1, 3},
        {"501 planets", 5, 0, 501, 0, 1, 5},
        {"worth 100,000", 5, 0, 10, 100'000, 1, 3},
        {"worth 100,001", 5, 0, 10, 100'001, 1, 7},
        {"all, W 3", -1, 100'001, 501, 100'001, 3, 14},
        {"all, W 4", -1, 100'001, 501, 100'001, 4, 13},
        {"all, W 6", -1, 100'001, 501, 100'001, 6, 13},
        {"all, W 7", -1, 100'001, 501, 100'001, 7, 12},
        {"all, W 9", -1, 100'001, 501, 100'001, 9, 12},
        {"all, W 10", -1, 100'001, 501, 100'001, 10, 11},
    };
    for (const Case& c : cases) {
        Empire& a = Add(0, "Alpha");  // 10 Food planets
        a.year = c.year;
        a.score = c.score;
        a.Planets(kPetroleum).count = c.planets - 10;
        ASSERT_EQ(a.TotalPlanets(), c.planets) << c.what;
        if (c.netWorth != 0) {
            a.soldiers = 0;
            a.soldiers = c.netWorth - a.NetWorth();
            ASSERT_EQ(a.NetWorth(), c.netWorth) << c.what;
        }
        ASSERT_LE(a.NetWorth(), c.netWorth == 0 ? 100'000 : c.netWorth) << c.what;
        EXPECT_EQ(LootDivisor(a, c.w), c.divisor) << c.what;
    }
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

// Another node's attack takes every soldier, fighter and cruiser while the
// raider answers: nothing is left to send, so there is no raid and no
// credit is spent.
TEST_F(PirateRaidTest, NothingLeftAfterTheAnswersIsNoRaid)
{
    At(0).fighters = 50;
    At(0).heavyCruisers = 5;
    bool struck = false;
    SetKeyWaitHooks([] {}, [&] {
        if (!struck && caller.Screen().find("Cruisers:") != std::string::npos) {
            struck = true;
            At(0).soldiers = At(0).fighters = At(0).heavyCruisers = 0;
        }
    });
    const std::string shown = Raid("1\r\r\r\r", false);
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(struck) << shown;
    EXPECT_EQ(shown.find("\\"), std::string::npos) << shown;
    EXPECT_EQ(At(0).money.Value(), 5'000);
}

// A grudge at the greatest a record holds stays there.
TEST_F(PirateRaidTest, AGrudgeAtItsGreatestStaysThere)
{
    Pirate(1).grudge[0] = INT16_MAX - 1;
    (void)Raid("1\r\r0\r0\r");
    EXPECT_EQ(Pirate(1).grudge[0], INT16_MAX);
    (void)Raid("1\r\r0\r0\r");
    EXPECT_EQ(Pirate(1).grudge[0], INT16_MAX);
}

// Another node's attack takes every credit while the raider answers: the
// raid is fought and spends nothing.
TEST_F(PirateRaidTest, NoCreditLeftAfterTheAnswersIsNoneSpent)
{
    bool struck = false;
    SetKeyWaitHooks([] {}, [&] {
        if (!struck && caller.Screen().find("Soldiers:") != std::string::npos) {
            struck = true;
            At(0).money = 0;
        }
    });
    const std::string shown = Raid("1\r\r0\r0\r");
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(struck) << shown;
    EXPECT_NE(shown.find("you humiliated the Arcadian Gangs"), std::string::npos) << shown;
    EXPECT_EQ(At(0).money.Value(), 0);

    // A raider in debt has no credit to spend either.
    NamePirateTeams(0, 0, 2, 2);
    At(0).money = -500;
    (void)Raid("1\r\r0\r0\r");
    EXPECT_EQ(At(0).money.Value(), -500);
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
        std::int32_t fighters = 0;  // the team's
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
        // Nothing left against one soldier: -1 (T has) -1 (T has more) -1
        // (twice 0 is below 1); 0 < 1: -5.
        {"the team's last soldier", {0, 0, 0, 0, 0, 0}, 1, 0, -8},
        // 3 against 7: -1 +1 -1, and twice 3 is below 7: -1; -5.
        {"twice A's below T's", {3, 0, 0, 3, 0, 0}, 7, 0, -7},
        // 3 against 6: -1 +1 -1, twice 3 is not below 6; -5.
        {"twice A's equal to T's", {3, 0, 0, 3, 0, 0}, 6, 0, -6},
        // 2 soldiers against 1: -1 +1 +1 (A has more), twice 1 is not below
        // 2; 2 against 1: +5.
        {"twice T's equal to A's", {2, 0, 0, 2, 0, 0}, 1, 0, 6},
        // 3 against 1: -1 +1 +1, and twice 1 is below 3: +1; +5.
        {"twice T's below A's", {3, 0, 0, 3, 0, 0}, 1, 0, 7},
        // The weights of the strengths, a kind on each side: +3 for A's
        // kind, -3 for T's, so the comparison alone decides W.
        // A fighter weighs 2: 2 x 1 against 3 soldiers is smaller: -5.
        {"A's fighter against 3 soldiers", {0, 1, 0, 0, 1, 0}, 3, 0, -5},
        // A cruiser weighs 13: 13 x 1 against 14 soldiers is smaller: -5.
        {"A's cruiser against 14 soldiers", {0, 0, 1, 0, 0, 1}, 14, 0, -5},
        // T's fighter weighs 2: 2 soldiers tie with it (+5), 1 does not (-5).
        {"2 soldiers against T's fighter", {2, 0, 0, 2, 0, 0}, 0, 0, 5, 1},
        {"1 soldier against T's fighter", {1, 0, 0, 1, 0, 0}, 0, 0, -5, 1},
        // T's cruiser weighs 13: 13 soldiers tie with it, 12 do not.
        {"13 soldiers against T's cruiser", {13, 0, 0, 13, 0, 0}, 0, 1, 5},
        {"12 soldiers against T's cruiser", {12, 0, 0, 12, 0, 0}, 0, 1, -5},
    };
    for (const Case& c : cases) {
        PirateTeam team;
        team.soldiers = c.soldiers;
        team.heavyCruisers = c.heavyCruisers;
        team.fighters = c.fighters;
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

// W above 0 is a victory, and its verb: above 10 "slaughtered", 9 or 10
// "crushed", 6 to 8 "humiliated", 1 to 5 "defeated". No credits are spent
// (strength 200); the round's first draw is chosen. A kind scores +3 when
// the raider still has some and the team none, +2 when the raider has more
// than twice the team's, +1 when more, 0 when as many, -1 when fewer, -3
// when only the team has some; the strength comparison adds 5 when the
// raider's is not smaller, else -5. The raider holds 100 of each and keeps
// what is not lost, with what is captured (a share D of the team's stocks:
// 3, less 1 for each of W above 3, 6 and 9, at least 2).
TEST_F(PirateRaidTest, TheOutcomeDecidesVictoryAndItsVerb)
{
    struct Case {
        const char* what;
        std::int32_t firstDraw;
        const char* fleet;  // soldiers, fighters and cruisers typed
        std::int32_t teamSoldiers, teamFighters, teamCruisers;
        const char* said;
        std::int32_t soldiers, fighters, cruisers;  // the raider's after it
    };
    const Case cases[] = {
        // One round, no loss (draws 141, 254, 191): fighters +3, cruisers
        // +3, 5: W = 11.
        {"W 11", 1, "0\r10\r1\r", 0, 0, 0, "You lost nothing, and you slaughtered the Arcadian Gangs.", 100, 100, 100},
        // 26 rounds leave 8 soldiers and 47 fighters against 12 fighters:
        // soldiers +3, fighters +2 (47 > 24), 5: W = 10; D = 2 takes 6
        // fighters.
        {"W 10", 1, "10\r50\r0\r", 0, 20, 0,
         "You lost 2 soldiers and 3 fighters, and you crushed the Arcadian Gangs.", 98, 100 - 3 + 6, 100},
        // 26 rounds leave 6 soldiers and 24 fighters against 14 fighters:
        // soldiers +3, fighters +1 (24 is not above 28), 5: W = 9; D = 2
        // takes 7 fighters.
        {"W 9", 2, "10\r30\r0\r", 0, 20, 0,
         "You lost 4 soldiers and 6 fighters, and you crushed the Arcadian Gangs.", 96, 100 - 6 + 7, 100},
        // The same fighters alone: +1, 5: W = 6; D = 2.
        {"W 6", 2, "0\r30\r0\r", 0, 20, 0, "You lost 6 fighters, and you humiliated the Arcadian Gangs.", 100,
         100 - 6 + 7, 100},
        // One cruiser against 10 soldiers, one round (11 / 5 = 2 is above
        // the 1 sent); 9 soldiers are left: soldiers -3, cruisers +3, and
        // 13 against 9 soldiers: W = 5; D = 2 takes 4 soldiers.
        {"W 5", 1, "0\r0\r1\r", 10, 0, 0, "You lost nothing, and you defeated the Arcadian Gangs.", 104, 100, 100},
        // Ten cruisers against 25 soldiers, 20 fighters and 4 cruisers: one
        // round without a hit or a loss (draws 202, 831, 988, 509, 314,
        // 255, 368; 59 / 5 = 11 is above the 10 sent). Soldiers -3,
        // fighters -3, cruisers +2 (10 > 8), 130 against 117: W = 1; D = 3
        // takes 8 soldiers, 6 fighters and a cruiser.
        {"W 1", 1'302, "0\r0\r10\r", 25, 20, 4, "You lost nothing, and you defeated the Arcadian Gangs.", 108, 106,
         101},
        // Against 5 cruisers: cruisers +1 (10 is not above 10), 130 against
        // 130: W = 0, a defeat.
        {"W 0", 1'302, "0\r0\r10\r", 25, 20, 5, "You lost nothing; you were unable to defeat the Arcadian Gangs.", 100,
         100, 100},
        // One of each against 100 of each: all three lose 101 / 80 + 1 = 2
        // in round 1 (draws 44, 73, 46), ending at -1, counted as 0.
        {"the last ones lost", 204, "1\r1\r1\r", 100, 100, 100,
         "You lost 1 soldier, 1 fighter, and 1 heavy cruiser; you were unable to defeat the Arcadian Gangs.", 99, 99,
         99},
    };
    for (const Case& c : cases) {
        NamePirateTeams(0, 0, 2, 2);
        Pirate(1).soldiers = c.teamSoldiers;
        Pirate(1).fighters = c.teamFighters;
        Pirate(1).heavyCruisers = c.teamCruisers;
        Empire& a = At(0);
        a.soldiers = a.fighters = a.heavyCruisers = 100;
        a.money = 5'000;
        SeedRandom(SeedForNextDraw(c.firstDraw));
        const std::string shown = OneLine(Raid(std::string("10\r") + c.fleet));
        EXPECT_NE(shown.find(c.said), std::string::npos) << c.what << "\n" << shown;
        EXPECT_EQ(a.money.Value(), 5'000) << c.what;  // 0 credits asked, none captured
        EXPECT_EQ(a.soldiers, c.soldiers) << c.what;
        EXPECT_EQ(a.fighters, c.fighters) << c.what;
        EXPECT_EQ(a.heavyCruisers, c.cruisers) << c.what;
    }
}

// The outcome's colours: the fight's marks in 13, lost numbers in 11,
// captured ones in 14, the team's name in its own colour (team 1's 10),
// the rest in the normal colour. The row of 26 rounds above, "W 10",
// captures 12 / 2 = 6 fighters and 2 / 2 = 1 general (D = 3 - 1 for W above 3, - 1 above 6, - 1
// above 9, at least 2).
TEST_F(PirateRaidTest, TheOutcomeIsColouredByItsParts)
{
    Pirate(1).fighters = 20;
    Pirate(1).generals = 2;  // 2 / 2: one general, no plural ending
    At(0).fighters = 100;
    SeedRandom(SeedForNextDraw(1));
    test::ColorTrace out;
    caller.Type("10\r10\r50\r0\r");
    EXPECT_TRUE(PirateRaid(At(0), out));
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string& text = out.Text();
    EXPECT_NE(text.find("{3}Specify your attack fleet:\r\n{13}\\/\\/"), std::string::npos) << text;
    EXPECT_NE(text.find("\\/{7}\r\nYou lost {11}2{7} soldiers and {11}3{7} fighters, and you crushed the "
                        "{10}Arcadian Gangs{7}.  You captured {14}6{7} fighters and {14}1{7} general.\r\n"),
              std::string::npos)
        << text;
}

// Team 1 "Arcadian Gangs" (colour 10) at the fleet prompt: "[" and "]" in
// 9, the default in 11, ",MAX=" in 7 and the maximum in 3, then two blanks
// in the normal colour; no ",MAX=" when the two agree.
TEST_F(PirateRaidTest, TheFleetPromptColoursItsDefaultAndMaximum)
{
    SetCallerAnsi(true);
    caller.Type("\r\r");
    EXPECT_EQ(AskFleetNumber("Credits", 500, 5'000), 500);
    EXPECT_EQ(AskFleetNumber("Soldiers", 100, 100), 100);
    const std::string shown = test::ColorMarks(caller.TakeSent());
    EXPECT_EQ(shown.find("Credits:  {9}[{11}500{7},MAX={3}5000{9}]{7}  "), 0u) << shown;
    EXPECT_NE(shown.find("Soldiers:  {9}[{11}100{9}]{7}  "), std::string::npos) << shown;
}

// The news of a raid: the raider's name in 15, the team's in 12, the rest
// in the normal colour (stored as the attribute's two hex digits).
TEST_F(PirateRaidTest, TheRaidsNewsColoursBothNames)
{
    SetResources("News.PirateRaids Yes\n");
    (void)Raid("1\r\r0\r0\r");
    Pirate(2).soldiers = 10'000;
    (void)Raid("2\r\r0\r0\r");
    const std::string news = game.Read("NEWS/NEWS0.MSG");
    EXPECT_NE(news.find("^\\0FAlpha^\\07 raided ^\\0CArcadian Gangs^\\07."), std::string::npos) << news;
    EXPECT_NE(news.find("^\\0FAlpha^\\07 attempted to raid ^\\0CExtraterrestrial Looters^\\07, but failed."),
              std::string::npos)
        << news;
}

// A victory offers the screen "RaidWar" on rnd(13) = 0, before and after
// the loot. 100 soldiers alone win in one round (seven draws); the two
// chances are the eighth and ninth draws: 0 and 12 after the first draw
// 16, 7 and 12 after 2. A shown screen takes a key and its pause another.
TEST_F(PirateRaidTest, TheRaidWarScreenComesOnOneInThirteen)
{
    std::filesystem::create_directory("Screens");
    game.Write("Screens/RaidWar.TXT", "RAID SCREEN\n");
    struct Case {
        std::int32_t firstDraw;
        int shown;
    };
    const Case cases[] = {{16, 1}, {2, 0}};
    for (const Case& c : cases) {
        NamePirateTeams(0, 0, 2, 2);
        SeedRandom(SeedForNextDraw(c.firstDraw));
        const std::string shown = Raid(std::string("1\r\r0\r0\r") + (c.shown == 1 ? "x " : ""));
        int times = 0;
        for (std::size_t at = shown.find("RAID SCREEN"); at != std::string::npos;
             at = shown.find("RAID SCREEN", at + 1))
            ++times;
        EXPECT_EQ(times, c.shown) << c.firstDraw << "\n" << shown;
        EXPECT_NE(shown.find("you humiliated the Arcadian Gangs"), std::string::npos) << shown;
    }
}

// One round of a fight, or the few rounds until it stops, with the round's
// first draw chosen (rnd(1100) is it mod 1100) and the draws after it as
// they follow. Each round draws, in order, the team's soldier, cruiser,
// fighter and station hits (rnd(1100), rnd(1300), rnd(1200), rnd(1200),
// each a hit when below the strength P) and the fleet's soldier, cruiser and
// fighter losses (rnd(500) each, a loss when below 80). A hit takes pool /
// 80 + 1 (the stations' own count / 80 + 1), never below 0; a loss takes
// the same pool share from the fleet, which may go below 0 here.
struct RaidTeamStocks {
    std::int32_t soldiers, heavyCruisers, fighters, defenseStations;
};
struct FightCase {
    const char* what;
    std::int32_t firstDraw;
    int strength;
    std::int32_t soldiers0, fighters0, cruisers0;  // sent
    RaidTeamStocks team;
    std::int32_t soldiers, fighters, cruisers;  // still fighting at the end
    RaidTeamStocks after;
    int rounds;
};

void ExpectFight(const FightCase& c)
{
    SeedRandom(SeedForNextDraw(c.firstDraw));
    PirateTeam team;
    team.soldiers = c.team.soldiers;
    team.heavyCruisers = c.team.heavyCruisers;
    team.fighters = c.team.fighters;
    team.defenseStations = c.team.defenseStations;
    RaidFleet fleet{c.soldiers0, c.fighters0, c.cruisers0, c.soldiers0, c.fighters0, c.cruisers0};
    test::TextSink sink;
    EXPECT_EQ(FightRaid(fleet, team, c.strength, sink), c.rounds) << c.what;
    EXPECT_EQ(fleet.soldiers, c.soldiers) << c.what;
    EXPECT_EQ(fleet.fighters, c.fighters) << c.what;
    EXPECT_EQ(fleet.cruisers, c.cruisers) << c.what;
    EXPECT_EQ(team.soldiers, c.after.soldiers) << c.what;
    EXPECT_EQ(team.heavyCruisers, c.after.heavyCruisers) << c.what;
    EXPECT_EQ(team.fighters, c.after.fighters) << c.what;
    EXPECT_EQ(team.defenseStations, c.after.defenseStations) << c.what;
}

// First draw 1,302: the team's draws are rnd(1100) = 202, rnd(1300) = 831,
// rnd(1200) = 988 and rnd(1200) = 509, the fleet's 314, 255 and 368 (no
// loss). 1,000 of each are sent against 5,400 soldiers, 5,480 cruisers,
// 5,560 fighters and 6,400 stations: the pools are 6,400, 6,480 and 6,560,
// so a hit takes 6,400 / 80 + 1 = 81 soldiers, 6,480 / 80 + 1 = 82
// cruisers, 6,560 / 80 + 1 = 83 fighters and 6,400 / 80 + 1 = 81 stations.
// One round only: (6,400 + 6,480 + 6,560) / 5 = 3,888 is above the 3,000
// still fighting. A draw equal to P misses, one below it hits.
TEST(RaidRoundByHand, EachOfTheTeamsHitsNeedsItsDrawBelowTheStrength)
{
    const RaidTeamStocks team{5'400, 5'480, 5'560, 6'400};
    const FightCase cases[] = {
        {"202, no hit", 1'302, 202, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'400, 5'480, 5'560, 6'400}, 1},
        {"203, soldiers", 1'302, 203, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'319, 5'480, 5'560, 6'400}, 1},
        {"509, soldiers", 1'302, 509, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'319, 5'480, 5'560, 6'400}, 1},
        {"510, +stations", 1'302, 510, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'319, 5'480, 5'560, 6'319}, 1},
        {"831, as 510", 1'302, 831, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'319, 5'480, 5'560, 6'319}, 1},
        {"832, +cruisers", 1'302, 832, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'319, 5'398, 5'560, 6'319}, 1},
        {"988, as 832", 1'302, 988, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'319, 5'398, 5'560, 6'319}, 1},
        {"989, all four", 1'302, 989, 1'000, 1'000, 1'000, team, 1'000, 1'000, 1'000, {5'319, 5'398, 5'477, 6'319}, 1},
    };
    for (const FightCase& c : cases)
        ExpectFight(c);
}

// At strength 200 the team's draws of these rounds are all 200 or more (no
// hit); the fleet's three draws are given in each row. The pools are again
// 6,400 soldiers, 6,480 cruisers and 6,560 fighters (losses 81, 82 and 83),
// and (6,400 + 6,480 + 6,560) / 5 = 3,888 is above what is sent: one round.
// A kind that was not sent loses nothing, even when its draw is below 80.
TEST(RaidRoundByHand, EachOfTheFleetsLossesNeedsItsDrawBelow80)
{
    const RaidTeamStocks full{5'400, 5'480, 5'560, 0};
    const FightCase cases[] = {
        // 80, 189, 214: no loss.
        {"soldiers' draw 80", 13'756, 200, 1'000, 1'000, 1'000, full, 1'000, 1'000, 1'000, full, 1},
        // 79, 32, 25: the one soldier sent loses 81; no cruiser was sent;
        // the fighters lose 83.
        {"soldiers' draw 79", 17'299, 200, 1, 1'000, 0, {6'399, 6'480, 5'560, 0}, -80, 917, 0,
         {6'399, 6'480, 5'560, 0}, 1},
        // 399, 80, 449: no loss.
        {"cruisers' draw 80", 12'055, 200, 1'000, 1'000, 1'000, full, 1'000, 1'000, 1'000, full, 1},
        // 258, 79, 40: the one cruiser sent loses 82; no fighter was sent.
        {"cruisers' draw 79", 14'206, 200, 1'000, 0, 1, {5'400, 6'479, 6'560, 0}, 1'000, 0, -81,
         {5'400, 6'479, 6'560, 0}, 1},
        // 154, 275, 80: no loss.
        {"fighters' draw 80", 58'618, 200, 1'000, 1'000, 1'000, full, 1'000, 1'000, 1'000, full, 1},
        // 77, 294, 79: no soldier was sent; the one fighter sent loses 83.
        {"fighters' draw 79", 4'841, 200, 0, 1, 1'000, {6'400, 5'480, 6'559, 0}, 0, -82, 1'000,
         {6'400, 5'480, 6'559, 0}, 1},
    };
    for (const FightCase& c : cases)
        ExpectFight(c);
}

// Another round needs a kind still above half of what was sent, and the
// team still holding soldiers, cruisers or fighters (stations do not
// count). At strength 200:
// - two of one kind against two: the pool of 4 makes every hit and loss 1;
//   the kind's loss draw in round 1 (57, 58, 24) leaves 1, exactly half of
//   2, and the fight stops (the team's 4 / 5 = 0 is no reason to);
// - a hundred of one kind against the team's last one of it: round 1 misses
//   it (draws 328, 1,079 and 1,167) and takes no loss (336, 131, 191), so
//   that the kind holds and the one left fights on; round 2 hits it (103,
//   22, 14), the pool of 101 taking 101 / 80 + 1 = 2 of the one, and the
//   team has nothing left. The soldiers' round also takes the one station
//   (rnd(1200) = 103 in round 1: 1 / 80 + 1 = 1); the cruisers lose 2 in
//   round 2 (rnd(500) = 26).
TEST(RaidRoundByHand, TheFightGoesOnWhileAKindHoldsAboveHalfAndTheTeamFights)
{
    const FightCase cases[] = {
        {"soldiers at half", 9, 200, 2, 0, 0, {2, 0, 0, 0}, 1, 0, 0, {1, 0, 0, 0}, 1},
        {"cruisers at half", 5, 200, 0, 0, 2, {0, 2, 0, 0}, 0, 0, 1, {0, 2, 0, 0}, 1},
        {"fighters at half", 6, 200, 0, 2, 0, {0, 0, 2, 0}, 0, 1, 0, {0, 0, 1, 0}, 1},
        {"the last soldier", 328, 200, 100, 0, 0, {1, 0, 0, 1}, 100, 0, 0, {0, 0, 0, 0}, 2},
        {"the last cruiser", 14, 200, 0, 0, 100, {0, 1, 0, 0}, 0, 0, 98, {0, 0, 0, 0}, 2},
        {"the last fighter", 1, 200, 0, 100, 0, {0, 0, 1, 0}, 0, 100, 0, {0, 0, 0, 0}, 2},
    };
    for (const FightCase& c : cases)
        ExpectFight(c);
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
