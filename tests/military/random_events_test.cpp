// The year's random events, the crowded government planets and the arms
// traders, with fixed seeds whose draws are noted beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "config/resource.h"
#include "military/event_year.h"
#include "military/random_events_fixture.h"
#include "military/random_events.h"
#include "military/pirate_team.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/caller.h"
#include "terminal/random.h"
#include "terminal/temp_dir.h"
#include "terminal/test_caller.h"
#include "terminal/output_stream.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::Draw;
using test::RandomEventsTest;
using test::ScriptedCaller;
using test::SeedForDraws;

// Runs the random events, the crowding of government planets and the arms traders against known
// draws, and compares the empire, the pirate team, the text sent and often the generator's state
// with values worked out by hand. A test sets up the empire and Blackbeard's team 2, seeds the
// generator and then calls one event through an EventYear, or a whole step. Seeding comes after
// the setup because the expected values depend on the position of each draw. The pirate table and
// the galaxy record are shared, and the fixture restores them between tests but not between the
// cases of a loop.
constexpr char kMarker = '\xFE';

// A team weighs its number times its grudge against the empire, and the weights are used up from
// team 1 upwards until d is covered. Settled() sits in slot 4, so W = 3 x 10 + 5 x 2 = 40: d from
// 1 to 30 falls to team 3 and d from 31 to 40 to team 5. d = 0 is covered at once by team 1,
// though its weight is 0.
TEST_F(RandomEventsTest, TheTeamIsChosenByGrudges)
{
    Empire e = Settled();
    Pirate(3).grudge[4] = 10;  // weight 30
    Pirate(5).grudge[4] = 2;   // weight 10
    Pirate(7).grudge[4] = -50; // a negative grudge weighs nothing
    Pirate(8).grudge[3] = 99;  // against another empire
    struct Case {
        std::uint32_t seed;
        int d;  // rnd(1) x 32768 + rnd(41)
        int team;
    };
    const Case cases[] = {{6012, 0, 1}, {6003, 1, 3}, {6029, 30, 3}, {6020, 31, 5}, {6021, 40, 5}};
    for (const Case& c : cases) {
        SeedRandom(c.seed);
        EXPECT_EQ(ChoosePirateTeamFor(e), c.team) << c.d;
    }
    for (int i = 1; i <= kPirateTeams; ++i)
        Pirate(i).grudge.fill(0);
    // With no grudges W is 0, so both draws are rnd(1) and d can only be 0, which gives team 1.
    // The same seed gave d = 30 and team 3 above.
    SeedRandom(6029);
    EXPECT_EQ(ChoosePirateTeamFor(e), 1);
}

