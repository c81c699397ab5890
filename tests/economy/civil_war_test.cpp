// Riots, civil war and short military pay (turn step 19), with a scripted
// caller in a directory of its own (help topics, screens and news).
#include <gtest/gtest.h>

#include <string>

#include "config/resource.h"
#include "economy/civil_war.h"
#include "screens/screens_fixture.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/caller.h"
#include "terminal/random.h"
#include "terminal/temp_dir.h"
#include "terminal/test_caller.h"
#include "terminal/output_stream.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;
using test::TempCurrentDir;

// Reports end with this rule, and a question on hints or relief comes after it. It is part of the
// exact screen text, so a change of length or byte fails the comparisons.
const std::string kRule = std::string(75, '\xC4') + "\n";

// Text with the word wrap undone: every line end a blank.
std::string Flat(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// `lose` planets to be lost for unpaid upkeep, 10 of each type from
// Petroleum on.
void LoseFromTheFirstTypes(Empire& e, int lose)
{
    e.troubleFlags = kTroubleLosePlanets;
    for (int t = 0; t < kPlanetTypes && t * 10 < lose; ++t)
        e.planetsToLose[static_cast<std::size_t>(t)] = std::min(10, lose - t * 10);
}

// Ten planets of every type (or `perType`), 1,000 million people, a small
// army.
Empire Hundred(int perType = 10)
{
    Empire e;
    e.Reset(3);
    e.SetName("Tyrell");
    for (PlanetEntry& entry : e.planets)
        entry.count = perType;
    e.population = 1000;
    e.soldiers = 1000;
    e.fighters = 50;
    e.generals = 5;
    return e;
}

// The war moves lost planets into the shared galaxy record, writes news and may show a screen
// file, so each test starts from its own directory, a known market pool and a fixed random
// sequence.
class CivilWarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetThousandsSeparator(',');
        // Galaxy() outlives the single test and CivilUnrest adds the lost planets to it. Without
        // this line the expected pools of 110 and 200 would depend on which tests ran before.
        Galaxy().planetsOnMarket = 100;
        SeedRandom(7);
    }
    TempCurrentDir dir;
};

TEST_F(CivilWarTest, UnpaidUpkeepOfTenPlanetsIsAMinorCivilWar)
{
    // CivilUnrest is handed Caller(), while keys are typed into and output is read from this
    // object. It therefore has to exist before the call and stay alive until the checks are done.
    ScriptedCaller caller;
    caller.Type("\r");  // no hints (the default below p = 26)
    Empire e = Hundred();
    // The bit selects the upkeep branch, and planetsToLose says how many planets of each type go.
    // A type with 0, like ore here, is left out of the sentence that lists the losses.
    e.troubleFlags = kTroubleLosePlanets;
    e.planetsToLose[kPetroleum] = 4;
    e.planetsToLose[kFood] = 6;
    e.planetsToLose[kOre] = 0;
    const UnrestOutcome outcome = CivilUnrest(e, Caller());
    // p = 10 x 100 / 90 = 11.
    EXPECT_TRUE(outcome.civilWar);
    // The divisor is the number of planets left, not the number held before: 1,000 / 90 is 11.1,
    // cut to 11, although a tenth of the planets went.
    EXPECT_EQ(outcome.percent, 11);
    // The same 11 percent applies to people and forces, rounded down: 1,000 x 11 / 100 = 110
    // people and soldiers, 50 x 11 / 100 = 5 fighters. The generals' share is 0, so they are not
    // mentioned.
    EXPECT_EQ(caller.Screen(), "Without money, your empire plunges into a minor CIVIL WAR!\n"
                               "You lose 4 Petroleum and 6 Food planets (total 10) and 110 million people.\n"
                               "You also lose 110 soldiers and 5 fighters.\n"
                                   + kRule + "Display hints to avoid civil wars?  [y/N]  No\n");
    EXPECT_EQ(e.TotalPlanets(), 90);
    EXPECT_EQ(e.Count(kPetroleum), 6);
    EXPECT_EQ(e.Count(kFood), 4);
    EXPECT_EQ(Galaxy().planetsOnMarket, 110);
    EXPECT_EQ(e.population, 890);
    EXPECT_EQ(e.soldiers, 890);
    EXPECT_EQ(e.fighters, 45);
    EXPECT_EQ(e.generals, 5);  // 5 x 11 / 100 = 0
    EXPECT_EQ(e.insurgency, 1);
}

