#include "frame/status_hooks.h"

#include <gtest/gtest.h>

#include <string>

#include "galaxy/galaxy.h"
#include "sysop/editor_fixture.h"
#include "terminal/door_file.h"
#include "terminal/status_bars.h"
#include "terminal/sysop_keys.h"
#include "terminal/sysop_panel.h"
#include "terminal/system_log.h"

namespace qel {
namespace {

// The sysop's panel on a 25-row local screen, fed by the hooks the program
// installs at start-up; the hooks go again after the test.
class StatusHooksTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        TheDoorInfo().found = true;
        Terminal().statusBackground = 2;
        StartLocalScreen();
        InstallStatusHooks();
    }
    void TearDown() override
    {
        SetPanelEmpireSource({});
        SetGalaxyClosedHook({});
        SetSysopNameSource({});
        SetMarketIdleHook({});
        SetSystemLogPanelHook({});
        ResetPanelState();
        TheDoorInfo() = DoorInfo{};
    }
    std::string Row(int row) { return caller.Console().Screen()->RowText(row); }
};

// The panel shows the current empire: the turns still allowed today
// (8 a day, 3 used: 5) and each kind of planet in its place; once the
// galaxy is closed there is no current empire.
TEST_F(StatusHooksTest, ThePanelShowsTheCurrentEmpireWhileTheGalaxyIsOpen)
{
    ASSERT_GT(OpenGalaxy(), 0);
    Empire& empire = Empires()[0];
    empire.year = 2;
    empire.turnsPerPeriod = 8;
    empire.turnsUsedToday = 3;
    for (int type = 0; type < kPlanetTypes; ++type)
        empire.Planets(type).count = type + 1;
    SetCurrentEmpire(0);
    DrawStatusBars("Bob", "", ' ');
    SetPanelMode(PanelMode::TurnInformation);
    EXPECT_EQ(Row(23).rfind("  Turn:  2  Turns Left:  5 ", 0), 0u) << Row(23);
    SetPanelMode(PanelMode::Planets);
    EXPECT_EQ(Row(23).rfind("  Pet:     1  Edu:     2  Tou:     3  Foo:     4  Res:     5 ", 0), 0u) << Row(23);
    EXPECT_EQ(Row(24).rfind("  Ore:     6  Gov:     7  Urb:     8  Sup:     9  Ant:    10 ", 0), 0u) << Row(24);
    CloseGalaxy();
    ASSERT_EQ(OpenGalaxy(), 1);
    SetPanelMode(PanelMode::Planets);
    EXPECT_EQ(Row(23).find("Pet:"), std::string::npos) << Row(23);
    CloseGalaxy();
}

// The galaxy's last close tells the visit log the turns the current empire
// has used, for slot A as for any other, and forgets the empire.
TEST_F(StatusHooksTest, TheLastCloseNotesTheTurnsOfTheCurrentEmpire)
{
    for (const int slot : {0, 2}) {
        Terminal().visit = VisitRecord{};
        ASSERT_GT(OpenGalaxy(), 0);
        Empires()[static_cast<std::size_t>(slot)].turnsUsedToday = 3;
        SetCurrentEmpire(slot);
        CloseGalaxy();
        EXPECT_EQ(Terminal().visit.turnsUsed, 3) << slot;
        Terminal().visit = VisitRecord{};
        ASSERT_GT(OpenGalaxy(), 0);
        CloseGalaxy();
        EXPECT_EQ(Terminal().visit.turnsUsed, 0) << "forgotten after the close";
    }
}

} // namespace
} // namespace qel
