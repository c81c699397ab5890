/*
 * Tests the sysop's menu and the reset mode from the first key to the exit status. Scripted keys
 * choose items, and the text sent, the screen cells or the files left behind show what ran. The
 * first group starts from a system without a game, the second from one that has just been reset
 * with the unattended answers. Exit status 0 means that the mode ran to its end, 1 that an
 * unattended reset was refused or failed.
 */
#include "sysop/sysop_menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "galaxy/galaxy.h"
#include "sysop/game_reset.h"
#include "sysop/sysop_answers.h"
#include "platform/screen_model.h"
#include "screen_cells.h"
#include "sysop/other_node.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// Each test gets a new caller and a new temporary game, so neither keys nor files carry over. The
// caller is declared first and therefore outlives the game.
class SysopMenuTest : public ::testing::Test {
protected:
    test::ScriptedCaller caller;
    test::TempGame game;
};

TEST_F(SysopMenuTest, ResetModeSetsUpTheSystemFirstAndLeavesOnEnter)
{
    // The sysop's name is asked before the board's, although the status prints the board first.
    // Then 1 shows the status and a bare Enter leaves the menu.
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
    // With both names present the set-up questions are skipped, so the first key below already
    // belongs to the menu.
    System().SetSysopName("Sam Sysop");
    System().SetBbsName("StarBase BBS");
    caller.Type("2Andromeda\r\ry" "\r\r\r\r\r\r\r\r\r" "\r" "\x1b");
    EXPECT_EQ(RunResetMode(), 0);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_EQ(caller.SentText().find("Sysop: "), std::string::npos) << "no first-time set-up";
    // The galaxy is closed and forgotten before it is opened again, so that the name checked is
    // not the one left from the reset.
    CloseAllGalaxyOpens();
    test::TempGame::ForgetGalaxy();
    ASSERT_EQ(OpenGalaxy(), 1);
    EXPECT_EQ(Galaxy().Name(), "Andromeda");
}

