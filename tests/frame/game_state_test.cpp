#include "frame/game_state.h"

#include <gtest/gtest.h>

#include "sysop/editor_fixture.h"

namespace qel {
namespace {

using GameStateTest = test::EditorTest;

// A game counts as reset when its system record is valid and names the BBS.
TEST_F(GameStateTest, AResetGameNeedsTheBbsName)
{
    EXPECT_TRUE(GameIsReset());
    System().SetBbsName("");
    EXPECT_FALSE(GameIsReset());
}

} // namespace
} // namespace qel
