/*
 * Enters the sysop menu by reset mode or directly, feeds it menu letters and answers, and checks
 * the text sent and the files made. Reset mode asks for the system's names only when they are
 * missing, and with the defaults option it finishes without any key.
 */
#include "sysop/sysop_menu.h"

#include <gtest/gtest.h>

#include "galaxy/galaxy.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

class SysopMenuTest : public ::testing::Test {
protected:
    test::ScriptedCaller caller;
    test::TempGame game;
};

TEST_F(SysopMenuTest, ResetModeSetsUpTheSystemFirstAndLeavesOnEnter)
{
    // The two names answer the first-time set-up, 1 shows the status and the last Enter leaves the
    // menu.
    caller.Type("Sam Sysop\rStarBase BBS\r" "1" "\r");
    EXPECT_EQ(RunResetMode(), 0);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("[Sysop]"), std::string::npos);
    for (const char* item : {"<1> Status", "<2> Reset the Game", "<3> Reset and set up a Tournament",
                             "<4> Change System Names"})
        EXPECT_NE(text.find(item), std::string::npos) << item << "\n" << text;
    EXPECT_NE(text.find("\nSystem Information\nBBS:   StarBase BBS\nSysop: Sam Sysop\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Enter="), std::string::npos);
}

TEST_F(SysopMenuTest, ResetModeOnANamedSystemGoesStraightToTheMenu)
{
    // Naming the system beforehand is what makes reset mode skip the set-up questions.
    System().SetSysopName("Sam Sysop");
    System().SetBbsName("StarBase BBS");
    // After the two confirmations, nine Enters take the rules and the tenth the pirate names;
    // Escape then leaves the menu.
    caller.Type("2Andromeda\r\ry" "\r\r\r\r\r\r\r\r\r" "\r" "\x1b");
    EXPECT_EQ(RunResetMode(), 0);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_EQ(caller.SentText().find("Sysop: "), std::string::npos) << "no first-time set-up";
    // The reset leaves its values in memory too, so they are wiped to make the name below come
    // from the file.
    CloseAllGalaxyOpens();
    test::TempGame::ForgetGalaxy();
    ASSERT_EQ(OpenGalaxy(), 1);
    EXPECT_EQ(Galaxy().Name(), "Andromeda");
}

TEST_F(SysopMenuTest, AnUnattendedResetNeedsNoKeysAndMakesAPlayableGame)
{
    // Nothing is typed, so any question that waited for a key would find none.
    SetCommandLine({"-Reset.Defaults"});
    EXPECT_EQ(RunResetMode(), 0);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_TRUE(System().IsValid());
    EXPECT_EQ(System().BbsName(), "QEL Demo BBS");
    EXPECT_TRUE(game.Exists("Data/System.II"));
    EXPECT_TRUE(game.Exists("Data/Galaxy.II"));
}

TEST_F(SysopMenuTest, TheEditorsAreOnTheMenu)
{
    System().SetSysopName("Sam Sysop");
    System().SetBbsName("StarBase BBS");
    // The first Escape ends the pirate editor and the second the menu.
    caller.Type("T" "\x1b" "\x1b");  // the editor names the teams; Escape leaves its chooser
    SysopMenu(System());
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.SentText();
    for (const char* item : {"<E> Empire Viewer", "<P> Player Editor", "<T> Pirate Editor",
                             "\nEnemy Name Editor\n", "[Pirate Teams]"})
        EXPECT_NE(text.find(item), std::string::npos) << item << "\n" << text;
}

} // namespace
} // namespace qel