// Tries both ends of the 25 grudge slots and totals above 32,768, where the first draw is no
// longer a fixed 0. Team 8 weighs 8 x 4,096 = 32,768, so d = 32,768 still belongs to it, while d =
// 32,770 passes on to team 9.
TEST_F(RandomEventsTest, TheTeamIsChosenForEverySlotAndAcrossSpans)
{
    struct Case {
        const char* name;
        int slot;
        std::vector<std::pair<int, int>> grudges;  // team, grudge against the slot
        std::vector<Draw> draws;  // rnd(W / 32768 + 1), rnd(W mod 32768 + 1)
        int team;
    };
    const Case cases[] = {
        {"slot 0", 0, {{3, 10}}, {{1, 0}, {31, 30}}, 3},
        {"slot 24", 24, {{3, 10}}, {{1, 0}, {31, 30}}, 3},
        // W = 5 + 10: d = 5 is used up by team 1, 6 is not.
        {"team 1 used up", 4, {{1, 5}, {2, 5}}, {{1, 0}, {16, 5}}, 1},
        {"team 1 passed", 4, {{1, 5}, {2, 5}}, {{1, 0}, {16, 6}}, 2},
        {"d = 0", 4, {{1, 5}, {2, 5}}, {{1, 0}, {16, 0}}, 1},
        {"team 9", 4, {{9, 1}}, {{1, 0}, {10, 9}}, 9},
        // W = 8 x 4,096 + 9 = 32,777: rnd(2) x 32,768 + rnd(10).
        {"d = 32,768", 4, {{8, 4096}, {9, 1}}, {{2, 1}, {10, 0}}, 8},
        {"d = 32,770", 4, {{8, 4096}, {9, 1}}, {{2, 1}, {10, 2}}, 9},
        {"d = 9", 4, {{8, 4096}, {9, 1}}, {{2, 0}, {10, 9}}, 8},
    };
    for (const Case& c : cases) {
        // The pirate table outlives a case, and grudges left from the case before would add to W
        // and change the ranges of both draws.
        for (int i = 1; i <= kPirateTeams; ++i)
            Pirate(i).grudge.fill(0);
        for (const auto& [team, grudge] : c.grudges)
            Pirate(team).grudge[static_cast<std::size_t>(c.slot)] = static_cast<std::int16_t>(grudge);
        Empire e = Settled();
        e.empireNumber = static_cast<std::int16_t>(c.slot);
        const std::uint32_t seed = SeedForDraws(c.draws);
        // Makes sure that the seed found really gives the listed draws, so that a wrong team below
        // points to the choice and not to the seed.
        ASSERT_TRUE(test::YieldsDraws(seed, c.draws)) << c.name;
        SeedRandom(seed);
        EXPECT_EQ(ChoosePirateTeamFor(e), c.team) << c.name;
        // The choice has to use exactly two draws, even when the first is rnd(1); one more or less
        // would shift the draws of every event that follows.
        EXPECT_EQ(GameRandom().State(), test::StateAfter(seed, 2)) << c.name;
    }
}

// Each event is run with a seed that makes it happen, once in year 1 and once in year 0, which is
// still protected. The year 1 run proves the seed, so an unchanged empire in year 0 can be put
// down to the protection.
TEST_F(RandomEventsTest, ProtectionSparesSomeEventsOnly)
{
    struct Case {
        const char* name;
        YearEvent event;
        std::uint32_t seed;
        bool spared;  // nothing happens while protected
    };
    const Case cases[] = {
        {"thieves", Thieves, 5000, true},           // rnd(5) 0
        {"general captured", GeneralCaptured, 5012, true},  // rnd(1000) 29
        {"Aunt Edna", AuntEdna, 5029, false},        // rnd(45) 0
        {"high tax", HighTaxRiots, 5002, false},     // rnd(8000) 2259
        {"birthday", Birthday, 5012, false},         // rnd(1000) 29
        {"volunteers", Volunteers, 5072, false},     // rnd(1000) 1
    };
    for (const Case& c : cases) {
        for (int year : {1, 0}) {
            ScriptedCaller caller;
            Empire e = Settled();
            e.year = static_cast<std::int16_t>(year);
            // The riots need a tax rate: at 50 the draw of 2,259 lies below their limit of 2,500.
            // It is set before the copy is taken, so it does not count as a change.
            e.taxRate = 50;
            const Empire before = e;
            EventYear y{e, Pirate(2), Caller()};
            SeedRandom(c.seed);
            c.event(y);
            // Comparing the whole empire lets one check serve events that change quite different
            // fields.
            const bool happened = !(e == before);
            EXPECT_EQ(happened, year == 1 || !c.spared) << c.name << " in year " << year;
        }
    }
}

TEST_F(RandomEventsTest, ThievesTakeCreditsToTheTeam)
{
    ScriptedCaller caller;
    Empire e = Settled();
    EventYear y{e, Pirate(2), Caller()};
    SeedRandom(5000);  // rnd(5) 0, rnd(100) 62, rnd(15) 7
    Thieves(y);
    // The loot is the second draw times 100: 62 x 100 = 6,200. The same sum leaves the empire and
    // reaches the team, whose credits the fixture had reset to 0.
    EXPECT_EQ(e.money.Value(), 1'000'000 - 6200);
    EXPECT_EQ(Pirate(2).credits, 6200);
    EXPECT_EQ(caller.Screen(), std::string(1, kMarker) + " 6200 credits were stolen by Blackbeard!\n");
}

