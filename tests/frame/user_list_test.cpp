#include "frame/user_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "platform/files.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/system_record.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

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

// A reset game in the test's directory, the galaxy not yet saved.
bool StartGame()
{
    System().SetDefaults();
    System().SetBbsName("Test BBS");
    Galaxy().SetName("Milky");
    return MakeDirectories("Data");
}

TEST(UserList, OwnersInSlotOrderAppendedOnEveryRun)
{
    test::TempGame game;
    ASSERT_TRUE(StartGame());
    MakePlayer(0, "Zed Caller", "Zed");
    MakePlayer(1, "Amy Caller", "Amy");
    MakeEmpire(7, 0, "Zedland");
    MakeEmpire(2, 1, "Amyland");
    ASSERT_TRUE(SaveGalaxy());
    test::TempGame::ForgetGalaxy();

    EXPECT_EQ(UserListText(), "Amy Caller\r\nZed Caller\r\n");
    EXPECT_FALSE(IsGalaxyOpen());
    test::ScriptedCaller caller;
    ASSERT_EQ(WriteUserList(), 0);
    EXPECT_EQ(caller.Screen(), "Appended 2 names to Text/Userlist.TXT.\n") << "said to grow, not to be written anew";
    ASSERT_EQ(WriteUserList(), 0);
    std::string text;
    ASSERT_EQ(ReadWholeFile(kUserListFile, text, kTextFileLimit), FileError::None);
    EXPECT_EQ(text, "Amy Caller\r\nZed Caller\r\nAmy Caller\r\nZed Caller\r\n");
}

// Each data file's contents (hashed, to keep a failure readable) and inode:
// a file replaced by a save gets a new inode even when its bytes are the same.
std::map<std::string, std::pair<std::size_t, ino_t>> DataFiles(const test::TempGame& game)
{
    std::map<std::string, std::pair<std::size_t, ino_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator("Data")) {
        struct stat status {};
        EXPECT_EQ(::stat(entry.path().c_str(), &status), 0);
        files[entry.path().string()] = {std::hash<std::string>{}(game.Read(entry.path().string())), status.st_ino};
    }
    return files;
}

TEST(UserList, OnlyReadsTheGame)
{
    test::TempGame game;
    ASSERT_TRUE(StartGame());
    MakePlayer(0, "Zed Caller", "Zed");
    MakeEmpire(3, 0, "Zedland");
    // A slot whose owner is one past the last player record: loading it
    // gives a fresh record that would be appended if written back.
    MakeEmpire(4, 1, "Ghostland");
    ASSERT_TRUE(SaveGalaxy());
    test::TempGame::ForgetGalaxy();
    const auto before = DataFiles(game);
    ASSERT_EQ(WriteUserList(), 0);
    EXPECT_EQ(DataFiles(game), before);
}

TEST(UserList, NoGameGivesAnEmptyList)
{
    test::TempGame game;
    EXPECT_EQ(UserListText(), "");
    test::ScriptedCaller caller;
    EXPECT_EQ(WriteUserList(), 0);
    EXPECT_EQ(caller.Screen(), "Appended 0 names to Text/Userlist.TXT.\n");
}

TEST(UserList, OneNameIsOneName)
{
    test::TempGame game;
    ASSERT_TRUE(StartGame());
    MakePlayer(0, "Zed Caller", "Zed");
    MakeEmpire(7, 0, "Zedland");
    ASSERT_TRUE(SaveGalaxy());
    test::TempGame::ForgetGalaxy();
    test::ScriptedCaller caller;
    ASSERT_EQ(WriteUserList(), 0);
    EXPECT_EQ(caller.Screen(), "Appended 1 name to Text/Userlist.TXT.\n");
}

} // namespace
} // namespace qel
