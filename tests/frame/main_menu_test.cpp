/*
 * Drives the main menu with queued keys in a directory without a game, then searches the text sent
 * to the caller. The keys have to be typed before RunMainMenu starts and must end with one that
 * leaves the menu.
 */
#include "frame/main_menu.h"

#include <gtest/gtest.h>
#include <string>

#include "sysop/temp_game.h"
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

} // namespace
} // namespace qel