TEST_F(CivilWarTest, SeverityFollowsThePercentage)
{
    struct Case {
        int lose;  // from the Petroleum type on
        int percent;
        const char* severity;
        int perType = 10;  // planets of every type
    };
    // Losses are spread over the types so that no type runs out.
    const Case cases[] = {{16, 19, "minor"}, {20, 25, "small"}, {30, 42, "large"},
                          {38, 61, "major"}, {42, 72, "disastrous"},
                          {30, 30, "large", 13},  // 30 of 130: 30 x 100 / 100 = 30, not below 30
                          {1, 1, "minor"},        // a single planet: 100 / 99 = 1, a war all the same
                          {20, 20, "small", 12},  // 2,000 / 100
                          {23, 29, "small"},      // 2,300 / 77
                          {33, 49, "large"},      // 3,300 / 67
                          {40, 50, "major", 12},  // 4,000 / 80
                          {41, 69, "major"},      // 4,100 / 59
                          {70, 70, "disastrous", 17}};  // 7,000 / 100
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type("nn");
        Empire e = Hundred(c.perType);
        e.goodwill = 0;  // no relief
        LoseFromTheFirstTypes(e, c.lose);
        const UnrestOutcome outcome = CivilUnrest(e, Caller());
        EXPECT_EQ(outcome.percent, c.percent) << c.lose;
        EXPECT_NE(caller.SentText().find(std::string("a ") + c.severity + " CIVIL WAR!"), std::string::npos)
            << c.lose << caller.SentText();
    }
}

TEST_F(CivilWarTest, TheCivilWarScreenComesWithChancePInAHundred)
{
    dir.Write("Screens/CivilWar.TXT", "WAR SCREEN\n");
    struct Case {
        std::uint32_t seed;  // its rnd(100)
        bool shown;
    };
    const Case cases[] = {{102, true}, {100, false},  // 7 and 53 against p = 11
                          {SeedForNextDraw(11), true}};  // 11 is not above p
    for (const Case& c : cases) {
        ScriptedCaller caller;
        // Typed ahead, the first key goes to the screen, which reads one
        // after each of its lines; the pause takes the second.
        caller.Type(c.shown ? "x n" : "n");
        Empire e = Hundred();
        e.troubleFlags = kTroubleLosePlanets;
        e.planetsToLose[kPetroleum] = 10;
        SeedRandom(c.seed);
        (void)CivilUnrest(e, Caller());
        const std::string text = caller.Screen();
        EXPECT_EQ(text.find("WAR SCREEN") != std::string::npos, c.shown) << text;
        EXPECT_NE(text.find("Without money, your empire plunges into a minor CIVIL WAR!"), std::string::npos);
        EXPECT_EQ(caller.KeysLeft(), 0u);
    }
}

TEST_F(CivilWarTest, PlanetUpkeepWithoutLossesIsUnemploymentAndTakesPrecedence)
{
    ScriptedCaller caller;
    Empire e = Hundred();
    // Both bits: only the upkeep branch runs; nothing to lose, so no war
    // and nobody killed, and the food shortage is ignored.
    e.troubleFlags = kTroubleLosePlanets | kTroubleFoodShortage;
    // 200 of 1,000 people unfed would be 20 percent, enough to kill people and cost two planets of
    // each type. The unchanged population below therefore shows that the food branch did not run.
    e.yearTroubleData[13] = 200;
    const UnrestOutcome outcome = CivilUnrest(e, Caller());
    // handled is true although nothing was lost: it reports that a trouble bit was dealt with, not
    // that a war took place. Insurgency still becomes 1, as it does after a war.
    EXPECT_TRUE(outcome.handled);
    EXPECT_FALSE(outcome.civilWar);
    EXPECT_EQ(outcome.peopleKilled, 0);
    EXPECT_EQ(e.population, 1000);
    EXPECT_EQ(e.insurgency, 1);
    EXPECT_EQ(caller.Screen(), kRule);
}

