// Each of the year's events at the edges of its rules: the chance, the
// empire's size, the figure drawn and the text shown. Every case names the
// draws it takes, in order; the event must take exactly those.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "military/event_year.h"
#include "military/random_events.h"
#include "military/random_events_fixture.h"
#include "storage/capture_stream.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/caller.h"
#include "terminal/random.h"
#include "terminal/test_caller.h"
#include "terminal/system_log.h"

namespace qel {
namespace {

using test::Draw;
using test::RandomEventsTest;
using test::ScriptedCaller;

// Leaves `count` planets of the one type.
void OnlyType(Empire& e, int type, int count)
{
    // Clearing the counts before the one type is set makes the empire's total equal to that type's
    // count, so a case can sit exactly on a limit whichever of the two an event reads. Calling
    // this after another arranger replaces the planet counts and keeps the other figures.
    for (PlanetEntry& entry : e.planets)
        entry.count = 0;
    e.Planets(type).count = count;
}

// One row of a table that Check runs. The function pointers accept only lambdas without captures,
// so a figure that a case needs is written inside its lambda.
struct EventCase {
    const char* name;
    YearEvent event;
    // Runs before the expected copies are taken, so what it sets is the starting state and not a
    // change. It may also set the galaxy or the team, as some revolt cases do.
    void (*arrange)(Empire&);  // on the settled empire (1,000 planets, year 1)
    // A draw is the range and the result: {45, 0} is rnd(45) giving 0. The length of the list
    // matters as much as its values, because Check compares the generator's state after exactly
    // that many steps.
    std::vector<Draw> draws;   // every draw the event takes, in order
    // Compared with the whole screen, so one stray character fails the case. The space after \xFE
    // also ends the hex escape; a digit or a letter from A to F directly behind it would be read
    // as part of the number.
    const char* shown;         // "" when nothing happens
    // Applied to copies taken after arrange. It must state both sides of a theft, as the empire
    // and the team are each compared as a whole.
    void (*effect)(Empire&, PirateTeam&);  // on the records as they were; null: no change
    // Typed ahead, and Check expects none left over. A key is given just where a screen is shown:
    // in the cases whose screen draw, rnd(15) or a revolt's rnd(5), comes out 0.
    const char* keys = "";     // for a screen offered
};

class YearEventsTest : public RandomEventsTest {
protected:
    // Each case gets its own caller, empire and seed and a restored team, runs the event once and
    // is then checked in full. The checks are EXPECT, so a failing case doesn't hide the later
    // ones. The galaxy isn't restored here; an arranger that changes it must set each field its
    // cases depend on.
    void Check(const std::vector<EventCase>& cases)
    {
        WriteScreens();
        // A copy, not a reference: the cases write loot into Pirate(2), and this is what puts it
        // back. Without it the 100 credits of the first theft would still be with the team in the
        // next case.
        const PirateTeam fresh = Pirate(2);
        for (const EventCase& c : cases) {
            Pirate(2) = fresh;
            ScriptedCaller caller;
            caller.Type(c.keys);
            Empire e = Settled();
            c.arrange(e);
            // Set after arrange and before the copy. Cases where the team takes food, agents,
            // press-ganged soldiers or planets expect 2 afterwards, while thefts of money and
            // cruisers expect it still at 3, so this start tells them apart.
            Pirate(2).grudge[4] = 3;
            Empire expected = e;
            PirateTeam expectedTeam = Pirate(2);
            if (c.effect != nullptr)
                c.effect(expected, expectedTeam);
            const std::uint32_t seed = test::SeedForDraws(c.draws);
            // Successive draws depend on each other, so some lists can't come from any seed. This
            // tells a wrongly written list from a wrong event, which would otherwise run on other
            // draws and fail in a confusing way.
            EXPECT_TRUE(test::YieldsDraws(seed, c.draws)) << c.name << ": no seed gives these draws";
            // Seeding follows arrange, since a draw made between here and the event would shift
            // the whole sequence.
            SeedRandom(seed);
            EventYear year{e, Pirate(2), Caller()};
            c.event(year);
            EXPECT_EQ(caller.Screen(), c.shown) << c.name;
            EXPECT_TRUE(e == expected) << c.name;
            EXPECT_TRUE(Pirate(2) == expectedTeam) << c.name;
            // One draw too many fails here even if its result changed nothing, and so does a rule
            // moved ahead of a draw: thieves at 60 planets must still spend rnd(5).
            EXPECT_EQ(GameRandom().State(), test::StateAfter(seed, c.draws.size())) << c.name << ": the draws";
            EXPECT_EQ(caller.KeysLeft(), 0u) << c.name;
            // Check doesn't delete the log, so a file left by one case can make the following ones
            // fail too; look at the first name reported.
            EXPECT_FALSE(std::filesystem::exists(kSystemLogPath)) << c.name;
        }
    }
};

// Check calls arrange without a null test, so a case that wants the settled empire as it is needs
// a function that does nothing.
void NoChange(Empire&) {}

// Holds everything but the soldiers still, so they alone move the empire's worth. Each counts one:
// 6,467 soldiers give 3,533 + 6,467 = 10,000 and one more gives 10,001, the two sides of the limit
// for stolen cruisers.
void Fleet(Empire& e, int soldiers)
{
    OnlyType(e, kTourism, 10);
    e.heavyCruisers = 1000;
    e.soldiers = soldiers;
}

// Draws of rnd(1000) that rnd(999) or rnd(1001) would read otherwise: 1,010
// is rnd(1000) 10 and rnd(999) 11; 1,011 is rnd(1000) 11 and rnd(1001) 10.
constexpr Draw Chance(int chance, int beside) { return {chance < beside ? 999'000 : 1'001'000, 1000 + chance}; }

TEST_F(YearEventsTest, MoneyCruisersAndRiots)
{
    // The sums are picked so that a slightly wrong divisor shows. 1,009,899 is 101 x 9,999, so
    // dividing by 9,999 would give 101 where 10,000 gives 100. When the stolen amount comes to 0,
    // the thieves' event ends without a message and without the draw for the screen.
    Check({
        // 61 planets; u = rnd(100) 1 x (1,009,899 / 10,000 = 100).
        {"thieves at 61 planets", Thieves,
         [](Empire& e) { OnlyType(e, kTourism, 61); e.money = 1'009'899; },
         {{5, 0}, {100, 1}, {15, 0}}, "[Thieves]\xFE 100 credits were stolen by Blackbeard!\n",
         [](Empire& e, PirateTeam& t) { e.money = 1'009'799; t.credits = 100; }, " "},
        {"thieves at 60 planets", Thieves, [](Empire& e) { OnlyType(e, kTourism, 60); }, {{5, 0}}, "", nullptr},
        // u = 1 x (10,000 / 10,000) = 1: a single credit is stolen.
        {"thieves take 1", Thieves, [](Empire& e) { e.money = 10'000; }, {{5, 0}, {100, 1}, {15, 1}},
         "\xFE 1 credits were stolen by Blackbeard!\n",
         [](Empire& e, PirateTeam& t) { e.money = 9'999; t.credits = 1; }},
        {"thieves take 0", Thieves, NoChange, {{5, 0}, {100, 0}}, "", nullptr},

        // Ten tourism planets, 1,000 cruisers, 1,000,000 credits, 60
        // generals and 10,000 people at 23% are worth 100 + 3,000 + 10 +
        // 120 + 303 = 3,533; soldiers count one each. v = rnd(10) 9 x
        // (1,000 / 100).
        {"cruisers stolen at a worth of 10,001", StolenCruisers, [](Empire& e) { Fleet(e, 6'468); },
         {{45, 0}, {10, 9}}, "\xFE 90 cruisers were stolen by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.heavyCruisers = 910; t.heavyCruisers = 90; }},
        {"no cruisers stolen at 10,000", StolenCruisers, [](Empire& e) { Fleet(e, 6'467); }, {{45, 0}}, "",
         nullptr},
        {"no cruisers stolen at 1 in 45", StolenCruisers, [](Empire& e) { Fleet(e, 6'468); }, {{45, 1}}, "",
         nullptr},
        {"no cruisers to steal", StolenCruisers, [](Empire& e) { Fleet(e, 6'468); }, {{45, 0}, {10, 0}}, "",
         nullptr},
        // 5,049 cruisers: v = 9 x 50 (51 by 99, 49 by 101).
        {"cruisers stolen of 5,049", StolenCruisers, [](Empire& e) { e.heavyCruisers = 5049; }, {{45, 0}, {10, 9}},
         "\xFE 450 cruisers were stolen by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.heavyCruisers = 4599; t.heavyCruisers = 450; }},
        {"one cruiser stolen", StolenCruisers, [](Empire& e) { e.heavyCruisers = 100; }, {{45, 0}, {10, 1}},
         "\xFE 1 cruisers were stolen by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.heavyCruisers = 99; t.heavyCruisers = 1; }},

        // The settled empire is worth 10,433 (1,000 planets x 10, 10 for
        // the money, 120 for 60 generals, 10,000 people / 33); soldiers
        // count one each.
        {"Aunt Edna below 100,000", AuntEdna, [](Empire& e) { e.soldiers = 99'999 - 10'433; },
         {{45, 0}, {10'000, 9'999}}, "\xFE 9999 cruisers were given to you by Aunt Edna!\n",
         [](Empire& e, PirateTeam&) { e.heavyCruisers = 9'999; }},
        {"Aunt Edna at 100,000", AuntEdna, [](Empire& e) { e.soldiers = 100'000 - 10'433; }, {{45, 0}}, "",
         nullptr},
        {"Aunt Edna gives 1", AuntEdna, NoChange, {{45, 0}, {10'000, 1}},
         "\xFE 1 cruisers were given to you by Aunt Edna!\n",
         [](Empire& e, PirateTeam&) { e.heavyCruisers = 1; }},
        {"Aunt Edna gives 0", AuntEdna, NoChange, {{45, 0}, {10'000, 0}}, "", nullptr},
    });
}

// Three planets, so that s = score x 3 / 3 is the score; 10,149 people at
// 50%: x = 10,149 / 200 x rnd(50) 48 = 50 x 48 = 2,400 before the score's
// cuts. (After rnd(8000) 2,499 the source's next rnd(50) is even.)
void Rioting(Empire& e, int score)
{
    OnlyType(e, kUrban, 3);
    // 10,149 is 51 x 199, so a divisor of 199 would give 51 where 200 gives 50, and the number
    // killed would differ.
    e.population = 10'149;
    e.taxRate = 50;
    e.score = score;
}

// In order: the riot itself, the factor for the killed, two draws for the insurgency and one for
// the screen. With 1 and 1 the insurgency goes from 0 to 1; with 0 and 0, in the edge cases, it
// goes to 3. The last is 1 so that no screen is shown and no key is needed.
const std::vector<Draw> kRiot = {{8000, 2499}, {50, 48}, {3, 1}, {7, 1}, {15, 1}};
constexpr const char* kViolence = "\xFE Violence increases in your empire!\n";

// Runs its own loop rather than Check, as the figures and the text are worked out from each row,
// which capture-free functions and fixed strings can't do. The scores come in pairs on either side
// of a cut: 101 and 100, 51 and 50, 11 and 10, 2 and 1.
TEST_F(YearEventsTest, HighTaxRiotsAtEachCutOfTheScore)
{
    struct Row {
        int score;
        int killed;
    };
    // 101: halved 1,200, less a fifth 960, less an eleventh 873, less a
    // seventeenth 822. 100 and 51: 1,920, 1,746, 1,644. 50 and 11: 2,182,
    // 2,054. 10 and 2: 2,259. 1: 2,400 uncut.
    const Row rows[] = {{101, 822},  {100, 1644}, {51, 1644}, {50, 2054},
                        {11, 2054},  {10, 2259},  {2, 2259},  {1, 2400}};
    // Each cut rounds down before the next is taken, so their order counts. For a score of 100:
    // 2,400 - 480 = 1,920, then 1,920 / 11 = 174 leaves 1,746, and 1,746 / 17 = 102 leaves 1,644.
    for (const Row& row : rows) {
        ScriptedCaller caller;
        Empire e = Settled();
        Rioting(e, row.score);
        SeedRandom(test::SeedForDraws(kRiot));
        EventYear year{e, Pirate(2), Caller()};
        HighTaxRiots(year);
        EXPECT_EQ(e.population, 10'149 - row.killed) << row.score;
        EXPECT_EQ(e.insurgency, 1) << row.score;
        EXPECT_EQ(caller.Screen(), "\xFE " + std::to_string(row.killed)
                                       + " million people were killed in riots due to high tax rates!\n" + kViolence)
            << row.score;
    }
}

TEST_F(YearEventsTest, HighTaxRiotsAtTheEdges)
{
    // The case of 501 people opens with 2,498 because after 2,499 the next rnd(50) is even and
    // could not be 1. Its single death survives the later cuts, as 1 / 5, 1 / 11 and 1 / 17 all
    // round to 0. At insurgency 7 neither rnd(3) nor rnd(7) is drawn. OnlyType must follow Rioting
    // where both are called, or Rioting's three planets would win.
    Check({
        // rnd(8000) 2,499 < 50 x 50; the score of 101 leaves 822 killed.
        {"riots", HighTaxRiots, [](Empire& e) { Rioting(e, 101); }, {{8000, 2499}, {50, 48}, {3, 0}, {7, 0}, {15, 0}},
         "[HighTax]\xFE 822 million people were killed in riots due to high tax rates!\n"
         "\xFE Violence increases in your empire!\n",
         [](Empire& e, PirateTeam&) { e.population = 10'149 - 822; e.insurgency = 3; }, " "},
        {"no riots at 2,500", HighTaxRiots, [](Empire& e) { Rioting(e, 101); }, {{8000, 2500}}, "", nullptr},
        {"insurgency 6 rises to 7 only", HighTaxRiots, [](Empire& e) { Rioting(e, 101); e.insurgency = 6; },
         {{8000, 2499}, {50, 48}, {3, 0}, {7, 0}, {15, 1}},
         "\xFE 822 million people were killed in riots due to high tax rates!\n"
         "\xFE Violence increases in your empire!\n",
         [](Empire& e, PirateTeam&) { e.population = 10'149 - 822; e.insurgency = 7; }},
        {"insurgency 7 stays without a word", HighTaxRiots, [](Empire& e) { Rioting(e, 101); e.insurgency = 7; },
         {{8000, 2499}, {50, 48}, {15, 1}},
         "\xFE 822 million people were killed in riots due to high tax rates!\n",
         [](Empire& e, PirateTeam&) { e.population = 10'149 - 822; }},
        // 501 people: x = 501 / 200 x 1 = 2, halved at a score of 101 to 1.
        {"riots at 501 people", HighTaxRiots, [](Empire& e) { Rioting(e, 101); e.population = 501; },
         {{8000, 2498}, {50, 1}, {3, 1}, {7, 1}, {15, 1}},
         "\xFE 1 million people were killed in riots due to high tax rates!\n"
         "\xFE Violence increases in your empire!\n",
         [](Empire& e, PirateTeam&) { e.population = 500; e.insurgency = 1; }},
        {"no riots at 500 people", HighTaxRiots, [](Empire& e) { Rioting(e, 101); e.population = 500; },
         {{8000, 2499}}, "", nullptr},
        {"no one killed", HighTaxRiots, [](Empire& e) { Rioting(e, 101); }, {{8000, 2499}, {50, 0}}, "", nullptr},
        // One planet and no score: 2,400 uncut.
        {"riots on one planet", HighTaxRiots, [](Empire& e) { Rioting(e, 0), OnlyType(e, kUrban, 1); },
         {{8000, 2499}, {50, 48}, {3, 1}, {7, 1}, {15, 1}},
         "\xFE 2400 million people were killed in riots due to high tax rates!\n"
         "\xFE Violence increases in your empire!\n",
         [](Empire& e, PirateTeam&) { e.population = 10'149 - 2'400; e.insurgency = 1; }},
        {"no riots without planets", HighTaxRiots, [](Empire& e) { Rioting(e, 0), OnlyType(e, kUrban, 0); },
         {{8000, 2499}}, "", nullptr},
    });
}

// 31 planets and 245,349 megatons: food / 700 = 350, so rnd(100) 99 takes
// 34,650. After rnd(30) 0 the source's rnd(100) is odd and its rnd(10)
// even: the velociraptors (1), the locusts (3) and the hungry sysop (5)
// never come; 6 is stolen food even for a remote caller.
void Stocked(Empire& e)
{
    OnlyType(e, kFood, 31);
    // Both neighbours of the divisor 700 would show: 245,349 / 699 is 351 and 245,349 / 701 is
    // 349, where 700 gives 350.
    e.food = 245'349;
}

// Sets an absolute figure, so it fits only cases that start with Stocked's food. The theft cases
// use it for the empire's side and add the team's gain themselves.
void FoodGone(Empire& e, PirateTeam&) { e.food = 245'349 - 34'650; }

TEST_F(YearEventsTest, FoodLostEachWay)
{
    // rnd(10) picks how the food goes, and only a theft then draws rnd(15) for the screen. The
    // \xFE mark comes before the screen's text here but after it in the other events, so keep the
    // order in the expected strings. Food is printed with a comma at the thousands, unlike riot
    // deaths and cruisers (2400, 9999). A loss of 0 ends the event before rnd(10).
    Check({
        {"crop disease", FoodLost, Stocked, {{30, 0}, {100, 99}, {10, 2}},
         "\xFE Crop disease destroyed 34,650 megatons of food!\n", FoodGone},
        {"Orlin Vask", FoodLost, Stocked, {{30, 0}, {100, 99}, {10, 4}},
         "\xFE Orlin Vask swallowed 34,650 megatons of food in one gulp!\n", FoodGone},
        {"stolen at 0", FoodLost, Stocked, {{30, 0}, {100, 99}, {10, 0}, {15, 0}},
         "\xFE [FoodLost]34,650 megatons of food were stolen by Blackbeard!\n",
         [](Empire& e, PirateTeam& t) { FoodGone(e, t); t.food = 34'650; t.grudge[4] = 2; }, " "},
        {"stolen at 8", FoodLost, Stocked, {{30, 0}, {100, 99}, {10, 8}, {15, 1}},
         "\xFE 34,650 megatons of food were stolen by Blackbeard!\n",
         [](Empire& e, PirateTeam& t) { FoodGone(e, t); t.food = 34'650; t.grudge[4] = 2; }},
        {"stolen at 6", FoodLost, Stocked, {{30, 0}, {100, 99}, {10, 6}, {15, 1}},
         "\xFE 34,650 megatons of food were stolen by Blackbeard!\n",
         [](Empire& e, PirateTeam& t) { FoodGone(e, t); t.food = 34'650; t.grudge[4] = 2; }},
        {"no loss at 30 planets", FoodLost, [](Empire& e) { Stocked(e), OnlyType(e, kFood, 30); }, {{30, 0}}, "",
         nullptr},
        {"no loss at 1 in 30", FoodLost, Stocked, {{30, 1}}, "", nullptr},
        // 699 megatons: w = 99 x 0; 700: w = 1 x 1.
        {"nothing to lose", FoodLost, [](Empire& e) { Stocked(e); e.food = 699; }, {{30, 0}, {100, 99}}, "",
         nullptr},
        {"one megaton", FoodLost, [](Empire& e) { Stocked(e); e.food = 700; }, {{30, 0}, {100, 1}, {10, 2}},
         "\xFE Crop disease destroyed 1 megatons of food!\n",
         [](Empire& e, PirateTeam&) { e.food = 699; }},
    });
}

// 101 food planets: w = rnd(5000) 4,995 / 3 x 101 = 1,665 x 101 = 168,165.
// (After rnd(1000) 50 the next rnd(5000) is 3 modulo 8.)
void Weathered(Empire& e)
{
    OnlyType(e, kFood, 101);
    // The stock equals the loss exactly. At 168,165 all of it goes; with one megaton less the
    // event takes nothing, rather than what there is.
    e.food = 168'165;
}

// Each event is tried at its highest chance and one beyond it, then at figures of 1 and 0 or close
// to them. The birthday draws rnd(5) for the kind of food only once the amount isn't 0.
TEST_F(YearEventsTest, FoodFumesAndBirthdays)
{
    // The first draws vary because the second depends on them: after rnd(1000) 50 the next
    // rnd(5000) is 3 modulo 8, which fits 4,995 but not 1, so that case opens on 48, still within
    // the limit. Divisions round down: 2 / 3 is 0 for the pump and 9 / 10 is 0 for the burp, and 0
    // shows no message.
    Check({
        {"harsh weather takes all the food", HarshWeather, Weathered, {{1000, 50}, {5000, 4995}},
         "\xFE 168,165 megatons of food were destroyed due to harsh weather.\n",
         [](Empire& e, PirateTeam&) { e.food = 0; }},
        {"harsh weather spares too little food", HarshWeather, [](Empire& e) { Weathered(e); e.food = 168'164; },
         {{1000, 50}, {5000, 4995}}, "", nullptr},
        {"no weather at 51", HarshWeather, Weathered, {{1000, 51}}, "", nullptr},
        {"no weather on 100 food planets", HarshWeather, [](Empire& e) { Weathered(e), OnlyType(e, kFood, 100); },
         {{1000, 50}}, "", nullptr},
        {"weather takes nothing", HarshWeather, Weathered, {{1000, 48}, {5000, 1}}, "", nullptr},

        {"birthday at 30", Birthday, NoChange, {{1000, 30}, {5000, 7}, {5, 4}},
         "\xFE You received 7 megatons of cheese for your birthday.\n",
         [](Empire& e, PirateTeam&) { e.food = 7; }},
        {"a birthday of 1", Birthday, NoChange, {{1000, 24}, {5000, 1}, {5, 1}},
         "\xFE You received 1 megatons of carrots and peas for your birthday.\n",
         [](Empire& e, PirateTeam&) { e.food = 1; }},
        {"no birthday at 31", Birthday, NoChange, {{1000, 31}}, "", nullptr},
        {"an empty birthday", Birthday, NoChange, {{1000, 27}, {5000, 0}}, "", nullptr},

        // 11 petroleum planets: b = rnd(11) 10 / 3 = 3.
        {"pumping accident", PumpingAccident, [](Empire& e) { OnlyType(e, kPetroleum, 11); },
         {{1000, 30}, {11, 10}}, "\xFE 3 exatons of toxic fumes were released due to a pumping accident.\n",
         [](Empire& e, PirateTeam&) { e.pollution = 3; }},
        {"a pumping accident of 1", PumpingAccident, [](Empire& e) { OnlyType(e, kPetroleum, 11); },
         {{1000, 30}, {11, 3}}, "\xFE 1 exatons of toxic fumes were released due to a pumping accident.\n",
         [](Empire& e, PirateTeam&) { e.pollution = 1; }},
        {"a pumping accident of 0", PumpingAccident, [](Empire& e) { OnlyType(e, kPetroleum, 11); },
         {{1000, 30}, {11, 2}}, "", nullptr},
        {"no pumping at 31", PumpingAccident, [](Empire& e) { OnlyType(e, kPetroleum, 11); }, {Chance(31, 30)}, "",
         nullptr},
        {"no pumping on 10 planets", PumpingAccident, [](Empire& e) { OnlyType(e, kPetroleum, 10); }, {{1000, 30}},
         "", nullptr},

        // 101 petroleum planets: b = rnd(101) 100 / 10 = 10.
        {"burping advisor", BurpingAdvisor, [](Empire& e) { OnlyType(e, kPetroleum, 101); },
         {{1000, 10}, {101, 100}},
         "\xFE 10 exatons of toxic fumes were released when one of your advisors burped.\n",
         [](Empire& e, PirateTeam&) { e.pollution = 10; }},
        {"a burp of 1", BurpingAdvisor, [](Empire& e) { OnlyType(e, kPetroleum, 101); }, {{1000, 10}, {101, 10}},
         "\xFE 1 exatons of toxic fumes were released when one of your advisors burped.\n",
         [](Empire& e, PirateTeam&) { e.pollution = 1; }},
        {"a burp of 0", BurpingAdvisor, [](Empire& e) { OnlyType(e, kPetroleum, 101); }, {{1000, 10}, {101, 9}},
         "", nullptr},
        {"no burp at 11", BurpingAdvisor, [](Empire& e) { OnlyType(e, kPetroleum, 101); }, {{1000, 11}}, "",
         nullptr},
        {"no burp on 100 planets", BurpingAdvisor, [](Empire& e) { OnlyType(e, kPetroleum, 100); }, {{1000, 10}},
         "", nullptr},
    });
}

// Chance(51, 50) asks for 1,051 in a range of 1,001,000 = 1,000 x 1,001. As the range is a
// multiple of both, one result fixes two remainders: 51 by 1,000, so nothing happens, and 50 by
// 1,001, so an event drawing from the wrong range would go ahead and fail the case.
TEST_F(YearEventsTest, SoldiersGeneralsAndAgents)
{
    // Deserters leave in full or not at all: 47 soldiers against a figure of 48 lose no one. The
    // grudge ends at 2 for captured agents and press-ganged soldiers but stays at 3 for deserters
    // and a captured general. For 3,001 agents a twentieth would still be 150, so the range of 200
    // shows that another rule applies above 3,000.
    Check({
        // 6 supply planets: b = rnd(25) 24 x (6 / 3) = 48, all the soldiers.
        {"deserters", Deserters, [](Empire& e) { OnlyType(e, kSupply, 6); e.soldiers = 48; },
         {{1000, 50}, {25, 24}}, "\xFE 48 soldiers desert your training camps.\n",
         [](Empire& e, PirateTeam& t) { e.soldiers = 0; t.soldiers = 48; }},
        {"too few soldiers to desert", Deserters, [](Empire& e) { OnlyType(e, kSupply, 6); e.soldiers = 47; },
         {{1000, 50}, {25, 24}}, "", nullptr},
        {"no deserters at 51", Deserters, [](Empire& e) { OnlyType(e, kSupply, 6); e.soldiers = 48; },
         {Chance(51, 50)}, "", nullptr},
        {"no deserters on 5 planets", Deserters, [](Empire& e) { OnlyType(e, kSupply, 5); e.soldiers = 48; },
         {{1000, 50}}, "", nullptr},
        {"no one deserts", Deserters, [](Empire& e) { OnlyType(e, kSupply, 6); e.soldiers = 48; },
         {{1000, 50}, {25, 0}}, "", nullptr},

        {"volunteers on one planet", Volunteers, [](Empire& e) { OnlyType(e, kUrban, 1); }, {{1000, 10}},
         "\xFE 5 soldiers joined your army.\n", [](Empire& e, PirateTeam&) { e.soldiers = 5; }},
        {"no volunteers at 11", Volunteers, NoChange, {{1000, 11}}, "", nullptr},
        {"no volunteers without planets", Volunteers, [](Empire& e) { OnlyType(e, kUrban, 0); }, {{1000, 10}}, "",
         nullptr},

        {"a general captured", GeneralCaptured, [](Empire& e) { e.generals = 51; }, {{1000, 50}},
         "\xFE 1 general was captured by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.generals = 50; t.generals = 1; }},
        {"no capture at 51", GeneralCaptured, [](Empire& e) { e.generals = 51; }, {{1000, 51}}, "", nullptr},
        {"no capture of 50 generals", GeneralCaptured, [](Empire& e) { e.generals = 50; }, {{1000, 50}}, "",
         nullptr},
        {"a general hanged", GeneralHanged, [](Empire& e) { e.generals = 51; }, {Chance(10, 11)},
         "\xFE 1 general lost a game of Solar Hangman, and was hanged.\n",
         [](Empire& e, PirateTeam&) { e.generals = 50; }},
        {"no hanging at 11", GeneralHanged, [](Empire& e) { e.generals = 51; }, {Chance(11, 10)}, "", nullptr},
        {"no hanging of 50 generals", GeneralHanged, [](Empire& e) { e.generals = 50; }, {{1000, 10}}, "",
         nullptr},
        {"a general lost bungee-jumping", GeneralBungee, [](Empire& e) { e.generals = 51; }, {Chance(10, 11)},
         "\xFE 1 general was lost bungee-jumping off the cliffs of Raekel IV.\n",
         [](Empire& e, PirateTeam&) { e.generals = 50; }},
        {"no bungee at 11", GeneralBungee, [](Empire& e) { e.generals = 51; }, {Chance(11, 10)}, "", nullptr},
        {"no bungee for 50 generals", GeneralBungee, [](Empire& e) { e.generals = 50; }, {{1000, 10}}, "",
         nullptr},

        // 501 agents: c = rnd(501 / 20 = 25).
        {"agents captured", AgentsCaptured, [](Empire& e) { e.covertAgents = 501; }, {{1000, 30}, {25, 24}},
         "\xFE 24 covert agents were captured by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.covertAgents = 477; t.covertAgents = 24; t.grudge[4] = 2; }},
        {"one agent captured", AgentsCaptured, [](Empire& e) { e.covertAgents = 501; }, {{1000, 30}, {25, 1}},
         "\xFE 1 covert agents were captured by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.covertAgents = 500; t.covertAgents = 1; t.grudge[4] = 2; }},
        {"no agent captured", AgentsCaptured, [](Empire& e) { e.covertAgents = 501; }, {{1000, 30}, {25, 0}}, "",
         nullptr},
        {"no capture at 31", AgentsCaptured, [](Empire& e) { e.covertAgents = 501; }, {Chance(31, 30)}, "", nullptr},
        {"no capture of 500 agents", AgentsCaptured, [](Empire& e) { e.covertAgents = 500; }, {{1000, 30}}, "",
         nullptr},
        // 3,000 agents: rnd(3,000 / 20 = 150); 3,001: rnd(200).
        {"agents captured of 3,000", AgentsCaptured, [](Empire& e) { e.covertAgents = 3000; },
         {{1000, 30}, {150, 149}}, "\xFE 149 covert agents were captured by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.covertAgents = 2851; t.covertAgents = 149; t.grudge[4] = 2; }},
        {"agents captured of 3,001", AgentsCaptured, [](Empire& e) { e.covertAgents = 3001; },
         {{1000, 30}, {200, 199}}, "\xFE 199 covert agents were captured by Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { e.covertAgents = 2802; t.covertAgents = 199; t.grudge[4] = 2; }},

        // 1,001 soldiers: d = rnd(1,001 / 20 = 50).
        {"press-ganged", PressGanged, [](Empire& e) { e.soldiers = 1001; }, {{1000, 50}, {50, 49}},
         "\xFE 49 soldiers have been forced to join the Blackbeard force.\n",
         [](Empire& e, PirateTeam& t) { e.soldiers = 952; t.soldiers = 49; t.grudge[4] = 2; }},
        {"one press-ganged", PressGanged, [](Empire& e) { e.soldiers = 1001; }, {{1000, 50}, {50, 1}},
         "\xFE 1 soldiers have been forced to join the Blackbeard force.\n",
         [](Empire& e, PirateTeam& t) { e.soldiers = 1000; t.soldiers = 1; t.grudge[4] = 2; }},
        {"no one press-ganged", PressGanged, [](Empire& e) { e.soldiers = 1001; }, {{1000, 49}, {50, 0}}, "",
         nullptr},
        {"no press gang at 51", PressGanged, [](Empire& e) { e.soldiers = 1001; }, {Chance(51, 50)}, "", nullptr},
        {"no press gang of 1,000 soldiers", PressGanged, [](Empire& e) { e.soldiers = 1000; }, {{1000, 50}}, "",
         nullptr},
    });
}

// Petroleum planets alone; each other type draws rnd(0).
std::vector<Draw> LossDraws(Draw petroleum, std::vector<Draw> after)
{
    std::vector<Draw> draws = {{90, 0}, petroleum};
    // A type with no planets draws rnd(0), which still moves the generator on, so these entries
    // can't be left out. The nine here and in RevoltDraws must follow the number of planet types.
    draws.insert(draws.end(), 9, Draw{0, 0});
    draws.insert(draws.end(), after.begin(), after.end());
    return draws;
}

TEST_F(YearEventsTest, PlanetsLost)
{
    // 537 petroleum planets: rnd(537 / 179 = 3), at most 537 / 100 = 5.
    const auto oil = [](Empire& e) { OnlyType(e, kPetroleum, 537); };
    // 537 is 3 x 179, so a divisor of 180 would give 2; 534 is 3 x 178, so 178 would give 3.
    // Together they pin 179. The draws for the screen and the disaster are made only after a loss.
    // Of the rnd(19) results tried here, 9 and 18 hand the planets to the team and leave its
    // grudge at 2; with the others they are simply gone.
    Check({
        {"two planets", PlanetsLost, oil, LossDraws({3, 2}, {{15, 0}, {19, 0}}),
         "[Planets]\xFE 2 planets were devastated by a tear in the fabric of space-time!\n",
         [](Empire& e, PirateTeam&) { e.Planets(kPetroleum).count = 535; }, " "},
        {"one planet", PlanetsLost, oil, LossDraws({3, 1}, {{15, 1}, {19, 1}}),
         "\xFE 1 planet was destroyed in a Supernova Explosion!\n",
         [](Empire& e, PirateTeam&) { e.Planets(kPetroleum).count = 536; }},
        {"captured at 9", PlanetsLost, oil, LossDraws({3, 2}, {{15, 1}, {19, 9}}),
         "\xFE 2 planets were captured by Blackbeard!\n",
         [](Empire& e, PirateTeam& t) { e.Planets(kPetroleum).count = 535; t.planets[kPetroleum] = 2; t.grudge[4] = 2; }},
        {"captured at 18", PlanetsLost, oil, LossDraws({3, 1}, {{15, 1}, {19, 18}}),
         "\xFE 1 planet was captured by Blackbeard!\n",
         [](Empire& e, PirateTeam& t) { e.Planets(kPetroleum).count = 536; t.planets[kPetroleum] = 1; t.grudge[4] = 2; }},
        {"none lost", PlanetsLost, oil, LossDraws({3, 0}, {}), "", nullptr},
        // 358 planets: rnd(358 / 179 = 2); 534: rnd(534 / 179 = 2).
        {"one of 358", PlanetsLost, [](Empire& e) { OnlyType(e, kPetroleum, 358); },
         LossDraws({2, 1}, {{15, 1}, {19, 5}}), "\xFE 1 planet was sucked into a black hole!\n",
         [](Empire& e, PirateTeam&) { e.Planets(kPetroleum).count = 357; }},
        {"one of 534", PlanetsLost, [](Empire& e) { OnlyType(e, kPetroleum, 534); },
         LossDraws({2, 1}, {{15, 1}, {19, 5}}), "\xFE 1 planet was sucked into a black hole!\n",
         [](Empire& e, PirateTeam&) { e.Planets(kPetroleum).count = 533; }},
        // 91 planets are enough for the draws, too few to lose one.
        {"91 planets", PlanetsLost, [](Empire& e) { OnlyType(e, kPetroleum, 91); }, LossDraws({0, 0}, {}), "",
         nullptr},
        {"90 planets", PlanetsLost, [](Empire& e) { OnlyType(e, kPetroleum, 90); }, {{90, 0}}, "", nullptr},
        {"not at 1 in 90", PlanetsLost, oil, {{90, 1}}, "", nullptr},
    });
}

// The revolt runs first of the year's events; the team is made too strong
// for the others while it runs.
void RevoltOnly(EventYear& y)
{
    // y.team must be Pirate(2), as RunRandomEvents is given the number 2 and not the team itself.
    const std::int32_t soldiers = y.team.soldiers;
    y.team.soldiers = 2'000'000'000;
    RunRandomEvents(y.e, 2, y.out);
    // Check compares the whole team, so the raised figure has to go. A change made to the soldiers
    // during the run is overwritten as well, so it can't be tested through this wrapper.
    y.team.soldiers = soldiers;
}

// The middle of five turns, today's Planet Master, `count` planets of the
// first type (its draw comes first, the other nine draw rnd(0)).
void RevoltTurn(Empire& e, int count, int tax)
{
    // Check doesn't restore the galaxy, so these fields are set again for each case. A case that
    // wants another Planet Master must change it after this call, as the ones with 49 and 50 team
    // planets do.
    Galaxy().turnsPerInterval = 5;
    Galaxy().planetMaster = 4;
    e.turnsUsedToday = 2;
    OnlyType(e, kPetroleum, count);
    e.taxRate = static_cast<std::int8_t>(tax);
}

// rnd(5) for the screen, rnd(m) for the first type, rnd(0) for the rest and
// rnd(40) for the leader (left out when no planet revolts).
std::vector<Draw> RevoltDraws(int screen, Draw first, int leader)
{
    // The draw for the screen comes before it is known whether a planet revolts, so it is listed
    // even for "no planet revolts".
    std::vector<Draw> draws = {{5, screen}, first};
    draws.insert(draws.end(), 9, Draw{0, 0});
    // A negative leader means no draw; 0 can't serve for that, as it is a real result that makes
    // the team lead.
    if (leader >= 0)
        draws.push_back({40, leader});
    return draws;
}

void Revolted(Empire& e, int count) { e.Planets(kPetroleum).count -= count; }

TEST_F(YearEventsTest, Revolt)
{
    // 100 planets at 50%: m = 50 / 10 x 100 / 100 = 5.
    const auto hundred = [](Empire& e) { RevoltTurn(e, 100, 50); };
    // An empty list means that the turn and ownership rules are settled before the first draw,
    // unlike the events that draw their chance first. 5,049 tests its divisor from both sides: by
    // 99 it would give 51 and allow a revolt against a team with 50 planets, by 101 it would give
    // 49 and stop the one with 49.
    Check({
        {"Orlin Vask leads", RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 1),
         "\xFE 4 planets revolt under the leadership of Orlin Vask.\n",
         [](Empire& e, PirateTeam&) { Revolted(e, 4); }},
        {"the team leads at 0", RevoltOnly, hundred, RevoltDraws(0, {5, 4}, 0),
         "[Revolt]\xFE 4 planets revolt under the leadership of Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { Revolted(e, 4); t.planets[kPetroleum] = 4; t.grudge[4] = 2; }, " "},
        {"the team leads at 8", RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 8),
         "\xFE 4 planets revolt under the leadership of Blackbeard.\n",
         [](Empire& e, PirateTeam& t) { Revolted(e, 4); t.planets[kPetroleum] = 4; t.grudge[4] = 2; }},
        {"Ziggy leads at 7", RevoltOnly, hundred, RevoltDraws(1, {5, 1}, 7),
         "\xFE 1 planets revolt under the leadership of Ziggy the Dinosaur.\n",
         [](Empire& e, PirateTeam&) { Revolted(e, 1); }},
        {"no planet revolts", RevoltOnly, hundred, RevoltDraws(1, {5, 0}, -1), "", nullptr},
        // 300 planets at 60%: m = 6 x 300 / 100 = 18.
        {"300 planets at 60%", RevoltOnly, [](Empire& e) { RevoltTurn(e, 300, 60); },
         RevoltDraws(1, {18, 17}, 1), "\xFE 17 planets revolt under the leadership of Orlin Vask.\n",
         [](Empire& e, PirateTeam&) { Revolted(e, 17); }},
        // 300 planets at 100%: m = 10 x 300 / 100 = 30, cut to 20.
        {"at most 20 of a type", RevoltOnly, [](Empire& e) { RevoltTurn(e, 300, 100); },
         RevoltDraws(1, {20, 19}, 1), "\xFE 19 planets revolt under the leadership of Orlin Vask.\n",
         [](Empire& e, PirateTeam&) { Revolted(e, 19); }},
        // 121 planets at 90%: m = 9 x 121 / 100 = 10 (by 99 it would be 11,
        // and this draw's rnd(11) 8).
        {"121 planets at 90%", RevoltOnly, [](Empire& e) { RevoltTurn(e, 121, 90); },
         RevoltDraws(1, {10, 9}, 3), "\xFE 9 planets revolt under the leadership of Dorn Halvey.\n",
         [](Empire& e, PirateTeam&) { Revolted(e, 9); }},
        // Not the Planet Master: 5,049 planets / 100 = 50, more than the
        // team's 49 planets; 300 of them count, m = 15.
        {"the team owns 49 planets", RevoltOnly,
         [](Empire& e) { RevoltTurn(e, 5049, 50); Galaxy().planetMaster = 3; Pirate(2).planets[kFood] = 49; },
         RevoltDraws(1, {15, 14}, 1), "\xFE 14 planets revolt under the leadership of Orlin Vask.\n",
         [](Empire& e, PirateTeam&) { Revolted(e, 14); }},
        {"the team owns 50 planets", RevoltOnly,
         [](Empire& e) { RevoltTurn(e, 5049, 50); Galaxy().planetMaster = 3; Pirate(2).planets[kFood] = 50; },
         {}, "", nullptr},
        {"not the middle turn", RevoltOnly, [](Empire& e) { RevoltTurn(e, 100, 50); e.turnsUsedToday = 3; }, {},
         "", nullptr},
    });
}

void OffersOnly(EventYear& y) { ArmsTraders(y.e, y.out); }

// Check compares plain text, so colours are read here from a CaptureStream. A colour belongs to
// the event as well as the name: Orlin Vask is 11 when he leads a revolt and 3 when he swallows
// the food.
TEST_F(YearEventsTest, NamesInTheirColours)
{
    struct Case {
        // Both the label and the text looked up in the output, so it must match the printed words
        // exactly.
        const char* name;
        int color;
        YearEvent event;
        void (*arrange)(Empire&);
        std::vector<Draw> draws;
    };
    const auto hundred = [](Empire& e) { RevoltTurn(e, 100, 50); };
    const auto oil = [](Empire& e) { OnlyType(e, kPetroleum, 537); };
    const auto disaster = [](int how) { return LossDraws({3, 2}, {{15, 1}, {19, how}}); };
    const Case cases[] = {
        {"Orlin Vask", 11, RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 1)},
        {"Emperor Reko", 13, RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 2)},
        {"Dorn Halvey", 14, RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 3)},
        {"Brodo Ziml", 9, RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 4)},
        {"King Jello", 2, RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 5)},
        {"a Talking Horse", 3, RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 6)},
        {"Ziggy the Dinosaur", 6, RevoltOnly, hundred, RevoltDraws(1, {5, 4}, 7)},
        {"Crop disease", 6, FoodLost, Stocked, {{30, 0}, {100, 99}, {10, 2}}},
        {"Orlin Vask", 3, FoodLost, Stocked, {{30, 0}, {100, 99}, {10, 4}}},
        {"tear in the fabric of space-time", 3, PlanetsLost, oil, disaster(0)},
        {"Supernova Explosion", 11, PlanetsLost, oil, disaster(1)},
        {"hungry sysop", 2, PlanetsLost, oil, disaster(2)},
        {"Nebular Collapse", 3, PlanetsLost, oil, disaster(3)},
        {"BBS Crash", 4, PlanetsLost, oil, disaster(4)},
        {"black hole", 8, PlanetsLost, oil, disaster(5)},
        {"inter-planetary warfare", 12, PlanetsLost, oil, disaster(6)},
        {"One-Eyed Purple Planet Eater", 13, PlanetsLost, oil, disaster(7)},
        {"Federation Starship", 10, PlanetsLost, oil, disaster(8)},
        // Too poor to buy: no question follows.
        {"Nuclear Bomb", 14, OffersOnly, [](Empire& e) { e.covertAgents = 100'000; e.money = 0; },
         {{20, 0}, {3, 1}, {5, 0}}},
    };
    for (const Case& c : cases) {
        // No keys are typed: the draws for screens are set to 1, and the arms traders meet an
        // empire without money, so no case should wait for an answer.
        ScriptedCaller caller;
        Empire e = Settled();
        c.arrange(e);
        const std::uint32_t seed = test::SeedForDraws(c.draws);
        // ASSERT ends the whole test at the first list that no seed gives, where Check goes on
        // with the case.
        ASSERT_TRUE(test::YieldsDraws(seed, c.draws)) << c.name;
        SeedRandom(seed);
        testing::CaptureStream out;
        EventYear year{e, Pirate(2), out};
        c.event(year);
        // The full text is part of the message, so a name printed differently can be told from a
        // wrong colour.
        EXPECT_EQ(out.ColorOf(c.name).foreground, c.color) << c.name << " in " << out.text;
    }
}

} // namespace
} // namespace qel
