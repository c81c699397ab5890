// The advisors' briefing, with a scripted caller and no help topics (so a
// hint shows as its missing key).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/advisors.h"
#include "screens/screens_fixture.h"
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
// The 1 keeps the economist in. The 8 and 7 set the rate above which she calls the taxes too high,
// 45, and the 3 and 0 the rate below which she calls them too low, 3. The tests seed right before
// the visit, so that its draws are the first of the sequence.
constexpr std::uint32_t kHighTaxes = 9000;  // 1, 8, 7, 3, 0: 7 + 8 + 30 = 45
// A tax rate of 1 lies below the 2 of this seed, so she asks for more tax.
constexpr std::uint32_t kLowTaxes = 9027;   // 0, 1, 0, 0, 2: 0 + 0 = 0 and 0 + 2 = 2

// The caller's screen with the word wrap undone: every line end a blank.
std::string Flat(std::string text)
{
    // One character replaces one, so a double blank after a sentence stays double. "seems to" at a
    // line's end and "be ill." on the next line become "seems to be ill.", which a test can look
    // for without knowing where the line wraps.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Text with every run of blanks and line ends made one blank, so that a
// wrapped line compares with the text as written.
std::string Words(std::string_view text)
{
    // Blanks at the start also shrink to one blank, because an empty result counts as not ending
    // in a blank. So a remark that begins on a new line equals one written with two blanks before
    // it, while an empty text stays empty.
    std::string words;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank)
            words += c;
        else if (words.empty() || words.back() != ' ')
            words += ' ';
    }
    return words;
}

// gtest builds a new fixture for each test, so the directory and the separator are set up afresh
// every time.
class AdvisorsTest : public ::testing::Test {
protected:
    // Fixes the separator before each test, so that the numbers on the screen do not depend on
    // what ran earlier in the same process.
    void SetUp() override { SetThousandsSeparator(','); }
    // 27 planets, one food planet of 53; 40 million people.
    static Empire Fresh(int year)
    {
        // The year is set after Reset, so that the argument stands. Negative years are under
        // protection; from year 0 on the briefing has its pause, for which those tests type a
        // blank, and the chiefs' reports.
        Empire e;
        e.Reset(0);
        e.year = static_cast<std::int16_t>(year);
        return e;
    }
    TempCurrentDir dir;
};

// Compares the whole screen, which pins the order of the advisors, the blank lines between them
// and the wrapping. Food: 40 million people eat 15 and 1,000 soldiers 30, together the 45 megatons
// told. Since 53 are produced, no line says that the food runs out.
TEST_F(AdvisorsTest, AnIllYearAfterProtection)
{
    ScriptedCaller caller;
    caller.Type(" ");
    Empire e = Fresh(13);
    // Above the 45 of kHighTaxes, so she finds the taxes too high. The tax-rate hint, which shows
    // at 23 in a later test, does not show at 50.
    e.taxRate = 50;
    e.netIncomePerPlanet = 1600;
    e.soldiers = 1000;
    // One general short for 1,000 soldiers, yet the screen has no line about generals: in year 13
    // the chief is ill and that is his whole report.
    e.generals = 19;
    // With 27 planets the ratio is (13 + 1,000) / 28 = 36 to (27 + 500) / 1,001 = 0, raised to 1.
    e.covertAgents = 1000;
    e.goodwill = 120;
    // A ticket and some research points silence the lottery and research hints, and the soldiers
    // silence theirs, so that the defense stations are the one hint left.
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

// The line about the food's end appears when there is a stock, the yearly need exceeds the harvest
// and the stock is gone within 29 years. First case: 410 eaten less 100 grown is 310 short a year,
// so 1,000 leaves 70 after three years and the fourth uses it up.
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
                          {100'000'000, 100, ""},  // more than 30 years
                          // 10 short a year: 281 lasts 28 years with 1 left,
                          // then the 29th; 291 still has 1 after 29 years, so
                          // it takes the 30th, which is never told.
                          {281, 400, "  Your food will last for 29 years."},
                          {291, 400, ""},
                          {5, 400, "  Your food will last for 1 years."}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        // A year under protection has no pause, so no key is typed.
        Empire e = Fresh(-10);
        e.food = c.food;
        e.population = 1000;
        e.soldiers = 1000;
        // The fresh empire has one food planet, so this rate is the whole harvest of a year.
        e.Planets(kFood).currentRate = c.rate;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string text = Flat(caller.Screen());
        // Turning c.last into a string compares its characters; comparing the bare pointers with
        // "" would not. The check works both ways: a line that should be absent fails the test as
        // much as one that is lacking.
        EXPECT_EQ(text.find("will last") != std::string::npos, std::string(c.last) != "") << c.food << text;
        if (*c.last != '\0') {
            EXPECT_NE(text.find(c.last), std::string::npos) << text;
        }
    }
}

