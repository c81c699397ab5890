// The turn lock that processes of a shared game take in turns, and the
// held files that tell which of them live.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "platform/locked_file.h"
#include "platform/turn_lock.h"

namespace qel {
namespace {

class TurnLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qel-turn-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
};

// The counter lives in the file: another holder reads what the last one
// left, and a process waiting for the lock gets it once it is given back.
TEST_F(TurnLockTest, TheLockPassesWithItsCounter)
{
    const std::string path = dir_ + "/Turn.LCK";
    TurnLock first;
    ASSERT_EQ(first.Open(path), TurnLock::Opened::Done);
    EXPECT_EQ(first.Counter(), 0u) << "a new file counts from 0";
    ASSERT_TRUE(first.Take());
    ASSERT_TRUE(first.SetCounter(0x0102030405060708ULL));

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TurnLock second;
        const bool opened = second.Open(path) == TurnLock::Opened::Done;
        (void)!::write(ready[1], "x", 1);
        // Blocks until the parent gives the lock back, then sees its counter.
        const bool taken = opened && second.Take() && second.Counter() == 0x0102030405060708ULL &&
                           second.SetCounter(7);
        ::_exit(taken ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child waits while the lock is held";
    first.Give();
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(first.Counter(), 7u);
    ::close(ready[0]);
    ::close(ready[1]);
}

// A file counts as held while some open file holds its flock; once nobody
// does, it is left over and can be cleared away.
TEST_F(TurnLockTest, HeldFilesAreThoseSomeoneHolds)
{
    LockedFile live;
    ASSERT_EQ(live.Install(dir_ + "/1.ON", "1\nAmber\n\n", LockedFile::Mode::Replace), LockedFile::Put::Done);
    LockedFile gone;
    ASSERT_EQ(gone.Install(dir_ + "/2.ON", "2\nBasalt\n\n", LockedFile::Mode::Replace), LockedFile::Put::Done);
    gone.Close();
    ASSERT_EQ(LockedFile().Install(dir_ + "/3.TXT", "3\n", LockedFile::Mode::Replace), LockedFile::Put::Done);

    const std::vector<HeldFile> held = HeldFilesIn(dir_, ".ON");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].path, dir_ + "/1.ON");
    EXPECT_EQ(held[0].text, "1\nAmber\n\n");

    RemoveUnheldFilesIn(dir_, ".ON");
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/1.ON"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/2.ON"));
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/3.TXT")) << "other names are left alone";
}