TEST_F(CivilWarTest, FoodShortageWithFewPlanetsIsRiotsOnly)
{
    ScriptedCaller caller;
    Empire e = Hundred();
    e.troubleFlags = kTroubleFoodShortage;
    e.yearTroubleData[13] = 50;  // 5% unfed: 10 x 5 / 100 = 0 planets of each type
    const UnrestOutcome outcome = CivilUnrest(e, Caller());
    EXPECT_FALSE(outcome.civilWar);
    // In the food branch the percentage is the unfed share itself, 50 x 100 / 1,000 = 5, and not a
    // ratio of planets lost to planets left.
    EXPECT_EQ(outcome.percent, 5);
    // With no planet lost the result is riots, which still kill 5 percent: 50 people, 50 soldiers
    // and 50 x 5 / 100 = 2 fighters. No question follows, so no keys are typed.
    EXPECT_EQ(caller.Screen(),
              "Your people are in riots due to food shortages, but your officials prevent a\n"
              "civil war from breaking out.  However, 50 million people were killed in the\n"
              "riots.\n"
              "You also lose 50 soldiers and 2 fighters.\n"
                  + kRule);
    EXPECT_EQ(e.TotalPlanets(), 100);
    EXPECT_EQ(e.population, 950);
}

TEST_F(CivilWarTest, FoodShortageIsLimitedToThirtyPercent)
{
    ScriptedCaller caller;
    caller.Type("nn");
    Empire e = Hundred();
    e.goodwill = 0;
    e.troubleFlags = kTroubleFoodShortage;
    e.yearTroubleData[13] = 900;  // 90% unfed
    const UnrestOutcome outcome = CivilUnrest(e, Caller());
    // The cap works on the percentage before the losses are taken. Each type then loses 10 x 30 /
    // 100 = 3 planets, 30 in total, and 300 of the 1,000 people die instead of 900.
    EXPECT_EQ(outcome.percent, 30);
    EXPECT_TRUE(outcome.civilWar);
    EXPECT_EQ(outcome.planetsLost, 30);
    EXPECT_EQ(e.population, 700);
    // Food wars have their own scale of severity: 30 percent is major here, while the same figure
    // from unpaid upkeep is only large.
    EXPECT_NE(caller.SentText().find("Without food, your empire plunges into a major CIVIL WAR!"),
              std::string::npos);
}

TEST_F(CivilWarTest, ReliefAfterAWarOfTwentySixPercent)
{
    ScriptedCaller caller;
    caller.Type("n\r");  // no hints; accept the relief with Enter
    Empire e = Hundred();
    e.goodwill = 40;
    e.troubleFlags = kTroubleLosePlanets;
    // 21 lost of 100: p = 2100 / 79 = 26.
    for (int t = 0; t < 3; ++t)
        e.planetsToLose[static_cast<std::size_t>(t)] = 7;
    const std::int32_t moneyBefore = e.money;
    const UnrestOutcome outcome = CivilUnrest(e, Caller());
    ASSERT_EQ(outcome.percent, 26);
    // The relief is planets left x goodwill x 15, so 79 x 40 x 15 = 47,400. Both factors are taken
    // from after the losses but before goodwill drops to 15.
    EXPECT_EQ(e.money.Value(), moneyBefore + 79 * 40 * 15);
    EXPECT_EQ(e.goodwill, 15);
    const std::string text = caller.Screen();
    // From 26 percent on, the hints question defaults to yes, shown as [Y/n]. The milder war of 11
    // percent shows [y/N].
    EXPECT_NE(text.find("Display hints to avoid civil wars?  [Y/n]  No\n"
                        "The Galactic Coordinator offers to give you some funds to recover from the\n"
                        "civil war.  Do you accept?  [Y/n]  Yes\nYou receive 47,400 credits.\n" + kRule),
              std::string::npos)
        << text;
}