// Year 12 finds the military chief well, so both of his warnings can appear: 19 generals lead 19 x
// 50 = 950 soldiers, and 250 fighters need (250 + 99) / 100 = 3 carriers.
TEST_F(AdvisorsTest, ForcesAndSpies)
{
    ScriptedCaller caller;
    caller.Type(" ");
    Empire e = Fresh(12);
    e.soldiers = 1000;
    e.generals = 19;  // 20 are needed
    e.fighters = 250;
    e.carriers = 1;
    e.weaponFlags = kWeaponMothership;  // counts as one carrier: 2 of 3
    // Ten kinds of planets at 100 each make the N = 1,000 of the spy ratio below.
    for (PlanetEntry& entry : e.planets)
        entry.count = 100;
    e.covertAgents = 10;
    e.goodwill = -51;
    e.taxRate = 1;
    SeedRandom(kLowTaxes);
    VisitAdvisors(e, Caller());
    const std::string text = Flat(caller.Screen());
    // The lines are looked for one by one, in no order, except that the last entry joins three
    // hints and so also pins their order and that nothing stands between them.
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

// At most one hint appears under protection, the first that applies. The rows show the order: too
// few planets comes before the nearness of the end (year -1 with 27 planets), and that comes
// before the command ship (year -4 without one). Below 100 planets the first hint wins.
TEST_F(AdvisorsTest, HintsUnderProtection)
{
    struct Case {
        int year;
        int tourism;
        int commandShip;
        int agents;
        const char* hint;  // "" for none
    };
    const Case cases[] = {
        {-10, 9, 0, 0, "no-planets"},      // 27 planets
        {-10, 90, 0, 0, "no-money"},       // 108 planets, 48 that earn: fewer than 54
        {-10, 200, 0, 0, "command-ship"},
        {-10, 200, 5, 0, "covert-agents"},
        {-10, 200, 5, 3, ""},
        {-4, 200, 0, 0, "almost-ready"},
        {-1, 9, 0, 0, "no-planets"},
        {-10, 81, 0, 0, "no-planets"},    // 99 planets
        {-10, 82, 0, 0, "command-ship"},  // 100 planets, 94 that earn
        {-5, 82, 5, 3, ""},               // -5 is not yet almost ready
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Fresh(c.year);
        e.Planets(kTourism).count = c.tourism;
        // In the table 90 is a mark, not a number of tourism planets: it stands for 9 tourism and
        // 84 education planets, which pass the planet check but not the one for money.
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
        // The end of the economist's excuse is the last text before the hint. Its "shortly." and
        // two line ends are the 10 characters skipped below, so the comparison covers the whole
        // rest of the screen and would also catch a second hint.
        const std::size_t tennis = text.find("shortly.\n\n");
        ASSERT_NE(tennis, std::string::npos) << text;
        EXPECT_EQ(text.substr(tennis + 10), expected) << c.year << " " << c.tourism;
    }
}

// The year decides the illness and the planets and agents the ratio, so one table tests both:
// years 3 and 23 find the chief ill, year 24 does not. First row: 100 planets give (50 + 1,000) /
// 101 = 10 to (100 + 500) / 1,001 = 0, raised to 1.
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
                          {24, 10, 1000, "is 10:1.", false},
                          {24, 1, 0, nullptr, false},   // no agents: no report
                          {24, 1, 1, "is 1:5.", false},  // (5 + 1) / 11, at least 1 : (10 + 0) / 2
                          // 10 planets: (5 + 17) / 11 = 2 : (10 + 8) / 18 = 1;
                          // (5 + 16) / 11 = 1 : (10 + 8) / 17 = 1.
                          {24, 1, 17, "is 2:1.", false},
                          {24, 1, 16, "is 1:1.", false},
                          // 100 planets: 1 : (100 + 5) / 11 = 9 and
                          // 1 : (100 + 7) / 15 = 7.
                          {24, 10, 10, "is 1:9.", false},
                          {24, 10, 14, "is 1:7.", false}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(" ");
        Empire e = Fresh(c.year);
        for (PlanetEntry& entry : e.planets)
            entry.count = c.planetsPerType;
        e.covertAgents = c.agents;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string text = Flat(caller.Screen());
        if (c.ratio) {
            EXPECT_NE(text.find(c.ratio), std::string::npos) << c.year << text;
        } else {
            // Without agents the advisor's title must be absent too, not just the ratio.
            EXPECT_EQ(text.find("Chief of Intelligence"), std::string::npos) << text;
        }
        EXPECT_EQ(text.find("any asprin.  He seems to be ill.") != std::string::npos, c.ill) << c.year;
    }
}

