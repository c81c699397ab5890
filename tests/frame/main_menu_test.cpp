#include "frame/main_menu.h"

#include <gtest/gtest.h>
#include <string>

#include "config/resource.h"
#include "sysop/editor_fixture.h"
#include "sysop/temp_game.h"
#include "terminal/door_file.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// Runs the test in an empty directory: no game has been set up there.
class EmptyGameDirectory : public ::testing::Test {
private:
    test::TempGame game_;
};

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(EmptyGameDirectory, EnterLeadsIntoTheGalaxyFirstAndOutAfterwards)
{
    test::ScriptedCaller caller;
    // The first Enter tries the galaxy, which reports that there is no game and returns to the
    // menu; the second one leaves.
    caller.Type("\r\r");
    RunMainMenu();
    std::string seen = caller.SentText();
    EXPECT_EQ(Count(seen, "The game has not been reset.  Please inform the sysop.\n"), 1);
    EXPECT_EQ(Count(seen, "Status"), 2);  // the menu was drawn twice
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

TEST_F(EmptyGameDirectory, FirstTimeCallerHasNoPlayerItemsAndZeroQuits)
{
    test::ScriptedCaller caller;
    caller.Type("3P0");
    RunMainMenu();
    std::string seen = caller.SentText();
    EXPECT_EQ(Count(seen, "Who am I?"), 0);
    EXPECT_EQ(Count(seen, "You are "), 0);
    EXPECT_EQ(Count(seen, "Visit the Galaxy"), 1);  // 3 and P chose nothing
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

TEST_F(EmptyGameDirectory, StatusShowsTheSystemNames)
{
    test::ScriptedCaller caller;
    caller.Type("1q");
    RunMainMenu();
    // Both names are empty without a game, so their labels stand alone.
    EXPECT_NE(caller.SentText().find("\nSystem Information\nBBS:   \nSysop: \n"), std::string::npos);
}

// A sysop renames an item through "Menu.System.<id>.Name", so each item's
// id is part of what the resource files rely on.
TEST_F(EmptyGameDirectory, SysopRenamesTheItemsByTheirIds)
{
    const struct {
        int id;
        const char* given;
    } items[] = {{1, "Status"}, {2, "Visit the Galaxy"}, {4, "Bulletins"},
                 {8, "Rankings"}, {15, "More Help"}, {99, "Quit"}};
    std::string resources;
    for (const auto& item : items)
        resources += "Menu.System." + std::to_string(item.id) + ".Name \"Item" + std::to_string(item.id) + "\"\n";
    ResetResources();
    LoadResourceText(resources);
    test::ScriptedCaller caller;
    caller.Type("q");
    RunMainMenu();
    const std::string seen = caller.SentText();
    for (const auto& item : items) {
        EXPECT_NE(seen.find("> Item" + std::to_string(item.id) + "\n"), std::string::npos) << item.given;
        EXPECT_EQ(Count(seen, item.given), 0) << item.given;
    }
    ResetResources();
}

// The menu's own colours: title yellow (14) in dark grey brackets (8),
// hot-key brackets grey (7) around a bright white letter (15), text grey (7).
TEST_F(EmptyGameDirectory, MenuIsDrawnInItsOwnColours)
{
    ResetResources();
    test::ScriptedCaller caller;
    caller.Type("q");
    RunMainMenu();
    const std::string sent = caller.Sent();
    EXPECT_NE(sent.find("\xC4[\x1b[33mSystem\x1b[30m]\xC4"), std::string::npos);
    EXPECT_NE(sent.find("\r\n\x1b[0m<\x1b[1m1\x1b[0m> Status\r\n<"), std::string::npos);
}

using MainMenuOfAPlayer = test::EditorTest;

// A caller with a player record (Bob is player 0) gets the two items of
// players, renamed by their ids 3 and 13 like the others, and "Who am I?"
// shows the record.
TEST_F(MainMenuOfAPlayer, PlayerItemsAreOfferedAndRenamedByTheirIds)
{
    ResetResources();
    LoadResourceText("Menu.System.3.Name \"Item3\"\nMenu.System.13.Name \"Item13\"\n");
    TheDoorInfo().callerName = "BOB";
    caller.Type("3q");
    RunMainMenu();
    const std::string seen = caller.SentText();
    EXPECT_NE(seen.find("<3> Item3\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("<P> Item13\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("You are Emper"), std::string::npos) << seen;
    TheDoorInfo().callerName.clear();
    ResetResources();
}

// A player's visit: the galaxy opens, settings lead to the preferences, and
// "Who am I?" answers only its own key.
TEST_F(MainMenuOfAPlayer, ThePlayersChoicesLeadWhereTheySay)
{
    TheDoorInfo().callerName = "BOB";
    caller.Type("1P\r2\x1bq");  // status, settings, the galaxy, each left at once
    RunMainMenu();
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string seen = caller.SentText();
    TheDoorInfo().callerName.clear();
    EXPECT_EQ(seen.find("You are Emper"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Player Preferences"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("The game has not been reset."), std::string::npos) << seen;
    EXPECT_NE(seen.find("Galaxy Menu"), std::string::npos) << seen;
}

} // namespace
} // namespace qel