TEST_F(CivilWarTest, HintsInTheirOrderAndNewsOfAMajorWar)
{
    // A second directory on top of the fixture's. It is the current one until this test ends, so
    // the relative NEWS path below and here.Read mean the same place.
    TempCurrentDir here;
    // Each topic prints a single letter, so the order of the hints can be read from the screen as
    // G, T, F, C, L.
    here.Write("Text/Topics.HLP",
               "#key civil-war-general\nG\\n\n#end\n#key civil-war-tourism\nT\\n\n#end\n"
               "#key civil-war-long-term-food\nF\\n\n#end\n#key civil-war-continuous\nC\\n\n#end\n"
               "#key civil-war-loan\nL\\n\n#end\n");
    std::filesystem::create_directories("NEWS");
    ScriptedCaller caller;
    caller.Type("\rn");  // hints by default (p > 25); refuse the relief
    Empire e = Hundred();
    e.goodwill = 30;
    e.Planets(kOre).count = 5;  // fewer ore than tourism
    // Together with the five ore planets this leaves 100 - 5 - 10 = 85 planets before the war, the
    // base of the percentage below.
    e.Planets(kAntipollution).count = 0;
    e.Planets(kFood).currentRate = 1000;
    e.troubleFlags = kTroubleLosePlanets;
    // The losses fall on types that the lines above do not touch, so the war itself does not
    // change the ore, antipollution and food figures prepared for the hints.
    for (int t : {kEducation, kResearch, kGovernment, kUrban})
        e.planetsToLose[static_cast<std::size_t>(t)] = 10;  // 40 of 85, 45 left: p = 88
    const UnrestOutcome outcome = CivilUnrest(e, Caller());
    ASSERT_EQ(outcome.percent, 88);
    const std::string text = caller.Screen();
    EXPECT_NE(text.find("Display hints to avoid civil wars?  [Y/n]  Yes\n\nG\nT\n"
                        "Also, tourism profits decrease when you have pollution caused by petroleum\nplanets.\n"
                        "F\nC\nL\n\n\nHope this helps!\n\n"
                        "The Galactic Coordinator offers to give you some funds to recover from the\n"
                        "civil war.  Do you accept?  [Y/n]  No\n"
                        "The Galactic Coordinator wishes you luck in rebuilding your empire!\n"),
              std::string::npos)
        << text;
    // Refusing the relief costs nothing: goodwill stays at 30, whereas accepting it lowers
    // goodwill.
    EXPECT_EQ(e.goodwill, 30);
    // The news does not copy the severity word of the screen: it says major at 88 percent, where
    // the screen already says disastrous at 72.
    EXPECT_NE(here.Read("NEWS/NEWS0.MSG").find("^\\0FTyrell^\\07 has suffered a major civil war!"), std::string::npos);
}

TEST_F(CivilWarTest, LosingEveryPlanetNeverLeavesNegativeCounts)
{
    ScriptedCaller caller;
    caller.Type("nn");
    Empire e = Hundred();
    e.troubleFlags = kTroubleLosePlanets;
    // Asks for 500 planets where 100 exist. Each loss is cut to what the type holds, and
    // planetsLost reports those 100. No planet is left to divide by, so the result must be a total
    // loss, not a division by zero.
    e.planetsToLose.fill(50);  // more than every type holds
    const UnrestOutcome outcome = CivilUnrest(e, Caller());
    EXPECT_EQ(outcome.planetsLost, 100);
    EXPECT_EQ(e.TotalPlanets(), 0);
    EXPECT_EQ(e.population, 0);
    EXPECT_EQ(e.soldiers, 0);
    EXPECT_EQ(e.fighters, 0);
    EXPECT_EQ(Galaxy().planetsOnMarket, 200);
}

