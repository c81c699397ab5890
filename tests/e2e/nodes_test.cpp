// Two nodes of a board at once: while a caller plays, a second caller and
// a maintenance run are both turned away by the node lock, and the first
// caller's visit goes on to its end with nothing lost.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "caller_script.h"
#include "game_files.h"
#include "pty_caller.h"
#include "run_qel.h"

namespace qel::test {
namespace {

TEST(Nodes, ASecondVisitAndAMaintenanceRunWhileACallerPlaysAreRefused)
{
    TempGameDir dir;
    int slot = -1;
    ASSERT_TRUE(PrepareJoinedGame(dir.Path(), slot));

    PtyCaller first;
    ASSERT_TRUE(Connect(first, dir.Path()));
    ASSERT_TRUE(EnterPlay(first));
    // In the middle of the first year, waiting for the ruler.
    ASSERT_EQ(AnswerFor(first, {"Pay everything automatically?", ""}, StartOfDay(), 20000), Answered::Arrived);
    const std::string lock = dir.Read("InUse.VX");
    ASSERT_EQ(lock.rfind("Test Caller\r\n", 0), 0u) << lock;

    // The second node's own resource file names its own line.
    PtyCaller second;
    ASSERT_TRUE(Connect(second, dir.Path(), "", {"-N2"}, "RESOURCE.2"));
    EXPECT_TRUE(second.Next("Sorry, it appears that another user is playing this game of QEL at this time."))
        << second.Seen();
    EXPECT_EQ(second.Wait(), 2) << second.Local();
    EXPECT_NE(second.Local().find("Error:  Game in use on another node."), std::string::npos) << second.Local();

    QelRun maintenance = RunQel(dir.Path(), {"Maintenance"});
    EXPECT_EQ(maintenance.exitCode, 2) << maintenance.output;
    EXPECT_NE(maintenance.output.find("Error:  Game in use on another node."), std::string::npos)
        << maintenance.output;
    EXPECT_EQ(dir.Read("InUse.VX"), lock);

    // The first caller plays the day out.
    first.Type("\r");
    for (int turn = 1; turn <= 5; ++turn)
        ASSERT_TRUE(AnswerFor(first, turn == 5 ? Step{"[Galaxy Menu]", ""} : Step{"Continue?", "\r"}, StartOfDay(),
                              20000) == Answered::Arrived)
            << "turn " << turn << "\n" << first.Seen();
    ASSERT_TRUE(Play(first, {{"Which one?", "q"}, {"Which one?", "q"}}));
    EXPECT_EQ(first.Wait(), 0) << first.Seen();
    EXPECT_FALSE(dir.Exists("InUse.VX"));
    ASSERT_TRUE(GameSurvived(dir.Path()));
    const std::optional<StoredGame> game = ReadStoredGame(dir.Path());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->empires[static_cast<std::size_t>(slot)].turnsUsedToday, 5);
}

} // namespace
} // namespace qel::test
