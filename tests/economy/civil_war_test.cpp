// Riots, civil war and short military pay (turn step 19), with a scripted
// caller in a directory of its own (help topics, screens and news).
#include <gtest/gtest.h>

#include <string>

#include "economy/civil_war.h"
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

// Ten planets of every type, 1,000 million people, a small army.
Empire Hundred()
{
    // Round figures let a percentage be read straight from the result: 11 percent of 1,000
    // soldiers is 110. Money and goodwill keep what Reset gives them, so a test whose result
    // depends on goodwill sets it itself.
    Empire e;
    e.Reset(3);
    e.SetName("Tyrell");
    for (PlanetEntry& entry : e.planets)
        entry.count = 10;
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
    // perType has a default, so the first five rows leave it out and work with 100 planets. The
    // last row sets 13 to reach exactly 30 percent, which 100 planets cannot give: 23 lost make 29
    // and 24 make 31.
    struct Case {
        int lose;  // from the Petroleum type on
        int percent;
        const char* severity;
        int perType = 10;  // planets of every type
    };
    // Losses are spread over the types so that no type runs out.
    const Case cases[] = {{16, 19, "minor"}, {20, 25, "small"}, {30, 42, "large"},
                          {38, 61, "major"}, {42, 72, "disastrous"},
                          {30, 30, "large", 13}};  // 30 of 130: 30 x 100 / 100 = 30, not below 30
    for (const Case& c : cases) {
        ScriptedCaller caller;
        // Enough keys for a question on hints and one on relief. This test does not check
        // KeysLeft, so a key that is not read does no harm.
        caller.Type("nn");
        Empire e = Hundred();
        for (PlanetEntry& entry : e.planets)
            entry.count = c.perType;
        e.goodwill = 0;  // no relief
        e.troubleFlags = kTroubleLosePlanets;
        // Hands out the loss in tens: 16 becomes 10 and 6, 42 becomes 10, 10, 10, 10 and 2. The
        // loop ends once t x 10 reaches the loss, so the remaining types keep their value from
        // Reset.
        for (int t = 0; t < kPlanetTypes && t * 10 < c.lose; ++t)
            e.planetsToLose[static_cast<std::size_t>(t)] = std::min(10, c.lose - t * 10);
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
    const Case cases[] = {{102, true}, {100, false}};  // 7 and 53 against p = 11
    for (const Case& c : cases) {
        ScriptedCaller caller;
        // Typed ahead, the first key goes to the screen, which reads one
        // after each of its lines; the pause takes the second.
        caller.Type(c.shown ? "x n" : "n");
        Empire e = Hundred();
        e.troubleFlags = kTroubleLosePlanets;
        e.planetsToLose[kPetroleum] = 10;
        // Seeded directly before the call, so that nothing in the setup uses up the draw that
        // decides on the screen.
        SeedRandom(c.seed);
        (void)CivilUnrest(e, Caller());
        const std::string text = caller.Screen();
        EXPECT_EQ(text.find("WAR SCREEN") != std::string::npos, c.shown) << text;
        EXPECT_NE(text.find("Without money, your empire plunges into a minor CIVIL WAR!"), std::string::npos);
        // Shows that the keys went where they were meant to: x to the screen, the space to the
        // pause and n to the hints question, or just n when the screen is not shown.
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

TEST(MilitaryPay, ShortfallsAndDeserters)
{
    // effectivenessAfter is the value the turn ends with, kept within 0 to 100. The sum of
    // effectiveness and shortfall may lie outside that range, and how far it falls below 0 decides
    // the desertion.
    struct Case {
        int effectiveness;
        int shortfall;
        bool payShort;
        int effectivenessAfter;
        int soldiersAfter;
    };
    const Case cases[] = {
        {50, 0, false, 50, 1000},     // a year without shortfall
        {50, -20, true, 30, 1000},    // pay short, still above 0
        {50, -60, true, 0, 900},      // 10% desert
        {50, -99, true, 0, 800},      // at most 20%
        {50, -60, false, 0, 1000},    // below 0 without the bit: no deserters
        {95, 10, false, 100, 1000},   // kept within 100
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = Hundred();
        e.effectiveness = static_cast<std::int8_t>(c.effectiveness);
        e.militaryPayShortfall = static_cast<std::int8_t>(c.shortfall);
        // Holds the sum before it is limited. 50 - 60 = -10 makes 10 percent desert, and 50 - 99 =
        // -49 is cut to 20 percent. The cases stay between -49 and 105, which fits the eight-bit
        // field.
        e.effectivenessAfterShortfall = static_cast<std::int8_t>(c.effectiveness + c.shortfall);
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

} // namespace
} // namespace qel
