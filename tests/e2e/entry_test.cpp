// The run modes and the node lock as a sysop meets them: the real binary in
// a fresh directory.
#include <ctime>
#include <gtest/gtest.h>

#include "run_qel.h"

namespace qel::test {
namespace {

std::string LockFor(const std::string& caller, long long taken)
{
    return caller + "\r\n" + std::to_string(taken) + "\r\n\r\nThis file tells QEL that this user is still playing QEL.\r\n";
}

// Local time counted as UTC, as the game counts it.
long long LocalNow()
{
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return static_cast<long long>(timegm(&local));
}

TEST(Entry, FreshDirectoryIsNotAGame)
{
    const std::vector<std::vector<std::string>> commandLines = {
        {}, {"sysop"}, {"USERLIST"}, {"Maintenance"}, {"-Local", "edit"},
    };
    for (const auto& arguments : commandLines) {
        TempGameDir dir;
        QelRun run = RunQel(dir.Path(), arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("Sorry, this game has not been reset."), std::string::npos)
            << run.output;
        EXPECT_FALSE(dir.Exists("InUse.VX")) << "the lock must be released at exit";
    }
}

TEST(Entry, HeldLockRefusesWithCodeTwoAndIsLeftAlone)
{
    TempGameDir dir;
    std::string lock = LockFor("Someone Else", LocalNow() - 60);
    dir.Write("InUse.VX", lock);
    QelRun run = RunQel(dir.Path(), {"userlist"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("Error:  Game in use on another node."), std::string::npos);
    EXPECT_EQ(dir.Read("InUse.VX"), lock);
}

TEST(Entry, StaleLockIsTakenOverAndReleased)
{
    TempGameDir dir;
    dir.Write("InUse.VX", LockFor("Gone Away", LocalNow() - 3700));
    QelRun run = RunQel(dir.Path(), {});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output.find("Game in use"), std::string::npos);
    EXPECT_FALSE(dir.Exists("InUse.VX"));
}

TEST(Entry, GarbageLockFileCountsAsStale)
{
    TempGameDir dir;
    dir.Write("InUse.VX", std::string("\x01\x02\xff garbage", 11));
    QelRun run = RunQel(dir.Path(), {"MAINTENANCE"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(dir.Exists("InUse.VX"));
}

} // namespace
} // namespace qel::test
