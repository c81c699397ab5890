#include "frame/user_list.h"

#include <gtest/gtest.h>

#include "empire/empire_table.h"
#include "platform/files.h"
#include "storage/galaxy/galaxy.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/system_record.h"
#include "sysop/temp_game.h"

namespace qel {
namespace {

void MakePlayer(int number, const char* user, const char* ruler)
{
    Player player(number);
    player.SetUserName(user);
    player.SetRulerName(ruler);
}

void MakeEmpire(int slot, int player, const char* name)
{
    Empire& empire = Empires()[static_cast<std::size_t>(slot)];
    empire.Reset(slot);
    empire.SetName(name);
    empire.SetPlayer(player);
}

TEST(UserList, OwnersInSlotOrderAppendedOnEveryRun)
{
    test::TempGame game;
    ASSERT_TRUE(MakeDirectories("Data"));
    System().SetDefaults();
    System().SetBbsName("Test BBS");
    Galaxy().SetName("Milky");
    MakePlayer(0, "Zed Caller", "Zed");
    MakePlayer(1, "Amy Caller", "Amy");
    MakeEmpire(7, 0, "Zedland");
    MakeEmpire(2, 1, "Amyland");
    ASSERT_TRUE(SaveGalaxy());
    test::TempGame::ForgetGalaxy();

    EXPECT_EQ(UserListText(), "Amy Caller\r\nZed Caller\r\n");
    EXPECT_FALSE(IsGalaxyOpen());
    ASSERT_EQ(WriteUserList(), 0);
    ASSERT_EQ(WriteUserList(), 0);
    std::string text;
    ASSERT_EQ(ReadWholeFile(kUserListFile, text), FileError::None);
    EXPECT_EQ(text, "Amy Caller\r\nZed Caller\r\nAmy Caller\r\nZed Caller\r\n");
}

TEST(UserList, NoGameGivesAnEmptyList)
{
    test::TempGame game;
    EXPECT_EQ(UserListText(), "");
    EXPECT_EQ(WriteUserList(), 0);
}

} // namespace
} // namespace qel