TEST_F(RandomEventsTest, HighTaxRiots)
{
    ScriptedCaller caller;
    Empire e = Settled();
    e.taxRate = 50;
    EventYear y{e, Pirate(2), Caller()};
    // rnd(8000) 2259 < 2500; k = rnd(50) 40; x = 10,000 / 200 x 40; then
    // rnd(3) 1 and rnd(7) 0: insurgency 0 -> 1 -> 2.
    SeedRandom(5002);
    HighTaxRiots(y);
    EXPECT_EQ(e.population, 8000);
    EXPECT_EQ(e.insurgency, 2);
    EXPECT_EQ(caller.Screen(), std::string(1, kMarker) + " 2000 million people were killed in riots due to high tax rates!\n"
                                   + kMarker + " Violence increases in your empire!\n");
    // A rate of 0 never riots.
    Empire calm = Settled();
    calm.taxRate = 0;
    const Empire before = calm;
    EventYear z{calm, Pirate(2), Caller()};
    // The same seed as above, with which a rate of 50 brought riots, so the calm comes from the
    // tax rate and not from the draw.
    SeedRandom(5002);
    HighTaxRiots(z);
    EXPECT_EQ(calm, before);

    // A score of 900 on 27 planets: s = 2,700 / 27 = 100, not above 100, so
    // x is not halved. Seed 174: rnd(8000) 1,351 < 2,500, k = rnd(50) 10;
    // x = 20,000 / 200 x 10 = 1,000 -> 800 -> 728 -> 686.
    Empire scored;
    // Reset() without Settled() leaves the 27 planets that the figures above divide by; a thousand
    // planets would bring the score per planet far below 100.
    scored.Reset(4);
    scored.score = 900;
    scored.population = 20'000;
    scored.taxRate = 50;
    EventYear w{scored, Pirate(2), Caller()};
    SeedRandom(174);
    HighTaxRiots(w);
    EXPECT_EQ(scored.population, 20'000 - 686);
}

TEST_F(RandomEventsTest, BirthdayFood)
{
    ScriptedCaller caller;
    Empire e = Settled();
    // A year well inside the protection: the birthday food comes all the same, and its amount is
    // the second draw as it stands.
    e.year = -5;
    const std::int32_t food = e.food;
    EventYear y{e, Pirate(2), Caller()};
    SeedRandom(5012);  // rnd(1000) 29, rnd(5000) 3730, rnd(5) 0
    Birthday(y);
    EXPECT_EQ(e.food, food + 3730);
    EXPECT_EQ(caller.Screen(),
              std::string(1, kMarker) + " You received 3730 megatons of potatoes and onions for your birthday.\n");
}

// With 5 turns in the interval, the revolt comes when 2 are used. At a tax of 50 each of the ten
// planet types loses rnd(5), so 0 to 4 planets and at most 40 in all. At a tax of 9 the division 9
// / 10 gives 0, and no planet is lost and no line is shown.
TEST_F(RandomEventsTest, RevoltOnTheMiddleTurn)
{
    Galaxy().turnsPerInterval = 5;
    struct Case {
        std::uint32_t seed;
        int tax;
        int lost;
        const char* leader;
    };
    // Draws: rnd(5) for the screen, rnd(5) per type (m = 50 / 10 x 100 / 100),
    // then rnd(40): 12 is the pirate team, 5 King Jello.
    const Case cases[] = {{7000, 50, 23, "Blackbeard"}, {7001, 50, 24, "King Jello"}, {7000, 9, 0, ""}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Settled();
        e.taxRate = static_cast<std::int8_t>(c.tax);
        e.turnsUsedToday = 2;
        Galaxy().planetMaster = e.empireNumber;
        Pirate(2).planets.fill(0);
        Pirate(2).soldiers = 2'000'000'000;  // too strong for the other events
        SeedRandom(c.seed);
        RunRandomEvents(e, 2, Caller());
        // Settled() gives ten types of 100 planets, hence 1,000 before the revolt.
        EXPECT_EQ(e.TotalPlanets(), 1000 - c.lost) << c.seed;
        const bool toTeam = std::string(c.leader) == "Blackbeard";
        // The lost planets go to the team when its leader heads the revolt. Under King Jello they
        // leave the empire and the team gets none, so the sum stays 0.
        EXPECT_EQ(Pirate(2).planets[0] + Pirate(2).planets[1] + Pirate(2).planets[2] + Pirate(2).planets[3]
                      + Pirate(2).planets[4] + Pirate(2).planets[5] + Pirate(2).planets[6]
                      + Pirate(2).planets[7] + Pirate(2).planets[8] + Pirate(2).planets[9],
                  toTeam ? c.lost : 0);
        const std::string expected = c.lost == 0 ? std::string()
            : std::string(1, kMarker) + " " + std::to_string(c.lost) + " planets revolt under the leadership of "
                + c.leader + ".\n";
        EXPECT_EQ(caller.Screen(), expected);
    }
}

// The events are held back once the team is worth more than 20 times the empire. The second case
// lies just past that limit: 208,680 / 20 = 10,434 against an empire worth 10,433. The first goes
// far beyond it through planets alone.
TEST_F(RandomEventsTest, AWeakEmpireGetsOnlyTheRevoltCheck)
{
    Galaxy().turnsPerInterval = 5;  // not the revolt's turn
    struct Case {
        int planets;
        int soldiers;
    };
    // A million planets are worth 10,000,000; 208,680 soldiers are worth
    // 20 x 10,434, one more than the empire's 10,433 x 20.
    const Case cases[] = {{1'000'000, 0}, {0, 208'680}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Settled();
        Pirate(2).planets[0] = c.planets;
        Pirate(2).soldiers = c.soldiers;
        const Empire before = e;
        // With this seed the thieves strike in their own test, so an event that slipped through
        // would have every chance to show.
        SeedRandom(5000);
        const std::uint32_t state = GameRandom().State();
        RunRandomEvents(e, 2, Caller());
        EXPECT_EQ(GameRandom().State(), state) << c.soldiers;  // not a single draw
        EXPECT_EQ(e, before);
    }
}

// The other side of the limit: 20 x 10,433 = 208,660 is exactly the team's worth, and at equality
// the events still run. Together with the case of 208,680 soldiers above, this fixes the
// comparison as strict.
TEST_F(RandomEventsTest, AnEmpireWorthExactlyATwentiethOfTheTeamGetsTheEvents)
{
    ScriptedCaller caller;
    Galaxy().turnsPerInterval = 5;  // not the revolt's turn
    // Net worth 1,000 x 10 + 1,000,000 / 100,000 + 10,000 / 33 + 60 x 2 = 10,433;
    // the team's 208,660 soldiers are worth 20 times that.
    Empire e = Settled();
    Pirate(2).soldiers = 208'660;
    SeedRandom(36);  // of all the events only the volunteers come: rnd(1000) <= 10
    RunRandomEvents(e, 2, Caller());
    EXPECT_EQ(e.soldiers, 1'000 * 5);
    EXPECT_EQ(caller.Screen(), std::string(1, kMarker) + " 5000 soldiers joined your army.\n");
}

TEST_F(RandomEventsTest, PlanetsLostToTheTeam)
{
    ScriptedCaller caller;
    Empire e = Settled();
    for (PlanetEntry& entry : e.planets)
        entry.count = 1000;
    EventYear y{e, Pirate(2), Caller()};
    // rnd(90) 0; rnd(5) per type 1 2 2 0 3 3 0 1 3 0; rnd(15) 6; rnd(19) 10.
    SeedRandom(5029);
    PlanetsLost(y);
    // The ten draws per type add up to 1 + 2 + 2 + 0 + 3 + 3 + 0 + 1 + 3 + 0 = 15, which is also
    // the number in the message.
    EXPECT_EQ(e.TotalPlanets(), 10'000 - 15);
    // One type is checked by itself, so that planets arriving under another type would be noticed
    // even if the total were right.
    EXPECT_EQ(Pirate(2).planets[kTourism], 2);
    EXPECT_EQ(caller.Screen(), std::string(1, kMarker) + " 15 planets were captured by Blackbeard!\n");
}

// The cut to a third does not apply to an excess of 1 or 2, which is removed whole: 302 agents
// lose 2, yet 303 lose 1. Generals are cut by the same measure, an excess of 30 killing 10 and one
// of 3 killing 1. With 80 generals the room for agents is negative too, but there are no agents to
// kill and no line about them.
TEST_F(RandomEventsTest, OvercrowdedGovernmentPlanets)
{
    struct Case {
        int agents;
        int generals;
        int agentsAfter;
        int generalsAfter;
        const char* shown;
    };
    constexpr const char* kSpies = " covert agents are killed in covert civil wars caused by spy overpopulation.\n";
    constexpr const char* kGenerals =
        " generals kill each other in military conflicts caused by overpopulation of\ngenerals.\n";
    // One government planet: room for 300 agents, each general taking 6;
    // 80 generals leave -180 for agents and -30 for generals, 53 generals
    // -18 and -3. Excess agents above 2 are cut to a third: 3 kill 1.
    const Case cases[] = {
        {309, 0, 306, 0, kSpies}, {303, 0, 302, 0, kSpies}, {302, 0, 300, 0, kSpies}, {301, 0, 300, 0, kSpies},
        {300, 0, 300, 0, nullptr}, {0, 80, 0, 70, kGenerals}, {0, 53, 0, 52, kGenerals},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Settled();
        e.Planets(kGovernment).count = 1;
        e.covertAgents = c.agents;
        e.generals = c.generals;
        OvercrowdedGovernment(e, Caller());
        EXPECT_EQ(e.covertAgents, c.agentsAfter) << c.agents;
        EXPECT_EQ(e.generals, c.generalsAfter) << c.generals;
        // In each case one of the two differences is 0, so the sum is the number that the single
        // message shows.
        const int killed = c.agents - c.agentsAfter + c.generals - c.generalsAfter;
        EXPECT_EQ(caller.Screen(), c.shown == nullptr ? std::string() : std::to_string(killed) + c.shown)
            << c.agents << " " << c.generals;
    }
}

// A positive grudge falls by 1, while 0 and negative values stay as they are. Slots 0 and 24 are
// the two ends of the array.
TEST_F(RandomEventsTest, GrudgeDropsToZero)
{
    struct Case {
        int slot;
        int grudge;
        int after;
    };
    const Case cases[] = {{4, 2, 1}, {4, 1, 0}, {4, 0, 0}, {4, -3, -3}, {0, 1, 0}, {24, 1, 0}};
    for (const Case& c : cases) {
        Empire e;
        e.Reset(c.slot);
        PirateTeam& team = Pirate(2);
        // Filling the other slots with 5 makes a change in the wrong slot visible in the count
        // below.
        team.grudge.fill(5);
        team.grudge[static_cast<std::size_t>(c.slot)] = static_cast<std::int16_t>(c.grudge);
        GrudgeDrops(team, e);
        EXPECT_EQ(team.grudge[static_cast<std::size_t>(c.slot)], c.after) << c.slot << " " << c.grudge;
        EXPECT_EQ(std::count(team.grudge.begin(), team.grudge.end(), 5), c.grudge == 5 ? 25 : 24);
    }
}

// The fixture makes team 2 the one active team, so taking its number away leaves none. The step
// then skips the events but still does the research and the thinning, in that order, as the
// expected text shows.
TEST_F(RandomEventsTest, WithoutPirateTeamsTheStepStillResearchesAndThins)
{
    ScriptedCaller caller;
    Pirate(2).teamNumber = 0;
    Empire e = Settled();
    e.year = 0;  // no arms traders yet
    e.researchPoints = 10'000;
    e.Planets(kGovernment).count = 1;
    e.generals = 0;
    e.covertAgents = 309;
    // The research draw is the first one after seeding; an event that drew before it would change
    // the result.
    SeedRandom(1000);  // rnd(3) 2: the mothership year
    RandomEventsAndResearchStep(e, Caller());
    EXPECT_EQ(caller.Screen(),
              "Your research planets develop a Mothership carrier capable of carrying 100,000\n"
              "fighters into battle.\n"
              "3 covert agents are killed in covert civil wars caused by spy overpopulation.\n");
    EXPECT_EQ(e.weaponFlags, kWeaponMothership);
}

// The same draws are run with and without the team. A grudge of 1 gives W = 2 x 1 = 2, and d = 2
// passes team 1, which weighs nothing, and lands on team 2. Without its number there is no active
// team, and the theft must not appear.
TEST_F(RandomEventsTest, OneActiveTeamIsEnoughForTheEvents)
{
    Galaxy().turnsPerInterval = 5;  // not the revolt's turn
    // Team 2 alone weighs 2 x 1: rnd(1) 0, rnd(3) 2 chooses it; then the
    // thieves come, rnd(5) 0, and take rnd(100) 1 x 100 credits.
    const std::vector<Draw> draws = {{1, 0}, {3, 2}, {5, 0}, {100, 1}, {15, 1}};
    for (int teamNumber : {2, 0}) {
        ScriptedCaller caller;
        Pirate(2).teamNumber = static_cast<std::int16_t>(teamNumber);
        Pirate(2).grudge[4] = 1;
        Empire e = Settled();
        SeedRandom(SeedForDraws(draws));
        RandomEventsAndResearchStep(e, Caller());
        // The screen is searched and not compared as a whole, because the draws after the listed
        // five are not fixed and later events may add lines of their own.
        const bool stolen = caller.Screen().find(" 100 credits were stolen by Blackbeard!\n") != std::string::npos;
        EXPECT_EQ(stolen, teamNumber != 0) << caller.Screen();
    }
}

// An offer comes when rnd(20) is below a figure made from the agents per planet. For Spy() that is
// 100,000 x 2 / 1,200 = 166 for bombs and chemicals and 333 for the psionic bomb, far above the
// highest draw of 19.
class ArmsTradersTest : public RandomEventsTest {
protected:
    // Enough agents that every offer comes.
    static Empire Spy()
    {
        Empire e = Settled();
        e.covertAgents = 100'000;
        e.money = 5'000'000;
        return e;
    }
};

TEST_F(ArmsTradersTest, BuyingOutOfMoneyAndBeingTooPoor)
{
    ScriptedCaller caller;
    // Two keys for three offers: the nuclear bomb is bought, the chemicals are declined, and the
    // psionic bomb is beyond the 2,000,000 credits left, so no question is asked.
    caller.Type("yn");
    Empire e = Spy();
    SeedRandom(8000);  // nuclear: rnd(20) 9, rnd(3) 0, rnd(5) 0; chemicals and psionic follow
    ArmsTraders(e, Caller());
    EXPECT_EQ(caller.Screen(),
              "You are approached by a sleazy trader who offers you a Nuclear Bomb!\n"
              "Buy a nuclear bomb for 3,000,000 credits?  [y/n]  Yes\n"
              "You have bought one nuclear bomb from the underground trading market.\n"
              "A well-dressed trader approaches you and offers to sell a megaton of Chemicals\n"
              "for chemical warfare.\n"
              "Buy a barrel of chemicals for 1,000,000 credits?  [y/n]  No\n"
              "A well-known smuggler approaches you and offers to sell a one-pound Psionic\n"
              "Bomb to you.\n"
              "You tell him that you cannot afford it.\n");
    EXPECT_EQ(e.weaponFlags, kWeaponNuclear);
    EXPECT_EQ(e.money.Value(), 2'000'000);

    // Held weapons are not offered again; without the year no offer comes.
    ScriptedCaller again;
    e.weaponFlags = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
    // Taken once and compared after both calls: neither held weapons nor year 0 may use up a draw.
    const std::uint32_t state = GameRandom().State();
    ArmsTraders(e, Caller());
    e.weaponFlags = 0;
    e.year = 0;
    ArmsTraders(e, Caller());
    EXPECT_EQ(GameRandom().State(), state);
    EXPECT_EQ(again.Sent(), "");
}

// The offer to withdraw depends on whether the bank alone covers the price of 10,000,000, not on
// the money in hand. If it is declined or not made, money pays first and the bank the rest:
// 4,000,000 and 6,000,000 leave 4,000,000 of 10,000,000 in the bank.
TEST_F(ArmsTradersTest, PsionicBombFromTheBank)
{
    struct Case {
        const char* keys;
        int money;
        int bank;
        int moneyAfter;
        int bankAfter;
    };
    const Case cases[] = {
        {"yy", 0, 20'000'000, 0, 10'000'000},       // withdrawn first
        {"yn", 4'000'000, 10'000'000, 0, 4'000'000}, // what money lacks comes from the bank
        {"y", 4'000'000, 9'000'000, 0, 3'000'000},   // the bank cannot cover it: no question
        // Withdrawn at the money limit: nothing is lost on the way.
        {"yy", 2'000'000'000, 20'000'000, 2'000'000'000, 10'000'000},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(c.keys);
        // A purchase raises this shared price to 31,000,000, so it has to be set again for each
        // case.
        Galaxy().psionicBombPrice = 10'000'000;
        Empire e = Spy();
        // Holding the other two weapons leaves the psionic bomb as the one offer, so the keys
        // typed can only answer its questions.
        e.weaponFlags = kWeaponNuclear | kWeaponChemical;
        e.money = c.money;
        e.bank = c.bank;
        SeedRandom(8000);
        ArmsTraders(e, Caller());
        EXPECT_EQ(e.money.Value(), c.moneyAfter) << c.keys << c.money;
        EXPECT_EQ(e.bank.Value(), c.bankAfter) << c.keys << c.money;
        EXPECT_EQ(e.weaponFlags, kWeaponNuclear | kWeaponChemical | kWeaponPsionic);
        EXPECT_EQ(Galaxy().psionicBombPrice, 31'000'000);
        EXPECT_NE(caller.Screen().find("Buy a psionic bomb for 10,000,000 credits?  [y/n]  Yes\n"), std::string::npos)
            << caller.Screen();
        EXPECT_NE(caller.Screen().find("You have bought a psionic bomb from the smuggler.\n"), std::string::npos);
    }
}

// The cases sit on both sides of the limit: a draw of 9 against a figure of 10 brings the offer,
// and a draw of 10 does not. The agent counts 6,599 and 3,299 also show that the division drops
// its remainder, since rounding up would give 11 and let the offer through.
TEST_F(ArmsTradersTest, OffersByAgentsPerPlanetAndPrices)
{
    struct Case {
        const char* name;
        std::uint16_t held;
        int agents;
        int money;
        int bank;
        // The listed ranges can differ from those the code asks for. rnd(380) 29 covers two at
        // once, as 380 = 20 x 19, 29 mod 20 = 9 and 29 mod 19 = 10; a range of 19 in place of 20
        // would draw 10 and lose the offer.
        std::vector<Draw> draws;  // every draw taken
        // Holds every key the case needs, including a space for the pause after a screen and a
        // second y for the withdrawal.
        const char* keys;         // a purchase when not empty
        std::string shown;
        int moneyAfter;
        int bankAfter;
    };
    constexpr std::uint16_t kAll = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
    const std::string nuclear = "You are approached by a sleazy trader who offers you a Nuclear Bomb!\n"
                                "Buy a nuclear bomb for 3,000,000 credits?  [y/n]  Yes\n"
                                "You have bought one nuclear bomb from the underground trading market.\n";
    const std::string chemicals = "A well-dressed trader approaches you and offers to sell a megaton of Chemicals\n"
                                  "for chemical warfare.\n";
    const std::string buy = "Buy a barrel of chemicals for 1,000,000 credits?  [y/n]  Yes\n";
    const std::string bought = "You have bought one barrel of chemicals from the underground trading market.\n";
    // 1,000 planets + 200: 6,000 agents x 2 / 1,200 = 10 and 6,599 x 2 /
    // 1,200 = 10 (11 by 1,199); 3,000 x 4 / 1,200 = 10 and 3,299 x 4 / 1,200 = 10.
    const Case cases[] = {
        // rnd(380) 29 is rnd(20) 9 and rnd(19) 10.
        {"nuclear at 9 of 10", kWeaponChemical | kWeaponPsionic, 6000, 3'000'000, 0, {{380, 29}, {3, 1}, {5, 0}},
         "y", nuclear, 0, 0},
        {"the nuclear screen", kWeaponChemical | kWeaponPsionic, 6000, 3'000'000, 0, {{20, 9}, {3, 0}, {5, 0}},
         " y", "[Nuclear]" + nuclear, 0, 0},
        {"no nuclear at 10 of 10", kWeaponChemical | kWeaponPsionic, 6599, 3'000'000, 0, {{20, 10}}, "", "",
         3'000'000, 0},
        // 999,999 in money and 1 in the bank pay 1,000,000 exactly.
        {"chemicals at 9 of 10", kWeaponNuclear | kWeaponPsionic, 6000, 999'999, 1, {{20, 9}, {3, 1}}, "y",
         chemicals + buy + bought, 0, 0},
        {"no chemicals at 10 of 10", kWeaponNuclear | kWeaponPsionic, 6599, 999'999, 1, {{20, 10}}, "", "",
         999'999, 1},
        {"chemicals withdrawn", kWeaponNuclear | kWeaponPsionic, 6000, 0, 1'000'000, {{20, 9}, {3, 1}}, "yy",
         chemicals + buy + "Withdraw funds from the bank for this purchase?  [Y/n]  Yes\n" + bought, 0, 0},
        {"chemicals unaffordable", kWeaponNuclear | kWeaponPsionic, 6000, 999'999, 0, {{20, 9}, {3, 1}}, "",
         chemicals + "But you can't afford it.\n", 999'999, 0},
        {"psionic at 9 of 10", kWeaponNuclear | kWeaponChemical, 3000, 10'000'000, 0, {{20, 9}, {3, 1}}, "y",
         "A well-known smuggler approaches you and offers to sell a one-pound Psionic\nBomb to you.\n"
         "Buy a psionic bomb for 10,000,000 credits?  [y/n]  Yes\n"
         "You have bought a psionic bomb from the smuggler.\n",
         0, 0},
        {"no psionic at 10 of 10", kWeaponNuclear | kWeaponChemical, 3299, 10'000'000, 0, {{20, 10}}, "", "",
         10'000'000, 0},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(c.keys);
        // The screen files have to exist for rnd(3) 0 to show one. The cases that draw 1 there
        // prove that no screen appears although the files are present.
        WriteScreens();
        Galaxy().psionicBombPrice = 10'000'000;
        Empire e = Settled();
        e.weaponFlags = c.held;
        e.covertAgents = c.agents;
        e.money = c.money;
        e.bank = c.bank;
        const std::uint32_t seed = SeedForDraws(c.draws);
        ASSERT_TRUE(test::YieldsDraws(seed, c.draws)) << c.name;
        SeedRandom(seed);
        ArmsTraders(e, Caller());
        EXPECT_EQ(caller.Screen(), c.shown) << c.name;
        EXPECT_EQ(e.money.Value(), c.moneyAfter) << c.name;
        EXPECT_EQ(e.bank.Value(), c.bankAfter) << c.name;
        // A case holds the two weapons it does not offer, so a purchase completes the set and a
        // refusal leaves it unchanged.
        EXPECT_EQ(e.weaponFlags, c.keys[0] != '\0' ? kAll : c.held) << c.name;
        // The number of draws is part of the rule: one when no offer comes, two for chemicals and
        // the psionic bomb, three for the nuclear bomb.
        EXPECT_EQ(GameRandom().State(), test::StateAfter(seed, c.draws.size())) << c.name << ": the draws";
        // A key left over would mean that an expected question or pause did not come.
        EXPECT_EQ(caller.KeysLeft(), 0u) << c.name;
    }
}

// The same empire and seed that bring all three offers in the first traders' test, so the silence
// here is due to the settings.
TEST_F(ArmsTradersTest, SwitchedOffOffersAreNeverMade)
{
    ScriptedCaller caller;
    LoadResourceText("Attacks.Nuclear #false\nAttacks.Chemical #false\nAttacks.Psionic #false\n");
    Empire e = Spy();
    SeedRandom(8000);
    ArmsTraders(e, Caller());
    // The settings are shared by the whole test program, so they are put back before the checks
    // and do not reach later tests.
    ResetResources();
    EXPECT_EQ(caller.Sent(), "");
    EXPECT_EQ(e.weaponFlags, 0);
}

} // namespace
} // namespace qel
