// Creating and naming the pirate teams, their name and colour resources,
// and their hourly growth on its own and in maintenance.
#include <set>
#include <string>

#include "maintenance/maintenance.h"
#include "maintenance/maintenance_fixture.h"
#include "military/pirate_creation.h"
#include "military/pirate_growth.h"
#include "military/pirate_roster.h"
#include "military/pirate_spy.h"
#include "military_fixture.h"

namespace qel {
namespace {

using test::MilitaryTest;

// Checks how the nine pirate teams get their names, numbers and colours, how text resources
// override these, and how the teams' stocks grow by the hour. The teams sit in one shared table
// reached through Pirate(k), with k from 1 to 9; tests that need known names fill it with
// NamePirateTeams(0, 0, 2, 2) and then damage or edit single records. Growth is tried first on
// loose records with a fixed time, then through a whole maintenance run on a saved galaxy. Where a
// result must not depend on chance, the generator's state is seeded or compared before and after
// the call.
class PirateCreationTest : public MilitaryTest {};

TEST_F(PirateCreationTest, TheWordsMoveOnByTheirStepsFromTeamToTeam)
{
    NamePirateTeams(0, 0, 2, 2);
    const char* names[] = {"Arcadian Gangs",   "Extraterrestrial Looters", "Infinite Raiders",
                           "Solar Thieves",    "Storm Babies",             "Freedom Dieters",
                           "Doomed Blobs",     "Nemesis Warhogs",          "Empire Rogues"};
    // Colours go by place in the table and not by a draw: team 6 has 13 here and gets 13 again
    // after each renewal further down.
    const int colors[] = {10, 15, 3, 11, 9, 13, 12, 14, 6};
    for (int k = 1; k <= kPirateTeams; ++k) {
        EXPECT_EQ(Pirate(k).Name(), names[k - 1]) << k;
        EXPECT_EQ(Pirate(k).teamNumber, k);
        EXPECT_EQ(Pirate(k).color, colors[k - 1]) << k;
    }
    EXPECT_EQ(ActivePirateTeams(), 9);
}

TEST_F(PirateCreationTest, AnyClockMakesNineDifferentFirstAndSecondWords)
{
    // Each clock value becomes another seed, because CreatePirateTeams reseeds from the clock when
    // no fixed seed is set, so forty different namings are tried.
    for (DateTime now = 1'000; now < 1'040; ++now) {
        caller.Clock().SetLocalSeconds(now);
        // Without a number on team 1 the call below would find a healthy table and keep the names
        // of the previous pass.
        Pirate(1).teamNumber = 0;
        ASSERT_TRUE(CreatePirateTeams());
        std::set<std::string> first, second;
        for (int k = 1; k <= kPirateTeams; ++k) {
            const std::string name(Pirate(k).Name());
            const std::size_t blank = name.find(' ');
            ASSERT_NE(blank, std::string::npos) << name;
            first.insert(name.substr(0, blank));
            second.insert(name.substr(blank + 1));
        }
        // A set drops duplicates, so nine entries mean that no two teams share a word. The cut is
        // at the first blank; all that follows it counts as the second word.
        EXPECT_EQ(first.size(), 9u) << now;
        EXPECT_EQ(second.size(), 9u) << now;
    }
}

// At 800,000,119 seconds the draws are rnd(19) = 15 and rnd(17) = 5, then
// rnd(18) = 0 (a step of 1, which divides 19: drawn again) and 9, so the
// first words move on by 10; then rnd(16) = 0 (a step of 1 divides 17:
// drawn again) and 1, so the second words move on by 2.
TEST_F(PirateCreationTest, TheClockChoosesTheFirstWordsAndTheSteps)
{
    caller.Clock().SetLocalSeconds(800'000'119);
    ASSERT_TRUE(CreatePirateTeams());
    const char* names[] = {"Uncertain Twins", "Solar Thugs",   "Empire Pirates",    "Space Bugs",      "Gooey Nimwits",
                           "Storm Sharks",    "Runtime Gangs", "Xandorian Looters", "Arcadian Raiders"};
    for (int k = 1; k <= kPirateTeams; ++k)
        EXPECT_EQ(Pirate(k).Name(), names[k - 1]) << k;
}

// A colour resource of 1 to 15 is stored in the record; 0, and anything
// with a background, leave the team's default colour there (team 1's 10).
TEST_F(PirateCreationTest, OnlyAPlainColourResourceIsStoredInTheRecord)
{
    struct Case {
        const char* resource;
        int stored;
    };
    const Case cases[] = {{"0", 10}, {"1", 1}, {"15", 15}, {"16", 10}};
    for (const Case& c : cases) {
        SetResources(std::string("Pirate1.Color ") + c.resource + "\n");
        NamePirateTeams(0, 0, 2, 2);
        EXPECT_EQ(Pirate(1).color, c.stored) << c.resource;
    }
}

TEST_F(PirateCreationTest, ABrokenFirstTeamRecreatesEveryTeam)
{
    struct Case {
        const char* what;
        void (*breakIt)(PirateTeam&);
        bool recreated;
    };
    const Case cases[] = {
        {"healthy", [](PirateTeam&) {}, false},
        {"colour 0", [](PirateTeam& t) { t.color = 0; }, true},
        {"colour 15", [](PirateTeam& t) { t.color = 15; }, false},
        {"colour 16", [](PirateTeam& t) { t.color = 16; }, true},
        {"no name", [](PirateTeam& t) { t.SetName(""); }, true},
        {"no number", [](PirateTeam& t) { t.teamNumber = 0; }, true},
    };
    for (const Case& c : cases) {
        NamePirateTeams(0, 0, 2, 2);
        Pirate(5).soldiers = 77;
        Pirate(5).planets[3] = 12;
        Pirate(5).grudge[1] = 4;
        c.breakIt(Pirate(1));
        EXPECT_EQ(CreatePirateTeams(), c.recreated) << c.what;
        const bool wiped = Pirate(5).soldiers == 0 && Pirate(5).planets[3] == 0 && Pirate(5).grudge[1] == 0;
        EXPECT_EQ(wiped, c.recreated) << c.what;
        EXPECT_TRUE(Pirate(1).IsActive()) << c.what;
    }
}

TEST_F(PirateCreationTest, EveryCallReseedsFromTheClockUnlessTheSeedIsFixed)
{
    NamePirateTeams(0, 0, 2, 2);
    caller.Clock().SetLocalSeconds(123'456);
    SeedRandom(77);
    EXPECT_FALSE(CreatePirateTeams());
    // With healthy teams nothing is drawn after the reseeding, so the state is still the bare
    // seed: the clock cut to 32 bits.
    EXPECT_EQ(GameRandom().State(), static_cast<std::uint32_t>(Now()));
    SetResources("Random.Seed 5\n");
    SeedRandom(77);
    EXPECT_FALSE(CreatePirateTeams());
    // With a fixed seed configured the call leaves the generator alone: it stays at 77 and is not
    // set to 5 either.
    EXPECT_EQ(GameRandom().State(), 77u);
}

TEST_F(PirateCreationTest, NameAndColourResourcesWinEverywhere)
{
    SetResources("Pirate3.Name \"Night Hawks\"\nPirate3.Color 5\nPirate4.Color 0\n");
    NamePirateTeams(0, 0, 2, 2);
    EXPECT_EQ(Pirate(3).Name(), "Night Hawks");
    EXPECT_EQ(Pirate(3).color, 5);
    EXPECT_EQ(Pirate(4).Name(), "Solar Thieves");  // the words moved on past team 3
    EXPECT_EQ(Pirate(4).color, 11);

    // A record renamed later is still shown by the resource.
    Pirate(3).SetName("Old Name");
    Pirate(3).color = 9;
    EXPECT_EQ(PirateName(Pirate(3)), "Night Hawks");
    EXPECT_EQ(PirateColor(Pirate(3)), 5);
    EXPECT_EQ(PirateName(Pirate(4)), "Solar Thieves");
    EXPECT_EQ(PirateColor(Pirate(4)), 11);  // a colour resource of 0 leaves the record's
    SetResources("Pirate3.Color 1\n");
    EXPECT_EQ(PirateColor(Pirate(3)), 1);  // 1 is above 0
    SetResources("Pirate3.Name \"Night Hawks\"\n");
    test::TextSink sink;
    ShowPirateName(sink, Pirate(3)) << "!";
    EXPECT_EQ(sink.text, "Night Hawks!");
}

TEST_F(PirateCreationTest, AColourResourceWithABackgroundNeitherBreaksNorWipesTheTeams)
{
    SetResources("Pirate1.Color 30\n");  // yellow on blue
    Pirate(1).teamNumber = 0;
    ASSERT_TRUE(CreatePirateTeams());
    EXPECT_EQ(Pirate(1).color, 10);  // the record keeps a healthy colour
    EXPECT_EQ(PirateColor(Pirate(1)), 30);
    Pirate(4).soldiers = 77;
    // Were 30 stored in the record, this second call would take team 1 for broken, since 30 lies
    // above 15, and would wipe team 4's soldiers.
    EXPECT_FALSE(CreatePirateTeams());
    EXPECT_EQ(Pirate(4).soldiers, 77);
}

TEST_F(PirateCreationTest, TheChooserOffersTheActiveTeams)
{
    // With no active team the chooser gives -1 after a message and asks nothing.
    EXPECT_EQ(Run("", [] { EXPECT_EQ(ChoosePirateTeam(), -1); }), "No pirate teams have been created.\n");
    NamePirateTeams(0, 0, 2, 2);
    // One digit is the whole answer, with no Enter after it.
    const std::string shown = Run("3", [] { EXPECT_EQ(ChoosePirateTeam(), 3); });
    EXPECT_NE(shown.find("[Pirate Teams]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<1> Arcadian Gangs"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<9> Empire Rogues"), std::string::npos) << shown;
    // Escape also returns -1, so the number alone does not tell a caller whether the user quit or
    // there was no team to choose.
    EXPECT_NE(Run("\x1b", [] { EXPECT_EQ(ChoosePirateTeam(), -1); }).find("Which one?  Quit"), std::string::npos);
}

// The chooser's title in 15 on a frame of 6; each team's digit in 15
// between brackets of 6, its name in its own colour (teams 1-3: 10, 15 and
// 3). A colour is sent only where it changes.
TEST_F(PirateCreationTest, TheChooserColoursEachTeamByItsOwnColour)
{
    NamePirateTeams(0, 0, 2, 2);
    SetCallerAnsi(true);
    caller.Type("1");
    EXPECT_EQ(ChoosePirateTeam(), 1);
    const std::string shown = test::ColorMarks(caller.TakeSent());
    for (const char* part : {"\xC4[{15}Pirate Teams{6}]\xC4",
                             "\n<{15}1{6}>{10} Arcadian Gangs\n{6}<{15}2{6}>{15} Extraterrestrial Looters\n"
                             "{6}<{15}3{6}>{3} Infinite Raiders\n"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
}

// The spy report's title in 7 on a frame of 6, its heading row in 7; each
// team's digit in 15 between brackets of the dim shade of its colour (team
// 1's 10 gives 2, team 2's 15 gives 7), its name in its colour, its planets
// in 11 and its net worth in 13. A colour is sent only where it changes.
TEST_F(PirateCreationTest, TheSpyReportColoursItsColumns)
{
    NamePirateTeams(0, 0, 2, 2);
    Pirate(1).planets[0] = 4;
    SetCallerAnsi(true);
    SpyOnPirates();
    const std::string shown = test::ColorMarks(caller.TakeSent());
    for (const char* part : {"\xC4[{7}Spy Report on Pirate Teams{6}]\xC4",
                             "\n   {7} Team                         Planets  Net Worth\n",
                             "\n{2}<{15}1{2}>{10} Arcadian Gangs             {11}        4{13}         40\n"
                             "{7}<{15}2{7}>{15} Extraterrestrial Looters   {11}        0{13}          0\n"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
    // The heading row is item 100 for its colour resource.
    SetResources("Menu.PirateSpy.100.Colors (7 7 12)\n");
    SpyOnPirates();
    const std::string recoloured = test::ColorMarks(caller.TakeSent());
    EXPECT_NE(recoloured.find("\n   {12} Team"), std::string::npos) << recoloured;
}

// A team that has lost its number and name must not hide the teams after
// it: both lists offer the active teams under their own digits.
TEST_F(PirateCreationTest, AnInactiveTeamHidesNoOtherTeam)
{
    NamePirateTeams(0, 0, 2, 2);
    Pirate(4).teamNumber = 0;
    Pirate(4).SetName("");
    // Key 9 must still mean team 9; digits counted along the list of active teams would have made
    // it the eighth.
    const std::string chooser = Run("9", [] { EXPECT_EQ(ChoosePirateTeam(), 9); });
    const std::string spy = Run("", [] { SpyOnPirates(); });
    for (const std::string& shown : {chooser, spy}) {
        EXPECT_NE(shown.find("<3> Infinite Raiders"), std::string::npos) << shown;
        EXPECT_NE(shown.find("<5> Storm Babies"), std::string::npos) << shown;
        EXPECT_NE(shown.find("<9> Empire Rogues"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("<4>"), std::string::npos) << shown;
    }
}

TEST_F(PirateCreationTest, ARenewedTeamGetsItsNumberAndAWordNoOtherTeamUses)
{
    // Forty seeds try different draws for the new words, and each time both words must differ from
    // those of the eight other teams.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        NamePirateTeams(0, 0, 2, 2);
        Pirate(6).teamNumber = 0;
        Pirate(6).SetName("");
        Pirate(6).soldiers = 55;
        SeedRandom(seed);
        const std::string name = RenewPirateTeam(6);
        EXPECT_EQ(Pirate(6).Name(), name);
        EXPECT_EQ(Pirate(6).teamNumber, 6);
        EXPECT_EQ(Pirate(6).color, 13);
        EXPECT_EQ(Pirate(6).soldiers, 0);
        const std::size_t blank = name.find(' ');
        ASSERT_NE(blank, std::string::npos) << name;
        for (int k = 1; k <= kPirateTeams; ++k) {
            if (k == 6)
                continue;
            const std::string other(Pirate(k).Name());
            const std::size_t otherBlank = other.find(' ');
            EXPECT_NE(other.substr(0, otherBlank), name.substr(0, blank)) << seed << " " << other;
            EXPECT_NE(other.substr(otherBlank + 1), name.substr(blank + 1)) << seed << " " << other;
        }
    }
    // A name resource also replaces the drawn name in the returned text.
    SetResources("Pirate6.Name \"Night Hawks\"\n");
    EXPECT_EQ(RenewPirateTeam(6), "Night Hawks");
}

TEST(PirateNetWorth, UsesThePiratesOwnWeights)
{
    PirateTeam t;
    t.planets[0] = 3;
    t.planets[15] = 2;  // reserved entries count too
    t.credits = 250'000;
    t.covertAgents = 1;
    t.soldiers = 10;
    t.fighters = 20;
    t.food = 30'000;
    t.heavyCruisers = 1;
    t.defenseStations = 1;
    t.carriers = 1;
    t.generals = 1;
    // Entries 0 and 15 together give 3 + 2 = 5 planets.
    EXPECT_EQ(PirateTotalPlanets(t), 5);
    // The terms add up to 104; the five planets bring 50 of it at 10 each.
    EXPECT_EQ(PirateNetWorth(t), 50 + 2 + 7 + 10 + 20 + 3 + 3 + 2 + 2 + 5);
}

// Credits count by whole hundred thousands and food by whole ten
// thousands.
TEST(PirateNetWorth, CountsCreditsAndFoodInWholeSteps)
{
    struct Case {
        std::int32_t credits, food;
        std::int64_t worth;
    };
    const Case cases[] = {{99'999, 0, 0}, {100'000, 0, 1}, {0, 9'999, 0}, {0, 10'000, 1}};
    for (const Case& c : cases) {
        PirateTeam t;
        t.credits = c.credits;
        t.food = c.food;
        EXPECT_EQ(PirateNetWorth(t), c.worth) << c.credits << " " << c.food;
    }
}

// Team builds a record outside the shared table, without planets or stocks. Its number matters,
// because the caps and the credit income are multiples of it.
class PirateGrowthTest : public MilitaryTest {
protected:
    // The time is passed in by hand, so growth here does not depend on the caller's clock.
    static constexpr DateTime kNow = 800'000'000;
    PirateTeam Team(int number, DateTime last)
    {
        PirateTeam t;
        t.teamNumber = static_cast<std::int16_t>(number);
        t.SetName("Test Team");
        t.lastUpdate = last;
        return t;
    }
};

TEST_F(PirateGrowthTest, GrowsOnceAnHourHasPassed)
{
    PirateTeam early = Team(1, kNow - 59 * 60);
    EXPECT_FALSE(RegeneratePirateTeam(early, kNow));
    // A team that is not due keeps its old stamp too; a fresh stamp would push its growth back
    // with every call.
    EXPECT_EQ(early, Team(1, kNow - 59 * 60));

    PirateTeam due = Team(2, kNow - 61 * 60);
    due.planets[kSupply] = 100;
    due.planets[kFood] = 10;
    due.planets[kPetroleum] = 1;
    due.planets[kGovernment] = 4;
    EXPECT_TRUE(RegeneratePirateTeam(due, kNow));
    EXPECT_EQ(due.lastUpdate, kNow);
    // Each stock grows by its planets' share and a draw below its range.
    EXPECT_GE(due.soldiers, 50);
    EXPECT_LT(due.soldiers, 150);
    EXPECT_GE(due.heavyCruisers, 10);
    EXPECT_LT(due.heavyCruisers, 110);
    EXPECT_GE(due.food, 60);
    EXPECT_LT(due.food, 90);
    // The 20,000 is the team number times 10,000; the planets bring the other 230.
    EXPECT_EQ(due.credits, 2 * 10'000 + 230);
    // Four government planets x 2 = 8, plus a draw from 0 to 9, gives 8 to 17.
    EXPECT_GE(due.covertAgents, 8);  // the draw, then the government planets
    EXPECT_LT(due.covertAgents, 18);
    // Stamped: the next call in the same run cannot grow it again.
    const PirateTeam grown = due;
    // One second short of an hour after the new stamp.
    EXPECT_FALSE(RegeneratePirateTeam(due, kNow + 3'599));
    EXPECT_EQ(due, grown);
}

TEST_F(PirateGrowthTest, AStockAtItsCapDrawsNothingAndStays)
{
    PirateTeam capped = Team(1, 0);
    capped.soldiers = 3'000;
    capped.fighters = 3'000;
    capped.heavyCruisers = 3'000;
    capped.defenseStations = 3'000;
    capped.carriers = 300;
    capped.generals = 300;
    capped.covertAgents = 10'000;
    capped.food = 10'000'000;
    capped.credits = 9'999'999;  // just below: grows past its cap
    const std::uint32_t before = GameRandom().State();
    EXPECT_TRUE(RegeneratePirateTeam(capped, kNow));
    EXPECT_EQ(GameRandom().State(), before);
    EXPECT_EQ(capped.soldiers, 3'000);
    EXPECT_EQ(capped.covertAgents, 10'000);
    // The cap is tested before the income is added, so 10,009,999 is not cut back to 10,000,000.
    EXPECT_EQ(capped.credits, 9'999'999 + 10'000);
}

// Covert agents grow twice: by rnd(10) below t x 500, then by Government
// planets x 2 below t x 10,000. With every other stock at its cap and the
// first cap passed, only the second growth can happen, and it draws nothing.
TEST_F(PirateGrowthTest, TheSecondCovertGrowthStopsAtTenThousandPerTeamNumber)
{
    struct Case {
        int number;
        std::int32_t agents;
        std::int32_t after;
    };
    const Case cases[] = {
        {1, 600, 610},        // above 500, below 10,000: + 5 x 2
        {1, 9'999, 10'009},   // just below the cap: grows past it
        {1, 10'000, 10'000},  // at the cap
        {2, 10'000, 10'010},  // team 2's cap is 20,000
    };
    for (const Case& c : cases) {
        PirateTeam t = Team(c.number, 0);
        const std::int32_t n = c.number;
        // Scaled by the number so that team 2 stands at its own caps too: 6,000 soldiers, 600
        // carriers and 20,000,000 credits.
        t.soldiers = t.fighters = t.heavyCruisers = t.defenseStations = n * 3'000;
        t.carriers = t.generals = n * 300;
        t.food = t.credits = n * 10'000'000;
        t.covertAgents = c.agents;
        t.planets[kGovernment] = 5;
        const std::uint32_t before = GameRandom().State();
        // True even when the agents are at their cap and no stock grows: being due decides the
        // result, not the growth.
        EXPECT_TRUE(RegeneratePirateTeam(t, kNow));
        EXPECT_EQ(t.covertAgents, c.after) << c.number << " " << c.agents;
        EXPECT_EQ(GameRandom().State(), before) << c.number << " " << c.agents;
    }
}

// Team 2 exactly an hour after its last growth, every stock at its cap
// (6,000; 600 carriers and generals; 1,000 and 20,000 covert agents; 20
// million food and credits) but the one of the row, which grows by its
// draw, the only one made: 257 gives rnd(100) = 57, rnd(10) = 7 and
// rnd(30) = 17. The team holds 1 Petroleum, 2 Education, 3 Tourism, 4 Food,
// 5 Ore, 7 Urban and 90 Supply planets.
TEST_F(PirateGrowthTest, EachStockGrowsByItsDrawAndItsPlanetsJustBelowItsCap)
{
    using Stock = std::int32_t PirateTeam::*;
    struct Case {
        const char* what;
        Stock stock;
        std::int32_t before, after;
    };
    const Case cases[] = {
        {"soldiers: 57 + 90 x 5 / 10", &PirateTeam::soldiers, 5'999, 5'999 + 57 + 45},
        {"fighters: 57 + 90 x 4 / 10", &PirateTeam::fighters, 5'999, 5'999 + 57 + 36},
        {"cruisers: 57 + 90 / 10", &PirateTeam::heavyCruisers, 5'999, 5'999 + 57 + 9},
        {"stations: 57 + 90 x 4 / 10", &PirateTeam::defenseStations, 5'999, 5'999 + 57 + 36},
        {"carriers: 7 + 90 x 2 / 10", &PirateTeam::carriers, 599, 599 + 7 + 18},
        {"generals: 7 + 90 x 2 / 10", &PirateTeam::generals, 599, 599 + 7 + 18},
        {"agents: 7, then no Government planet", &PirateTeam::covertAgents, 999, 999 + 7},
        {"agents at 1,000", &PirateTeam::covertAgents, 1'000, 1'000},
        {"food: 17 + 4 x 6", &PirateTeam::food, 19'999'999, 19'999'999 + 17 + 24},
        // 2 x 10,000 + 230 + 2 x 50 + 3 x 260 + 5 x 210 + 7 x 70.
        {"credits", &PirateTeam::credits, 19'999'999, 19'999'999 + 22'650},
        {"credits at 20 million", &PirateTeam::credits, 20'000'000, 20'000'000},
    };
    for (const Case& c : cases) {
        PirateTeam t = Team(2, kNow - 3'600);
        t.soldiers = t.fighters = t.heavyCruisers = t.defenseStations = 6'000;
        t.carriers = t.generals = 600;
        t.covertAgents = 20'000;
        t.food = t.credits = 20'000'000;
        t.planets[kPetroleum] = 1;
        t.planets[kEducation] = 2;
        t.planets[kTourism] = 3;
        t.planets[kFood] = 4;
        t.planets[kOre] = 5;
        t.planets[kUrban] = 7;
        t.planets[kSupply] = 90;
        t.*c.stock = c.before;
        SeedRandom(SeedForNextDraw(257));
        EXPECT_TRUE(RegeneratePirateTeam(t, kNow)) << c.what;
        EXPECT_EQ(t.*c.stock, c.after) << c.what;
    }
}

class PirateMaintenanceTest : public test::MaintenanceGame {};

TEST_F(PirateMaintenanceTest, HoursOfCatchUpGrowEachTeamOnce)
{
    const DateTime now = kDayOne + kEight;
    ASSERT_EQ(OpenGalaxy(), 1);
    Galaxy().lastDailyMaintenance = kDayOne;
    Galaxy().lastHourlyMaintenance = now - 5 * 3'600;
    NamePirateTeams(0, 0, 2, 2);
    for (PirateTeam& team : PirateTeams())
        team.lastUpdate = now - 5 * 3'600;
    Pirate(9).lastUpdate = now - 1'800;  // grew half an hour ago
    // Closed before the run and reloaded after it, so the checks see what maintenance saved and
    // not the values set above.
    CloseGalaxy();
    NewRunAt(now);
    (void)RunMaintenance();
    Reload();
    for (int k = 1; k <= 8; ++k) {
        // Growth stamps the team with the current time, so the remaining hours of the catch-up
        // find it not yet due. Team 8 ends with 80,000 credits and not with 400,000.
        EXPECT_EQ(Pirate(k).lastUpdate, now) << k;
        // One growth: a credit income of one hour, not five.
        EXPECT_EQ(Pirate(k).credits, k * 10'000) << k;
    }
    EXPECT_EQ(Pirate(9).credits, 0);
    // The hourly stamp ends one hour behind the clock, not at it.
    EXPECT_EQ(Galaxy().lastHourlyMaintenance, now - 3'600);
}

} // namespace
} // namespace qel