TEST_F(SysopMenuTest, AnUnattendedResetNeedsNoKeysAndMakesAPlayableGame)
{
    // No keys are scripted: the defaults have to answer everything, including the board's name,
    // which becomes "QEL Demo BBS".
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
namespace qel {
namespace {

// Counts how often `part` occurs. The search moves on by one character, so overlapping matches
// count too: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Starts each test with a complete game: the system is set up first, then the game is reset with
// the same answers. What this sent is thrown away, so that the tests count and compare the menu's
// output alone.
class SysopMenuGameTest : public SysopMenuTest {
protected:
    void SetUp() override
    {
        SetUpSystem(UnattendedAnswers());
        ASSERT_EQ(ResetGame(UnattendedAnswers()), 1);
        caller.TakeSent();
    }
};

// Each key runs its own item and only that one.
TEST_F(SysopMenuGameTest, EachKeyRunsItsOwnItemOnly)
{
    caller.PressLocal('x');  // for the viewer's "Press a key..."
    // Every piece is an item's key followed by the answers that bring it back to the menu; the
    // last Escape leaves the menu itself. A wrong number of answers would spill into the menu and
    // start another item, which the counts below would show.
    caller.Type("1" "3\r" "4\r\r\r" "7*hello\r/sN3\r" "6K" "E" "PQ" "T\x1b" "\x1b");
    SysopMenu(System());
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.SentText();
    EXPECT_EQ(Count(text, "\nSystem Information\n"), 1u) << text;
    EXPECT_EQ(Count(text, "Tournament setup"), 1u);
    EXPECT_EQ(Count(text, "\nSysop: "), 2u);  // the status's line and the question
    EXPECT_EQ(Count(text, "Choose Empires"), 1u);
    EXPECT_EQ(Count(text, "[D]elete or [K]eep?"), 1u);
    EXPECT_EQ(Count(text, "Player Editor\n\n[L]ist"), 1u);
    EXPECT_EQ(Count(text, "Enemy Name Editor"), 1u);
    // The viewer's message is looked for on the local console, not in the text sent to the caller.
    EXPECT_EQ(Count(caller.Console().Shown(), "Sorry, there are no users here!"), 1u);
    // Each item's own first words come right after its name, and the menu
    // right after the item.
    for (const char* run : {"Status\n\nSystem Information\n", "Reset and set up a Tournament\nTournament setup\n",
                            "The galaxy was not created.\n\n", "Change System Names\nChange names\n",
                            "The name was not changed.\n\n", "Player Editor\nPlayer Editor\n\n[L]ist"})
        EXPECT_NE(text.find(run), std::string::npos) << run << "\n" << text;
}

TEST_F(SysopMenuGameTest, TheMenuAndTheStatusAreDrawnInTheirColours)
{
    // Title yellow (14), frame dark grey (8), hot-key brackets grey (7),
    // hot-key letters white (15), items grey; the status heading yellow.
    caller.Console().UseScreen();
    caller.Type("1" "\x1b");
    SysopMenu(System());
    const ScreenModel& screen = *caller.Console().Screen();
    int title = 0;
    int status = 0;
    int heading = 0;
    for (int row = 1; row <= screen.Rows(); ++row) {
        const std::string line = screen.RowText(row);
        // The menu is drawn again after the status, so the first match is kept for the title and
        // the item.
        title = title == 0 && line.find("[Sysop]") != std::string::npos ? row : title;
        status = status == 0 && line.starts_with("<1> Status") ? row : status;
        heading = line.starts_with("System Information") ? row : heading;
    }
    ASSERT_NE(title, 0);
    ASSERT_NE(status, 0);
    ASSERT_NE(heading, 0);
    const int at = static_cast<int>(screen.RowText(title).find("[Sysop]")) + 1;
    // `at` is the column of the opening bracket, so at + 1 is the S of the title. In "<1> Status"
    // column 1 is the bracket, 2 the hot key and 5 the first letter of the item.
    test::ExpectCellColors(screen, {{title, 1, 8}, {title, at + 1, 14}, {status, 1, 7}, {status, 2, 15}, {status, 5, 7},
                                    {heading, 1, 14}});
}

TEST_F(SysopMenuGameTest, WhileCallersPlayTheItemsThatRewriteTheGameAreRefused)
{
    test::OtherNode node;
    ASSERT_TRUE(node.Join("Erin Caller", ""));
    // Item 2 is refused, but 1 only reads and must still work.
    caller.Type("2" "1" "\x1b");
    EXPECT_EQ(RunSysopMode(), 0);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("Not while callers are playing: Erin Caller (node 2)."), std::string::npos) << text;
    // The refusal comes before the first question, so the sysop doesn't answer in vain.
    EXPECT_EQ(text.find("Enter the name of your galaxy"), std::string::npos);
    EXPECT_NE(text.find("System Information"), std::string::npos);
    // An unattended reset is refused as well, with exit status 1.
    SetCommandLine({"-Reset.Defaults"});
    // The caller on node 2 is still there, as `node` lives to the end of the test.
    EXPECT_EQ(RunResetMode(), 1);
}

TEST_F(SysopMenuTest, AnUnattendedResetWhoseGameCannotBeWrittenEndsWithOne)
{
    // A directory stands where the new galaxy file should go. With something inside, it can be
    // neither overwritten by a file nor taken away by a plain remove, so the write has to fail.
    std::filesystem::create_directories("Data/Galaxy.II.new/in the way");
    SetCommandLine({"-Reset.Defaults"});
    EXPECT_EQ(RunResetMode(), 1);
    std::filesystem::remove_all("Data/Galaxy.II.new");
}

TEST_F(SysopMenuTest, AnUnattendedResetNamesABoardThatHasNoName)
{
    System().SetDefaults();
    // The sysop is named but the board isn't: the reset must fill in the missing name and not take
    // the system as fully set up.
    System().SetSysopName("Sam Sysop");
    SetCommandLine({"-Reset.Defaults"});
    EXPECT_EQ(RunResetMode(), 0);
    EXPECT_EQ(System().BbsName(), "QEL Demo BBS");
}

} // namespace
} // namespace qel