// The economist's remarks after the efficiency, up to the end of her
// paragraph; kHighTaxes draws a = 8, b = 7 (too much above 45) and 3, 0
// (too little below 3). The fresh empire's 27 planets hold 1 + 9 + 0 + 9 + 3
// = 22 that earn, far from too few.
TEST_F(AdvisorsTest, TheEconomistsRemarksOnTheirBounds)
{
    // The efficiency and the tax rate are tested apart: a rate of 10 lies between 3 and 45 and
    // draws no remark, and an efficiency of 0 draws none either.
    struct Case {
        int efficiency;
        int taxRate;
        int others;  // -1: the fresh planets; else 5 education, one each of
                     // tourism, petroleum, ore and urban, and this many food
        const char* remarks;
    };
    const char* const kRespectable = "  That is a respectable amount of profit.  You are a wise ruler!";
    const Case cases[] = {
        {2001, 10, -1, "  Congratulations!"},
        {2000, 10, -1, kRespectable},
        {1501, 10, -1, kRespectable},
        {1500, 10, -1, ""},
        {0, 10, -1, ""},
        {-1, 10, -1, "  This is not very good for your empire!!!"},
        {0, 45, -1, ""},  // 7 + 8 + 30 = 45 is not below 45
        {0, 46, -1, "  She thinks that you tax your people too much."},
        {0, 3, -1, ""},  // 3 is not below 3 + 0
        {0, 2, -1, "  She thinks that you should tax your people to raise revenue for the empire."},
        // 5 / 2 + 4 = 6 that earn, twice 6 = 12: not fewer than 12 planets,
        // but fewer than 13.
        {0, 10, 3, ""},
        {0, 10, 4, "  In her opinion, you have too few money-producing planets."},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Fresh(-10);
        e.netIncomePerPlanet = c.efficiency;
        e.taxRate = static_cast<std::int8_t>(c.taxRate);
        // Sets the whole mix of planets anew, so that the total is 5 + 4 + others: 12 with 3 food
        // planets, 13 with 4. The kinds set to 0 would otherwise add to the total.
        if (c.others >= 0) {
            for (PlanetEntry& entry : e.planets)
                entry.count = 1;
            e.Planets(kEducation).count = 5;
            for (int type : {kResearch, kGovernment, kSupply, kAntipollution})
                e.Planets(type).count = 0;
            e.Planets(kFood).count = c.others;
        }
        SeedRandom(kHighTaxes);
        VisitAdvisors(e, Caller());
        const std::string text = caller.Screen();
        const std::size_t from = text.find("(profit).");
        ASSERT_NE(from, std::string::npos) << text;
        // The paragraph ends at the first empty line. Without a remark that line follows
        // "(profit)." directly, so the text between is empty, as the rows with "" expect.
        const std::size_t to = text.find("\n\n", from);
        ASSERT_NE(to, std::string::npos) << text;
        EXPECT_EQ(Words(text.substr(from + 9, to - from - 9)), Words(c.remarks)) << c.efficiency << " " << c.taxRate;
    }
}

// Under protection with 100 planets: "no-money" while those that earn are
// fewer than 100 / 2 = 50.
TEST_F(AdvisorsTest, TheNoMoneyHintBelowHalfThePlanets)
{
    // Tourism and food change places one for one, so the total stays 100 and the hint about too
    // few planets stays silent. With 20, 20 + 30 = 50 earn, which is enough, and the next hint
    // shows; with 19 only 49 do.
    for (const int tourism : {20, 19}) {
        ScriptedCaller caller;
        Empire e = Fresh(-10);
        for (PlanetEntry& entry : e.planets)
            entry.count = 0;
        e.Planets(kTourism).count = tourism;
        e.Planets(kOre).count = 10;
        e.Planets(kPetroleum).count = 10;
        e.Planets(kUrban).count = 10;
        e.Planets(kFood).count = 70 - tourism;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string hint = tourism == 20 ? "command-ship" : "no-money";
        EXPECT_NE(caller.Screen().find("Text for hint-small-empire-" + hint + " not found.\n"), std::string::npos)
            << tourism << caller.Screen();
    }
}

