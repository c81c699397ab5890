/*
 * Checks the text that ShowGameInformation builds from a galaxy record held in memory. One test
 * compares the whole output for a nearly default record; the other alters one record step by step
 * and searches for the sentences each change should bring.
 */
#include "galaxy/game_information.h"

#include <gtest/gtest.h>

#include "platform/screen_model.h"
#include "terminal/date_time.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

TEST(GameInformation, AFreshGameShowsItsSettingsWithoutTheOptionalLines)
{
    test::ScriptedCaller caller;
    GalaxyRecord galaxy;
    galaxy.SetDefaults();
    galaxy.SetName("Andromeda");
    galaxy.inflation = 1;
    galaxy.foodOnMarket = 70'000;
    // The screen model has to be on before the text is shown, because the row and colour checks
    // read from it.
    caller.Console().UseScreen();
    ShowGameInformation(galaxy);
    // The galaxy's name in white (15).
    const ScreenModel& screen = *caller.Console().Screen();
    const std::size_t name = screen.RowText(2).find("Andromeda");
    ASSERT_NE(name, std::string::npos) << screen.RowText(2);
    // The find result counts from 0 and screen columns from 1: in "This is Andromeda." the name is
    // found at 8 and sits in column 9.
    EXPECT_EQ(screen.At(2, static_cast<int>(name) + 1).attribute, MakeAttribute(15, 0));
    // Comparing the full text also proves that the interval, planet limit and tournament lines are
    // absent.
    EXPECT_EQ(caller.SentText(),
              "\nThis is Andromeda.\n"
              "There are 5 turns per day.\n"
              "Each empire receives 20 turns of protection.\n"
              "100 planets are available.\n"
              "70,000 megatons of food are available.\n"
              "The interest rate is 3%.\n"
              "This game is set up with traditional inflationary economics.\n");
}

TEST(GameInformation, LongIntervalsPlanetLimitsAndTournamentsAreMentioned)
{
    test::ScriptedCaller caller;  // today is 10 Jul 1994
    GalaxyRecord galaxy;
    galaxy.SetDefaults();
    galaxy.SetName("Andromeda");
    galaxy.maintenanceInterval = 3;
    // Zero is a real limit and gets its own line, unlike the default, which prints none.
    galaxy.planetsPerTurn = 0;
    galaxy.firstDayOfPlay = MakeDate(1994, 7, 20);
    galaxy.lastDayOfPlay = MakeDate(1994, 8, 20);
    ShowGameInformation(galaxy);
    std::string text = caller.TakeSentText();
    EXPECT_NE(text.find("Each \"day\" (maintenance interval) lasts for 3 real days.\n"
                        "Each empire"),
              std::string::npos);
    EXPECT_NE(text.find("\n0 planets can be bought each turn.\nThe interest"), std::string::npos);
    EXPECT_NE(text.find("non-inflationary prices.\n"
                        "This is a tournament game that starts 20-Jul-1994, and ends 20-Aug-1994.\n"),
              std::string::npos);
    // The start moves from ten days ahead to today, which turns "starts" into "started".
    galaxy.firstDayOfPlay = MakeDate(1994, 7, 10);
    ShowGameInformation(galaxy);
    EXPECT_NE(caller.TakeSentText().find("that started 10-Jul-1994,"), std::string::npos);
    galaxy.firstDayOfPlay = Today();  // on the start date itself it has started
    ShowGameInformation(galaxy);
    EXPECT_NE(caller.TakeSentText().find("that started "), std::string::npos);
    galaxy.maintenanceInterval = 2;  // any interval longer than one day is told
    ShowGameInformation(galaxy);
    EXPECT_NE(caller.SentText().find("lasts for 2 real days."), std::string::npos);
}

} // namespace
} // namespace qel
