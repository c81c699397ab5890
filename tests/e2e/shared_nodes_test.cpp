// Callers on several nodes in one galaxy at once ("Nodes.Shared"): each
// on its own pseudo-terminal with its own DOOR32.SYS, all playing the real
// binary at the same time.
#include <gtest/gtest.h>

#include "game_files.h"
#include "run_qel.h"
#include "shared_caller.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

class SharedNodes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrepareSharedGame(dir_.Path())); }

    TempGameDir dir_;
};

// Two callers join while both are on line, see each other, and leave; both
// empires are stored and nobody was turned away.
TEST_F(SharedNodes, TwoCallersJoinAndPlayAtOnce)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber", "Basalt"}));
    // Each sees the other at the galaxy menu's next prompt.
    for (SharedCaller& caller : callers) {
        caller.line->Type("1");
        ASSERT_TRUE(ToMenuPrompt(caller));
    }
    EXPECT_NE(PlainText(callers[0].line->Seen()).find("Also playing now: Basalt (node 2).\n"), std::string::npos);
    EXPECT_NE(PlainText(callers[1].line->Seen()).find("Also playing now: Amber (node 1).\n"), std::string::npos);
    for (SharedCaller& caller : callers)
        ASSERT_TRUE(LeaveShared(caller));
    ASSERT_TRUE(GameSurvived(dir_.Path()));
    std::optional<StoredGame> game = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->empires[0].Name(), "Amber");
    EXPECT_EQ(game->empires[1].Name(), "Basalt");
}

} // namespace
} // namespace qel::test
