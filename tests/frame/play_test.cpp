#include "frame/play.h"

#include <gtest/gtest.h>

#include <string>

#include "covert/covert_events.h"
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

} // namespace
} // namespace qel
