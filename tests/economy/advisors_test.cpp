// The advisors' briefing, with a scripted caller and no help topics (so a
// hint shows as its missing key).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/advisors.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/temp_dir.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;
using test::TempCurrentDir;

// Seeds and their first draws rnd(10), rnd(10), rnd(10), rnd(5), rnd(5).
constexpr std::uint32_t kTennis = 9002;     // 5: the economist is out
constexpr std::uint32_t kHighTaxes = 9000;  // 1, 8, 7, 3, 0: 7 + 8 + 30 = 45
constexpr std::uint32_t kLowTaxes = 9027;   // 0, 1, 0, 0, 2: 0 + 0 = 0 and 0 + 2 = 2

// The caller's screen with the word wrap undone: every line end a blank.
std::string Flat(std::string text)
{
    // One newline becomes exactly one blank, so neighbouring hint lines join with a single space
    // in the flat text and an empty line leaves two blanks.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

class AdvisorsTest : public ::testing::Test {
protected:
    void SetUp() override { SetThousandsSeparator(','); }
    // 27 planets, one food planet of 53; 40 million people.
    static Empire Fresh(int year)
    {
        Empire e;
        e.Reset(0);
        // The year has to follow Reset, which fills in the starting state.
        e.year = static_cast<std::int16_t>(year);
        return e;
    }
    TempCurrentDir dir;
};

// Compares the whole screen, so an extra line fails as surely as a missing one. The food need is
// 40 x 0.38 = 15 for the people plus 30 for 1,000 soldiers, 45 in all. With 27 planets the spy
// ratio is (13 + 1,000) / 28 = 36 to (27 + 500) / 1,001 = 0, raised to 1.
TEST_F(AdvisorsTest, AnIllYearAfterProtection)
{
    ScriptedCaller caller;
    caller.Type(" ");
    Empire e = Fresh(13);
    // The seed draws a limit of 45, so a rate of 50 counts as too high.
    e.taxRate = 50;
    e.netIncomePerPlanet = 1600;
    e.soldiers = 1000;
    // One general short for 1,000 soldiers, yet the screen doesn't say so: in year 13 the illness
    // takes the place of the military report.
    e.generals = 19;
    e.covertAgents = 1000;
    e.goodwill = 120;
    // A ticket and some research points keep those two hints away and leave only the one on
    // defense stations; ForcesAndSpies sets neither and gets all three.
    e.lotteryTickets = 1;
    e.researchPoints = 5;
    SeedRandom(kHighTaxes);
    VisitAdvisors(e, Caller());
    EXPECT_EQ(caller.Screen(),
              "\n"
              "Your Agricultural Advisor reports that your food planets produce 53 megatons\n"
              "of food, and your empire requires 45 megatons.\n"
              "\n"
              "Your Economic Advisor's report states that your empire has an efficiency of\n"
              "1600 credits per planet (profit).  That is a respectable amount of profit.\n"
              "You are a wise ruler!  She thinks that you tax your people too much.\n"
              "\n"
              "Your Chief of Military Maneuvers asks you if you have any asprin.  He seems to\n"
              "be ill.\n"
              "\n"
              "Your Chief of Intelligence reports that your covert agent / planet ratio is\n"
              "36:1.\n"
              "\n"
              "Your Chief of Relations says that the Galactic Coordinator looks favorably\n"
              "upon you.\n"
              "\n"
              "Text for hint-defense-stations not found.\n")
        << caller.Screen();
    EXPECT_EQ(caller.KeysLeft(), 0u);  // the pause took the key
}

TEST_F(AdvisorsTest, FoodThatRunsOut)
{
    struct Case {
        int food;
        int rate;
        const char* last;  // "" for no line
    };
    // 1,000 million people and 1,000 soldiers eat 380 + 30 a year.
    const Case cases[] = {{1000, 100, "  Your food will last for 4 years."},
                          {0, 100, ""},
                          {1000, 410, ""},
                          {100'000'000, 100, ""}};  // more than 30 years
    // Caller, empire and seed are renewed for each row, so no screen text or random draw carries
    // over from the row before.
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Fresh(-10);
        e.food = c.food;
        e.population = 1000;
        e.soldiers = 1000;
        e.Planets(kFood).currentRate = c.rate;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string text = Flat(caller.Screen());
        // Checks both directions at once: the line must be there when a row has text and must be
        // missing when it has none. Wrapping c.last in a string compares the characters, not the
        // pointers.
        EXPECT_EQ(text.find("will last") != std::string::npos, std::string(c.last) != "") << c.food << text;
        if (*c.last != '\0') {
            EXPECT_NE(text.find(c.last), std::string::npos) << text;
        }
    }
}