TEST_F(CivilWarTest, NoTroubleDoesNothing)
{
    ScriptedCaller caller;
    Empire e = Hundred();
    // A copy of the whole empire, so that the comparison also catches a change in a field that no
    // other test looks at.
    const Empire before = e;
    EXPECT_FALSE(CivilUnrest(e, Caller()).handled);
    EXPECT_EQ(e, before);
    EXPECT_EQ(caller.Sent(), "");
}

TEST_F(CivilWarTest, FoodSeverityFollowsThePercentage)
{
    struct Case {
        std::int32_t population;
        std::int32_t unfed;
        int perType;
        int petroleum;  // planets of the first type
        int percent;
        const char* severity;  // nullptr: no civil war
        const char* shown = "";
    };
    const Case cases[] = {
        {1000, 90, 12, 12, 9, "inconsequential"},  // 12 x 9 / 100 = 1 of every type
        {2000, 199, 12, 12, 9, "inconsequential"},  // 19,900 / 2,000
        {1000, 100, 12, 12, 10, "minor"},
        {1000, 190, 12, 12, 19, "minor"},
        {1000, 200, 12, 12, 20, "major"},
        {1000, 90, 11, 11, 9, nullptr, "due to food shortages"},  // 11 x 9 / 100 = 0
        {1000, 90, 10, 12, 9, "inconsequential", "(total 1)"},      // one petroleum planet only
        {1, 1, 10, 10, 30, "major"},                                // 100 / 1, at most 30
        {0, 0, 10, 10, 0, nullptr, ""},
        {1000, 0, 10, 10, 0, nullptr, ""},
        // 20 million people, 1 unfed: 5%, which kills 1 million.
        {20, 1, 10, 10, 5, nullptr, "However, 1 million people were killed in the riots."},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type("nn");
        Empire e = Hundred(c.perType);
        e.Planets(kPetroleum).count = c.petroleum;
        e.population = c.population;
        e.goodwill = 0;
        e.troubleFlags = kTroubleFoodShortage;
        e.yearTroubleData[13] = c.unfed;
        const UnrestOutcome outcome = CivilUnrest(e, Caller());
        const std::string text = Flat(caller.Screen());
        EXPECT_EQ(outcome.percent, c.percent) << c.unfed << text;
        EXPECT_EQ(outcome.civilWar, c.severity != nullptr) << c.unfed << text;
        if (c.severity) {
            EXPECT_NE(text.find(std::string("Without food, your empire plunges into a ") + c.severity + " CIVIL WAR!"),
                      std::string::npos)
                << text;
        }
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
        if (c.percent == 0) {
            EXPECT_EQ(text, Flat(kRule)) << c.population;
        }
    }
}

// p = 11 of 9 or 10 million people: 0 or 1 million killed.
TEST_F(CivilWarTest, TheWarsDeadAreToldOnlyWhenThereAreAny)
{
    for (const std::int32_t population : {9, 10}) {
        ScriptedCaller caller;
        caller.Type("n");
        Empire e = Hundred();
        e.population = population;
        e.troubleFlags = kTroubleLosePlanets;
        e.planetsToLose[kPetroleum] = 10;
        (void)CivilUnrest(e, Caller());
        const std::string told = population == 9 ? "(total 10).\n" : "(total 10) and 1 million people.\n";
        EXPECT_NE(caller.Screen().find("You lose 10 Petroleum planets " + told), std::string::npos) << caller.Screen();
    }
}

