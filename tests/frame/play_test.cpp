#include "frame/play.h"

#include <gtest/gtest.h>

#include <string>

#include "config/resource.h"
#include "covert/covert_events.h"
#include "terminal/caller.h"
#include "sysop/editor_fixture.h"

namespace qel {
namespace {

using PlayTest = test::EditorTest;

// The played-empire marker lets a covert set-up fire only in the framed
// empire's own turn. A visit that ends before the turns begin must clear it
// too, or a later maintenance of the same run would see it still set.
TEST_F(PlayTest, AVisitThatEndsBeforeItsTurnsLeavesNoEmpireMarkedAsPlayed)
{
    struct Case {
        const char* what;
        void (*prepare)(GalaxyRecord&, Empire&);
        const char* told;
    };
    const Case cases[] = {
        {"turns used up", [](GalaxyRecord&, Empire& e) { e.turnsUsedToday = e.turnsPerPeriod; },
         "You have used all of your turns for today.\n"},
        {"local-only", [](GalaxyRecord& g, Empire&) { g.localOnlyFlags = 1; },
         "This game is configured to be a local-only game."},
    };
    for (const Case& c : cases) {
        ASSERT_GT(OpenGalaxy(), 0);
        c.prepare(Galaxy(), Empires()[0]);
        CloseGalaxy();
        SetPlayedEmpire(-1);
        Player player(0);
        Play(player);
        EXPECT_EQ(PlayedEmpire(), -1) << c.what;
        EXPECT_NE(caller.Screen().find(c.told), std::string::npos) << c.what << "\n" << caller.Screen();
        EXPECT_EQ(GalaxyOpenCount(), 0) << c.what;
    }
}

// A ruler who holds two of the day's titles hears them solar first, then
// the Coordinator's message for two.
TEST_F(PlayTest, ARulerHoldingTitlesIsGreetedSolarMasterFirst)
{
    ASSERT_GT(OpenGalaxy(), 0);
    Galaxy().planetMaster = 0;
    Galaxy().solarMaster = 0;
    Galaxy().weaponsMaster = -1;
    Empires()[0].turnsUsedToday = Empires()[0].turnsPerPeriod;
    CloseGalaxy();
    Player player(0);
    Play(player);
    EXPECT_NE(caller.Screen().find("\nYou are today's Solar Master!\nYou are today's Planet Master!\n"
                                   "The Galactic Coordinator sends the message:  Congratulations!\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_EQ(caller.Screen().find("Weapons Master"), std::string::npos) << caller.Screen();
}

// The greeting grows with the titles held: one title has a plain
// congratulation, two the Coordinator's message in cyan (3), all three the
// Coordinator's personal one with "Personal " in yellow (14).
TEST_F(PlayTest, TheCoordinatorsGreetingFollowsTheNumberOfTitles)
{
    const struct {
        int titles;
        const char* greeting;
        const char* colored;
    } cases[] = {
        {1, "\nYou are today's Solar Master!\nCongratulations!\n", nullptr},
        {2, "Planet Master!\nThe Galactic Coordinator sends the message:  Congratulations!\n",
         "message:  \x1b[36mCongratulations"},
        {3, "Weapons Master!\nThe Galactic Coordinator extends Its Personal Congratulations!\n",
         "extends Its \x1b[1;33mPersonal "},
    };
    for (const auto& c : cases) {
        ASSERT_GT(OpenGalaxy(), 0);
        Galaxy().solarMaster = 0;
        Galaxy().planetMaster = c.titles >= 2 ? 0 : 2;
        Galaxy().weaponsMaster = c.titles >= 3 ? 0 : 2;
        Empires()[0].turnsUsedToday = Empires()[0].turnsPerPeriod;
        CloseGalaxy();
        caller.TakeSent();
        Player player(0);
        Play(player);
        EXPECT_NE(caller.SentText().find(c.greeting), std::string::npos) << c.titles << caller.SentText();
        if (c.colored) {
            EXPECT_NE(caller.Sent().find(c.colored), std::string::npos) << c.titles << caller.Sent();
        }
    }
}

// With the day's turns used, a protected empire in a game whose period is
// longer than a day is told how many turns come and how often.
TEST_F(PlayTest, AProtectedEmpireIsToldItsTurnsOfALongerPeriod)
{
    const struct {
        int year;
        int interval;
        bool told;
    } cases[] = {
        {-1, 2, true},   // protected, two days: the line is written
        {0, 2, false},   // year 0 is no longer protected
        {-1, 1, false},  // a period of one day
    };
    for (const auto& c : cases) {
        ASSERT_GT(OpenGalaxy(), 0);
        Galaxy().maintenanceInterval = static_cast<std::int16_t>(c.interval);
        Galaxy().turnsPerInterval = 7;
        Empires()[0].year = static_cast<std::int16_t>(c.year);
        Empires()[0].turnsUsedToday = Empires()[0].turnsPerPeriod;
        CloseGalaxy();
        caller.TakeSent();
        Player player(0);
        Play(player);
        const std::string line = "(You receive 7 turns every " + std::to_string(c.interval) + " days.\n";
        EXPECT_EQ(caller.SentText().find(line) != std::string::npos, c.told)
            << c.year << " " << c.interval << "\n" << caller.SentText();
    }
}

// Starting play puts the inactivity count back to "Game.InactiveTimeOut"
// (10 days unless set).
TEST_F(PlayTest, PlayingResetsTheDaysUntilInactive)
{
    ASSERT_GT(OpenGalaxy(), 0);
    Empires()[0].daysUntilInactive = 1;
    Empires()[0].turnsUsedToday = Empires()[0].turnsPerPeriod;
    CloseGalaxy();
    Player player(0);
    Play(player);
    Reload();
    EXPECT_EQ(Slot(0).daysUntilInactive, 10);
}

// A player without an empire (Dave, player 2) is told so.
TEST_F(PlayTest, APlayerWithoutAnEmpireIsToldSo)
{
    Player player(2);
    Play(player);
    EXPECT_EQ(caller.SentText(), "You do not have an empire.\n");
}

// The first entry of a day with no turn begun starts the turn at step 1;
// an interrupted turn keeps its step.
TEST_F(PlayTest, TheStartOfDayBeginsTheFirstTurnAtStepOne)
{
    LoadResourceText("Diplomacy 0\nLottery 0\n");
    const struct {
        int stepBefore;
        int usedBefore;
        int stepAfter;
    } cases[] = {
        {0, 0, 1},  // no turn begun today
        {3, 0, 3},  // a turn cut off at step 3
        {0, 1, 0},  // a turn already used today
    };
    for (const auto& c : cases) {
        ASSERT_GT(OpenGalaxy(), 0);
        Empires()[0].turnStep = static_cast<std::int16_t>(c.stepBefore);
        Empires()[0].turnsUsedToday = static_cast<std::int16_t>(c.usedBefore);
        Empires()[0].turnsPerPeriod = static_cast<std::int16_t>(c.usedBefore);  // no turn to play
        CloseGalaxy();
        Player player(0);
        Play(player);
        Reload();
        EXPECT_EQ(Slot(0).turnStep, c.stepAfter) << c.stepBefore << " " << c.usedBefore;
    }
}

// With turns left the day goes on: a turn cut off at its last step is
// taken up again, and the ruler can stop at its end.
TEST_F(PlayTest, WithTurnsLeftAnInterruptedTurnIsTakenUpAgain)
{
    LoadResourceText("Diplomacy 0\nLottery 0\nMessages 0\n");
    ASSERT_GT(OpenGalaxy(), 0);
    Empires()[0].turnStep = 21;
    Empires()[0].turnsUsedToday = 0;
    Empires()[0].turnsPerPeriod = 5;
    CloseGalaxy();
    caller.Type("n\r");  // no more turns now; the pause after the scores
    Player player(0);
    Play(player);
    const std::string shown = caller.SentText();
    EXPECT_NE(shown.find("Continuing previously interrupted turn...\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("You have used all of your turns"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Continue?"), std::string::npos) << shown;
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

// A turn is continued from step 2 on: a turn found at step 1 is begun, not
// continued.
TEST_F(PlayTest, ATurnIsContinuedFromItsSecondStep)
{
    LoadResourceText("Diplomacy 0\nLottery 0\nMessages 0\n");
    for (const int step : {1, 2}) {
        ASSERT_GT(OpenGalaxy(), 0);
        Empires()[0].turnStep = static_cast<std::int16_t>(step);
        Empires()[0].turnsUsedToday = 0;
        Empires()[0].turnsPerPeriod = 5;
        Empires()[0].food = 1'000'000;  // no question of feeding the people again
        CloseGalaxy();
        caller.TakeSent();
        caller.Type(std::string(400, '\r'));
        Player player(0);
        Play(player);
        EXPECT_EQ(caller.SentText().find("Continuing previously interrupted turn...") != std::string::npos, step == 2)
            << step;
        caller.TakeSent();
    }
}

// The galaxy's inflation setting reaches the turn's prices: a new empire's
// soldiers cost 140 with inflation and 180 without (the prices worked out
// in tests/economy/spending_prices_test.cpp).
TEST_F(PlayTest, TheGalaxysInflationSetsTheTurnsPrices)
{
    LoadResourceText("Diplomacy 0\nLottery 0\nMessages 0\n");
    for (const auto& [inflation, soldiers] : {std::pair{1, "140"}, {0, "180"}}) {
        ASSERT_GT(OpenGalaxy(), 0);
        Galaxy().inflation = static_cast<std::int16_t>(inflation);
        Empires()[0].turnStep = 2;
        Empires()[0].turnsUsedToday = 0;
        Empires()[0].turnsPerPeriod = 1;
        Empires()[0].food = 1'000'000;
        CloseGalaxy();
        caller.TakeSent();
        caller.Type(std::string(400, '\r'));
        Player player(0);
        Play(player);
        const std::string shown = caller.SentText();
        const std::size_t row = shown.find("<1> Soldiers ");
        ASSERT_NE(row, std::string::npos) << shown;
        const std::string line = shown.substr(row, shown.find('\n', row) - row);
        EXPECT_NE(line.find(std::string(" ") + soldiers + " "), std::string::npos) << inflation << ": " << line;
        Reload();
    }
}

// An empire collapses with no planets or no people; one of each is enough
// to go on.
TEST_F(PlayTest, CollapseIsReportedForNoPlanetsAndForNoPeople)
{
    const std::string planets = "Your empire has collapsed because you have no planets left.\n";
    const std::string people = "Your people have abandoned you, and your empire has collapsed.\n";
    const struct {
        int planets;
        int population;
        std::string told;
    } cases[] = {
        {0, 1, planets}, {1, 0, people}, {0, 0, planets + people}, {1, 1, ""},
    };
    for (const auto& c : cases) {
        Empire empire;
        empire.planets[0].count = c.planets;
        empire.population = c.population;
        caller.TakeSent();
        ReportCollapse(empire, Caller());
        EXPECT_EQ(caller.SentText(), c.told) << c.planets << " " << c.population;
    }
}

} // namespace
} // namespace qel