TEST_F(AdvisorsTest, ForcesAndSpies)
{
    ScriptedCaller caller;
    caller.Type(" ");
    Empire e = Fresh(12);
    e.soldiers = 1000;
    // A general leads 50 soldiers, so 19 of them lead the 950 of the expected line.
    e.generals = 19;  // 20 are needed
    // At 100 fighters a carrier, 250 need three. The mothership counts towards that need, but the
    // sentence on the screen gives only what the one real carrier takes, 100.
    e.fighters = 250;
    e.carriers = 1;
    e.weaponFlags = kWeaponMothership;  // counts as one carrier: 2 of 3
    // Ten planet types at 100 each give the 1,000 planets that the spy ratio below is worked out
    // from.
    for (PlanetEntry& entry : e.planets)
        entry.count = 100;
    e.covertAgents = 10;
    e.goodwill = -51;
    // A rate of 1 is under the drawn 2, so the advice is to tax more; the last check makes sure
    // that the opposite advice isn't given as well.
    e.taxRate = 1;
    SeedRandom(kLowTaxes);
    VisitAdvisors(e, Caller());
    const std::string text = Flat(caller.Screen());
    for (const char* line : {
             "You have 1000 soldiers and your generals can lead 950 to battle.",
             "You have 250 fighters and your carriers can take 100 to battle.",
             // (1,000 / 2 + 10) / 1,001 = 0, at least 1; (1,000 + 5) / 11 = 91.
             "ratio is 1:91.",
             "looks unfavorably upon you.",
             "She thinks that you should tax your people to raise revenue",
             "Text for hint-defense-stations not found. Text for hint-lottery not found. "
             "Text for hint-research not found.",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(text.find("tax your people too much"), std::string::npos);
}

TEST_F(AdvisorsTest, HintsUnderProtection)
{
    struct Case {
        int year;
        int tourism;
        int commandShip;
        int agents;
        const char* hint;  // "" for none
    };
    // The rows show which hint wins when several would fit, since one visit prints at most one.
    // Command ship comes before covert agents, and at year -4 the row that would name the command
    // ship at -10 gets almost-ready instead.
    const Case cases[] = {
        {-10, 9, 0, 0, "no-planets"},      // 27 planets
        {-10, 90, 0, 0, "no-money"},       // 108 planets, 48 that earn: fewer than 54
        {-10, 200, 0, 0, "command-ship"},
        {-10, 200, 5, 0, "covert-agents"},
        {-10, 200, 5, 3, ""},
        {-4, 200, 0, 0, "almost-ready"},
        {-1, 9, 0, 0, "no-planets"},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Fresh(c.year);
        e.Planets(kTourism).count = c.tourism;
        // Here 90 is a marker, not a count. The row keeps the starting 9 tourism planets and
        // raises education to 84, for 108 planets in all, of which the 48 that earn are fewer than
        // half.
        if (c.tourism == 90) {
            e.Planets(kTourism).count = 9;
            e.Planets(kEducation).count = 84;
        }
        e.commandShip = static_cast<std::int8_t>(c.commandShip);
        e.covertAgents = c.agents;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string text = caller.Screen();
        const std::string expected =
            *c.hint == '\0' ? std::string() : "Text for hint-small-empire-" + std::string(c.hint) + " not found.\n";
        // The economist's excuse ends in these ten characters, so tennis + 10 is where the rest of
        // the briefing starts. The assertion must stop the test on a miss, because npos + 10 would
        // wrap round to 9.
        const std::size_t tennis = text.find("shortly.\n\n");
        ASSERT_NE(tennis, std::string::npos) << text;
        // Comparing the whole remainder also proves that no other report follows the excuse under
        // protection.
        EXPECT_EQ(text.substr(tennis + 10), expected) << c.year << " " << c.tourism;
    }
}

TEST_F(AdvisorsTest, SpyRatiosAndIllYears)
{
    struct Case {
        int year;
        int planetsPerType;
        int agents;
        const char* ratio;
        bool ill;
    };
    // (N / 2 + agents) / (N + 1) : (N + agents / 2) / (agents + 1), each
    // at least 1.
    const Case cases[] = {{3, 10, 1000, "is 10:1.", true},
                          {23, 100, 10, "is 1:91.", true},
                          {24, 10, 1000, "is 10:1.", false}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(" ");
        Empire e = Fresh(c.year);
        // Ten per type make 100 planets: (50 + 1,000) / 101 = 10 to (100 + 500) / 1,001 = 0,
        // raised to 1, hence 10:1. A hundred per type make 1,000 and give 1:91.
        for (PlanetEntry& entry : e.planets)
            entry.count = c.planetsPerType;
        e.covertAgents = c.agents;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string text = Flat(caller.Screen());
        EXPECT_NE(text.find(c.ratio), std::string::npos) << c.year << text;
        EXPECT_EQ(text.find("any asprin.  He seems to be ill.") != std::string::npos, c.ill) << c.year;
    }
}

} // namespace
} // namespace qel