// The severity in colour 13 and the total in colour 14.
TEST_F(CivilWarTest, TheWarsColours)
{
    ScriptedCaller caller;
    caller.Type("n");
    Empire e = Hundred();
    e.troubleFlags = kTroubleLosePlanets;
    e.planetsToLose[kPetroleum] = 10;
    test::ColorTrace out;
    (void)CivilUnrest(e, out);
    EXPECT_NE(out.Text().find("plunges into a {13}minor CIVIL WAR{7}!"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("(total {14}10{7})"), std::string::npos) << out.Text();
}

// News of a war above 30%, while "News.CivilWar" is on.
TEST_F(CivilWarTest, NewsOfAWarAboveThirtyPercent)
{
    struct Case {
        int perType;
        int lose;
        bool newsOn;
        bool news;
    };
    const Case cases[] = {
        {13, 30, true, false},  // 3,000 / 100 = 30
        {10, 24, true, true},   // 2,400 / 76 = 31
        {10, 24, false, false},
    };
    std::filesystem::create_directories("NEWS");
    for (const Case& c : cases) {
        std::filesystem::remove("NEWS/NEWS0.MSG");
        ResetResources();
        if (!c.newsOn)
            LoadResourceText("News.CivilWar 0\n");
        ScriptedCaller caller;
        caller.Type("nn");
        Empire e = Hundred(c.perType);
        e.goodwill = 0;
        LoseFromTheFirstTypes(e, c.lose);
        (void)CivilUnrest(e, Caller());
        const bool written = std::filesystem::exists("NEWS/NEWS0.MSG") &&
                             dir.Read("NEWS/NEWS0.MSG").find("has suffered a major civil war!") != std::string::npos;
        EXPECT_EQ(written, c.news) << c.lose << " " << c.newsOn;
    }
    ResetResources();
}

// Relief needs goodwill above 24, p above 25, under 100,000,000 in money
// and bank, and fewer than 2,000 forces or 300 planets; it gives planets x
// goodwill (at most 100) x 15. The war of 21 planets leaves 79 and p = 26;
// one of 90 or 91 of 390 leaves 300 or 299 and p = 30, when 10 of each unit
// keep 7 and the agents make up the rest of the forces.
TEST_F(CivilWarTest, ReliefOnItsBounds)
{
    struct Case {
        const char* name;
        std::int32_t goodwill;
        std::int32_t money;
        std::int32_t bank;
        int perType;  // 0: the hundred planets, losing 7 of each of the first three types
        int lose;
        std::int32_t agents;
        std::int64_t relief;  // 0: none offered
    };
    const Case cases[] = {
        {"goodwill 25", 25, 10'000, 0, 0, 0, 0, 79 * 25 * 15},
        {"goodwill 24", 24, 10'000, 0, 0, 0, 0, 0},
        {"goodwill 100", 100, 10'000, 0, 0, 0, 0, 79 * 100 * 15},
        {"goodwill 101 counts as 100", 101, 10'000, 0, 0, 0, 0, 79 * 100 * 15},
        {"wealth just under the limit", 40, 99'999'999, 0, 0, 0, 0, 79 * 40 * 15},
        {"wealth at the limit", 40, 90'000'000, 10'000'000, 0, 0, 0, 0},
        {"2,000 forces and 300 planets", 40, 10'000, 0, 39, 90, 1'972, 0},
        {"1,999 forces", 40, 10'000, 0, 39, 90, 1'971, 300 * 40 * 15},
        {"299 planets", 40, 10'000, 0, 39, 91, 1'972, 299 * 40 * 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCaller caller;
        caller.Type("n\r");
        Empire e = Hundred(c.perType > 0 ? c.perType : 10);
        e.goodwill = c.goodwill;
        e.money = c.money;
        e.bank = c.bank;
        if (c.perType > 0) {
            e.soldiers = e.fighters = e.defenseStations = e.heavyCruisers = 10;
            e.generals = 0;
            e.covertAgents = c.agents;
            LoseFromTheFirstTypes(e, c.lose);
        } else {
            e.troubleFlags = kTroubleLosePlanets;
            for (int t = 0; t < 3; ++t)
                e.planetsToLose[static_cast<std::size_t>(t)] = 7;
        }
        const UnrestOutcome outcome = CivilUnrest(e, Caller());
        ASSERT_EQ(outcome.percent, c.perType > 0 ? 30 : 26) << caller.Screen();
        const std::string text = Flat(caller.Screen());
        EXPECT_EQ(text.find("offers to give you some funds") != std::string::npos, c.relief > 0) << text;
        EXPECT_EQ(e.money.Value(), c.money + c.relief);
    }
}

// Hints by default and relief both need p above 25: a war of 20 of 100
// planets (p = 25) asks about hints with the default no and offers no
// relief, goodwill 40 and all.
TEST_F(CivilWarTest, HintsAreNotOfferedByDefaultAtTwentyFive)
{
    ScriptedCaller caller;
    caller.Type("\r");
    Empire e = Hundred();
    e.goodwill = 40;
    LoseFromTheFirstTypes(e, 20);
    ASSERT_EQ(CivilUnrest(e, Caller()).percent, 25);
    EXPECT_NE(caller.Screen().find("Display hints to avoid civil wars?  [y/N]  No\n"), std::string::npos)
        << caller.Screen();
    EXPECT_EQ(caller.Screen().find("offers to give you some funds"), std::string::npos) << caller.Screen();
    EXPECT_EQ(e.goodwill, 40);
}

// Each hint only while its comparison holds strictly: as many ore as
// tourism planets, an antipollution capacity equal to the petroleum
// planets, and food production equal to what is eaten give none of theirs.
TEST_F(CivilWarTest, HintsOnTheirBounds)
{
    TempCurrentDir here;
    here.Write("Text/Topics.HLP",
               "#key civil-war-general\nG\\n\n#end\n#key civil-war-tourism\nT\\n\n#end\n"
               "#key civil-war-long-term-food\nF\\n\n#end\n#key civil-war-continuous\nC\\n\n#end\n"
               "#key civil-war-loan\nL\\n\n#end\n");
    std::filesystem::create_directories("NEWS");
    struct Case {
        const char* name;
        void (*setUp)(Empire&);
        const char* hints;
    };
    const Case cases[] = {
        // 40 of 90 lost: p = 80.
        {"as many ore as tourism", [](Empire& x) { x.Planets(kOre).count = 10; }, "G\nF\nC\nL\n"},
        // One antipollution planet of rate 10 against 10 petroleum planets;
        // 40 of 86 lost: p = 86.
        {"antipollution equal to petroleum",
         [](Empire& x) {
             x.Planets(kAntipollution).count = 1;
             x.Planets(kAntipollution).currentRate = 10;
         },
         "G\nT\n\nF\nC\nL\n"},
        // 40 of 85 lost: p = 88 leaves 120 million people and 180 of the
        // 1,500 soldiers, who eat 45 + 5 = 50, what 10 food planets of rate
        // 5 produce.
        {"food production equal to what is eaten",
         [](Empire& x) {
             x.soldiers = 1500;
             x.Planets(kFood).currentRate = 5;
         },
         "G\nT\nAlso, tourism profits decrease when you have pollution caused by petroleum\nplanets.\nC\nL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCaller caller;
        caller.Type("\rn");
        Empire e = Hundred();
        e.goodwill = 30;
        e.Planets(kOre).count = 5;
        e.Planets(kAntipollution).count = 0;
        e.Planets(kFood).currentRate = 1000;
        c.setUp(e);
        e.troubleFlags = kTroubleLosePlanets;
        for (int t : {kEducation, kResearch, kGovernment, kUrban})
            e.planetsToLose[static_cast<std::size_t>(t)] = 10;
        (void)CivilUnrest(e, Caller());
        EXPECT_NE(caller.Screen().find(std::string("[Y/n]  Yes\n\n") + c.hints + "\n\nHope this helps!\n"),
                  std::string::npos)
            << caller.Screen();
    }
}

TEST(MilitaryPay, ShortfallsAndDeserters)
{
    constexpr int kSum = 1000;
    struct Case {
        int effectiveness;
        int shortfall;
        bool payShort;
        int effectivenessAfter;
        int soldiersAfter;
        int afterShortfall = kSum;  // as the bills left it
    };
    const Case cases[] = {
        {50, 0, false, 50, 1000},     // a year without shortfall
        {50, -20, true, 30, 1000},    // pay short, still above 0
        {50, -60, true, 0, 900},      // 10% desert
        {50, -99, true, 0, 800},      // at most 20%
        {50, -60, false, 0, 1000},    // below 0 without the bit: no deserters
        {95, 10, false, 100, 1000},   // kept within 100
        // The army went hungry after the bills: the shortfall is worse than
        // the bills' figure. At 0 the shortfall still applies; at -1, 1%
        // deserts.
        {50, -19, true, 31, 1000, 0},
        {50, -19, true, 0, 990, -1},
        {10, -19, true, 0, 1000, 10},  // 10 - 19 is kept at 0
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Hundred();
        e.effectiveness = static_cast<std::int8_t>(c.effectiveness);
        e.militaryPayShortfall = static_cast<std::int8_t>(c.shortfall);
        e.effectivenessAfterShortfall =
            static_cast<std::int8_t>(c.afterShortfall == kSum ? c.effectiveness + c.shortfall : c.afterShortfall);
        if (c.payShort)
            e.troubleFlags = kTroubleMilitaryPayShort;
        MilitaryPay(e, Caller());
        EXPECT_EQ(e.effectiveness, c.effectivenessAfter) << c.shortfall;
        EXPECT_EQ(e.soldiers, c.soldiersAfter) << c.shortfall;
    }
}

TEST(MilitaryPay, DesertersAreReportedInTheirOrder)
{
    ScriptedCaller caller;
    Empire e = Hundred();
    e.heavyCruisers = 100;
    e.defenseStations = 9;  // 10% of 9 is 0: not reported
    e.carriers = 30;
    // Hundred's five generals would lose 10 percent of 5, which is 0, and drop out of the report.
    // Fifty give the 5 expected below.
    e.generals = 50;
    e.effectiveness = 50;
    e.militaryPayShortfall = -60;
    // MilitaryPay takes this sum as it is given, so it has to agree with the two lines above: 50 -
    // 60 = -10, a loss of 10 percent.
    e.effectivenessAfterShortfall = -10;
    e.troubleFlags = kTroubleMilitaryPayShort;
    MilitaryPay(e, Caller());
    EXPECT_EQ(caller.Screen(), "100 troops desert you.\n"
                               "5 generals leave your army.\n"
                               "5 fighters decay due to lack of maintainance funds.\n"
                               "10 heavy cruisers decompose due to lack of funds.\n"
                               "3 carriers are no longer functional.\n"
                                   + kRule);
    EXPECT_EQ(e.defenseStations, 9);
    EXPECT_EQ(e.carriers, 27);
}

// One of each kind deserts at 10% of 10; each is told, and any loss ends
// with a rule.
TEST(MilitaryPay, EachKindThatDesertsIsTold)
{
    struct Case {
        std::int32_t Empire::*count;
        const char* told;  // nullptr: nothing deserts
    };
    const Case cases[] = {
        {&Empire::soldiers, "1 troops desert you.\n"},
        {&Empire::generals, "1 generals leave your army.\n"},
        {&Empire::fighters, "1 fighters decay due to lack of maintainance funds.\n"},
        {&Empire::heavyCruisers, "1 heavy cruisers decompose due to lack of funds.\n"},
        {&Empire::defenseStations, "1 defense stations fall into ruins.\n"},
        {&Empire::carriers, "1 carriers are no longer functional.\n"},
        {&Empire::soldiers, nullptr},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Hundred();
        e.soldiers = e.fighters = e.defenseStations = e.heavyCruisers = e.generals = e.carriers = 0;
        if (c.told)
            e.*c.count = 10;
        e.effectiveness = 50;
        e.militaryPayShortfall = -60;
        e.effectivenessAfterShortfall = -10;
        e.troubleFlags = kTroubleMilitaryPayShort;
        MilitaryPay(e, Caller());
        EXPECT_EQ(caller.Screen(), c.told ? c.told + kRule : std::string()) << (c.told ? c.told : "none");
        EXPECT_EQ(e.*c.count, c.told ? 9 : 0);
    }
}

} // namespace
} // namespace qel