// A general leads 50 soldiers and a carrier takes 100 fighters, and both needs are rounded up. The
// rows stand on either side of each step, such as 200 fighters for 2 carriers and 201 for 3.
TEST_F(AdvisorsTest, GeneralsAndCarriersOnTheirBounds)
{
    struct Case {
        int year;
        int soldiers;
        int generals;
        int fighters;
        int carriers;
        bool mothership;
        bool generalsLine;
        bool carriersLine;
    };
    const Case cases[] = {
        {12, 1000, 20, 0, 0, false, false, false},  // (1,000 + 49) / 50 = 20 are needed
        {0, 1001, 20, 0, 0, false, true, false},    // (1,001 + 49) / 50 = 21; year 0 is past protection
        {12, 0, 0, 200, 1, true, false, false},     // (200 + 99) / 100 = 2: the mothership is the second
        {12, 0, 0, 200, 1, false, false, true},
        {12, 0, 0, 200, 2, false, false, false},
        {12, 0, 0, 201, 2, false, false, true},  // (201 + 99) / 100 = 3
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(" ");
        Empire e = Fresh(c.year);
        e.soldiers = c.soldiers;
        e.generals = c.generals;
        e.fighters = c.fighters;
        e.carriers = c.carriers;
        e.weaponFlags = c.mothership ? kWeaponMothership : 0;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string text = Flat(caller.Screen());
        EXPECT_EQ(text.find("buy more generals") != std::string::npos, c.generalsLine) << c.soldiers << text;
        EXPECT_EQ(text.find("buy more carriers") != std::string::npos, c.carriersLine) << c.fighters << text;
    }
}

// From -50 to 100 the advisor says nothing, so each bound is tested with the value just beyond it.
TEST_F(AdvisorsTest, TheCoordinatorsRegardBeyondItsBounds)
{
    struct Case {
        int goodwill;
        const char* said;  // nullptr: nothing
    };
    const Case cases[] = {{100, nullptr},
                          {101, "looks favorably upon you."},
                          {-50, nullptr},
                          {-51, "looks unfavorably upon you."}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(" ");
        Empire e = Fresh(12);
        e.goodwill = c.goodwill;
        SeedRandom(kTennis);
        VisitAdvisors(e, Caller());
        const std::string text = Flat(caller.Screen());
        if (c.said) {
            // The word "looks" right before "favorably" keeps that case from matching
            // "unfavorably".
            EXPECT_NE(text.find(std::string("Coordinator ") + c.said), std::string::npos) << c.goodwill << text;
        } else {
            EXPECT_EQ(text.find("Chief of Relations"), std::string::npos) << c.goodwill << text;
        }
    }
}

TEST_F(AdvisorsTest, EveryHintAfterProtectionInItsOrder)
{
    ScriptedCaller caller;
    caller.Type(" ");
    Empire e = Fresh(12);
    e.insurgency = 1;
    // This rate brings the tax-rate hint; the rates 50 and 1 of the earlier tests do not.
    e.taxRate = 23;
    e.soldiers = 0;
    e.defenseStations = 0;
    e.pollution = 3;
    e.lotteryTickets = 0;
    e.researchPoints = 0;
    SeedRandom(kTennis);
    VisitAdvisors(e, Caller());
    std::string hints;
    for (const char* name : {"insurgency", "tax-rate", "soldiers", "defense-stations", "pollution", "lottery",
                             "research"})
        hints += std::string("Text for hint-") + name + " not found.\n";
    const std::string text = caller.Screen();
    // The sizes are unsigned: on a screen shorter than the hints the subtraction below would wrap
    // and substr would throw, so the test stops here first.
    ASSERT_GE(text.size(), hints.size());
    EXPECT_EQ(text.substr(text.size() - hints.size()), hints) << text;
}

// Each title after "Your " stands in colour 10.
TEST_F(AdvisorsTest, TheTitlesInTheirColour)
{
    // The keys still come from the scripted caller, although the text goes to the colour trace.
    ScriptedCaller caller;
    caller.Type(" ");
    Empire e = Fresh(13);
    // Agents and a goodwill above 100 make the last two advisors speak; without them their titles
    // would not appear at all.
    e.covertAgents = 10;
    e.goodwill = 120;
    SeedRandom(kHighTaxes);
    test::ColorTrace out;
    VisitAdvisors(e, out);
    for (const char* title : {"Agricultural Advisor", "Economic Advisor", "Chief of Military Maneuvers",
                              "Chief of Intelligence", "Chief of Relations"})
        EXPECT_NE(out.Text().find(std::string("Your {10}") + title + "{7}"), std::string::npos) << title << out.Text();
}

} // namespace
} // namespace qel