// A FIFO or a link under a presence file's name is neither waited on nor
// followed: the scans, run while the turn lock is held, go on at once.
TEST_F(TurnLockTest, TheScansPassOverWhatIsNoRegularFile)
{
    LockedFile live;
    ASSERT_EQ(live.Install(dir_ + "/1.ON", "1\nAmber\n\n", LockedFile::Mode::Replace), LockedFile::Put::Done);
    ASSERT_EQ(::mkfifo((dir_ + "/2.ON").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir_ + "/1.ON", dir_ + "/3.ON");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(5);
        const std::vector<HeldFile> held = HeldFilesIn(dir_, ".ON");
        RemoveUnheldFilesIn(dir_, ".ON");
        ::_exit(held.size() == 1 && held[0].path == dir_ + "/1.ON" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the scan waited on the FIFO";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/2.ON"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/3.ON"));
}

// The lock's file is opened as the node lock's: a link, a dangling link or
// a FIFO at its name is refused and left as it was, and a counter cut
// short is no counter at all.
TEST_F(TurnLockTest, OnlyARegularFileIsALockAndItsCounterMustRead)
{
    const std::string target = dir_ + "/target";
    {
        std::FILE* file = std::fopen(target.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("keep me", file);
        std::fclose(file);
    }
    std::filesystem::create_symlink(target, dir_ + "/link");
    std::filesystem::create_symlink(dir_ + "/ghost", dir_ + "/dangling");
    ASSERT_EQ(::mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
    for (const char* name : {"link", "dangling", "fifo"}) {
        TurnLock lock;
        EXPECT_EQ(lock.Open(dir_ + "/" + name), TurnLock::Opened::NotAFile) << name;
        EXPECT_FALSE(lock.IsOpen()) << name;
    }
    EXPECT_EQ(std::filesystem::file_size(target), 7u);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/ghost"));

    const std::string path = dir_ + "/Turn.LCK";
    TurnLock lock;
    EXPECT_FALSE(TurnLock().IsOpen());
    ASSERT_EQ(lock.Open(path), TurnLock::Opened::Done);
    EXPECT_EQ(lock.Holder(), 0) << "nobody has held it yet";
    ASSERT_TRUE(lock.Take());
    EXPECT_EQ(lock.Holder(), static_cast<long>(::getpid()));
    {
        // The file holds the counter in bytes 0-7 and the holder's process
        // number in bytes 8-15, both little-endian.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        unsigned char bytes[16] = {};
        ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, file), sizeof bytes);
        std::fclose(file);
        std::uint64_t holder = 0;
        for (int i = 15; i >= 8; --i)
            holder = holder << 8 | bytes[i];
        EXPECT_EQ(holder, static_cast<std::uint64_t>(::getpid()));
        EXPECT_EQ(std::count(bytes, bytes + 8, 0), 8) << "the counter is 0";
    }
    EXPECT_EQ(lock.Counter(), 0u) << "nothing counted yet";
    ASSERT_EQ(::truncate(path.c_str(), 8), 0);
    EXPECT_EQ(lock.Counter(), 0u) << "eight bytes are a counter";
    ASSERT_EQ(::truncate(path.c_str(), 3), 0);
    EXPECT_FALSE(lock.Counter().has_value()) << "three bytes are no counter";
    lock.Give();
    ASSERT_TRUE(lock.Take());
    EXPECT_FALSE(lock.Counter().has_value()) << "taking the lock made a counter of the three bytes";
    lock.Close();
    EXPECT_FALSE(lock.IsOpen());
    EXPECT_FALSE(lock.Held());
}

// A holder that never lets go (a stopped node): the wait runs its watch
// over and over with the time waited, names the holder, and gives up the
// moment the watch says so.
TEST_F(TurnLockTest, AWaitForAStoppedHolderGivesUpWhenItsWatchSaysSo)
{
    const std::string path = dir_ + "/Turn.LCK";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        TurnLock lock;
        const bool taken = lock.Open(path) == TurnLock::Opened::Done && lock.Take();
        (void)!::write(ready[1], taken ? "y" : "n", 1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    TurnLock lock;
    ASSERT_EQ(lock.Open(path), TurnLock::Opened::Done);
    std::vector<std::int64_t> waits;
    const bool taken = lock.Take([&waits](std::int64_t waitedMs) {
        waits.push_back(waitedMs);
        return waitedMs < 600;
    });
    EXPECT_FALSE(taken);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(lock.Holder(), static_cast<long>(holder));
    // The first look comes before the wait blocks, the last once 600 ms
    // have gone: between them the wait must have woken, however late a
    // busy machine lets its timer run.
    ASSERT_GE(waits.size(), 2u) << "the watch runs while the wait lasts";
    EXPECT_LT(waits.front(), 600);
    EXPECT_TRUE(std::is_sorted(waits.begin(), waits.end()));
    EXPECT_GE(waits.back(), 600);
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(lock.Take([](std::int64_t) { return false; })) << "a free lock is taken without waiting";
    ::close(ready[0]);
    ::close(ready[1]);
}

// A presence file is believed only from its owner: the program's own user.
TEST_F(TurnLockTest, HeldFilesOfAnotherUserNameNobody)
{
    LockedFile live;
    ASSERT_EQ(live.Install(dir_ + "/1.ON", "1\nAmber\n\n", LockedFile::Mode::Replace), LockedFile::Put::Done);
    EXPECT_EQ(HeldFilesIn(dir_, ".ON", ::geteuid()).size(), 1u);
    EXPECT_TRUE(HeldFilesIn(dir_, ".ON", ::geteuid() + 1).empty());
}

} // namespace
} // namespace qel
