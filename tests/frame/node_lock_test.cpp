#include "frame/node_lock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

class NodeLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qel-lock-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = (dir_ / "InUse.VX").string();
        SetClock(&clock_);
    }
    void TearDown() override
    {
        SetClock(nullptr);
        fs::remove_all(dir_);
    }
    void WriteLock(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string ReadLock()
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ManualClock clock_{800'000'000};
    fs::path dir_;
    std::string path_;
};

TEST_F(NodeLockTest, FileTextIsExact)
{
    EXPECT_EQ(NodeLockText("Jane Doe", 774000123, ','),
              "Jane Doe\r\n774,000,123\r\n\r\n"
              "This file tells QEL that this user is still playing QEL.\r\n"
              "If you delete this file, another user will be able to play.\r\n"
              "This is to prevent multiple nodes from playing simultaneously.\r\n");
    EXPECT_EQ(NodeLockTime(NodeLockText("x", 774000123, ',')), 774000123);
    EXPECT_EQ(NodeLockTime(NodeLockText("x", 774000123, '.')), 774000123);
    // Only the second line is the time: digits on the lines after it are not.
    EXPECT_EQ(NodeLockTime("x\r\n774000123\r\n5\r\n"), 774000123);
}

TEST_F(NodeLockTest, AcquireCreatesAndReleaseDeletes)
{
    NodeLock lock(path_);
    ASSERT_EQ(lock.Acquire("Jane", ','), NodeLock::Result::Acquired);
    EXPECT_EQ(NodeLockTime(ReadLock()), 800'000'000);
    EXPECT_EQ(NodeLock(path_).Acquire("Other", ','), NodeLock::Result::InUse);
    lock.Release();
    EXPECT_FALSE(fs::exists(path_));
}

// Where no advisory lock can be taken, a lock file keeps others out for an
// hour after its time (a clock set back counts the same way).
TEST(NodeLockAge, FreshForExactlyOneHour)
{
    struct Case {
        std::int64_t age;
        bool fresh;
    };
    const Case cases[] = {{0, true}, {3600, true}, {3601, false}, {-3600, true}, {-3601, false}};
    for (const Case& c : cases)
        EXPECT_EQ(NodeLockFresh(static_cast<DateTime>(800'000'000 - c.age), 800'000'000), c.fresh) << c.age;
}

// Whether a run holds the lock decides, not the file's time: a lock file
// nobody holds was left by a run that is gone and is taken over at once,
// and a held one keeps others out however old its time line is.
TEST_F(NodeLockTest, TheHolderDecidesNotTheTime)
{
    for (std::int64_t age : {0, 3600, 3601}) {
        WriteLock(NodeLockText("Gone", static_cast<DateTime>(800'000'000 - age), ','));
        NodeLock lock(path_);
        EXPECT_EQ(lock.Acquire("New", ','), NodeLock::Result::Acquired) << age;
        EXPECT_EQ(ReadLock().substr(0, 5), "New\r\n") << age;
        lock.Release();
    }
    NodeLock held(path_);
    ASSERT_EQ(held.Acquire("Jane", ','), NodeLock::Result::Acquired);
    clock_.Advance(7'200'000);
    EXPECT_EQ(NodeLock(path_).Acquire("Other", ','), NodeLock::Result::InUse);
    EXPECT_EQ(ReadLock().substr(0, 6), "Jane\r\n");
    held.Release();
    EXPECT_FALSE(fs::exists(path_));
}

// A lock that is no longer this run's (the sysop removed it and another
// node took the game) is neither refreshed over nor removed at the end.
TEST_F(NodeLockTest, ALockTakenAwayIsLeftToItsNewHolder)
{
    NodeLock lock(path_);
    ASSERT_EQ(lock.Acquire("Jane", ','), NodeLock::Result::Acquired);
    fs::remove(path_);
    NodeLock other(path_);
    ASSERT_EQ(other.Acquire("Other", ','), NodeLock::Result::Acquired);
    clock_.Advance(600'000);
    lock.RefreshIfDue(300);
    lock.Release();
    EXPECT_EQ(ReadLock().substr(0, 7), "Other\r\n");
    other.Release();
}

// Nothing but a regular file is a lock: a link or a FIFO planted at the
// name is neither followed nor replaced.
TEST_F(NodeLockTest, SomethingElseAtTheNameIsRefused)
{
    const std::string target = (dir_ / "target").string();
    std::ofstream(target) << "keep";
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    EXPECT_EQ(NodeLock(path_).Acquire("New", ','), NodeLock::Result::NotAFile);
    EXPECT_EQ(ReadLock(), "keep");
    fs::remove(path_);
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    EXPECT_EQ(NodeLock(path_).Acquire("New", ','), NodeLock::Result::NotAFile);
    EXPECT_TRUE(fs::is_fifo(path_));
}

// A lock's time is counted in UTC, so a daylight-saving change between
// taking the lock and refreshing it shifts nothing.
TEST_F(NodeLockTest, TheFileHoldsUtcSeconds)
{
    clock_.SetUtcOffset(3'600);
    NodeLock held(path_);
    ASSERT_EQ(held.Acquire("Jane", ','), NodeLock::Result::Acquired);
    EXPECT_EQ(NodeLockTime(ReadLock()), 800'000'000);
    clock_.Advance(600'000);
    clock_.SetUtcOffset(0);
    held.RefreshIfDue(300);
    EXPECT_EQ(NodeLockTime(ReadLock()), 800'000'600);
    held.Release();
}

TEST_F(NodeLockTest, DamagedLockFilesAreTakenOver)
{
    const std::string damaged[] = {"", "Jane", "Jane\r\n", "Jane\r\ngarbage\r\n",
                                   std::string("\xff\xfe\x00\x01", 4)};
    for (const std::string& text : damaged) {
        WriteLock(text);
        NodeLock lock(path_);
        EXPECT_EQ(lock.Acquire("New", ','), NodeLock::Result::Acquired);
        EXPECT_EQ(ReadLock().substr(0, 5), "New\r\n");
        lock.Release();
    }
}

TEST_F(NodeLockTest, RefreshKeepsALongVisitLocked)
{
    NodeLock lock(path_);
    ASSERT_EQ(lock.Acquire("Jane", ','), NodeLock::Result::Acquired);
    clock_.Advance(299'000);
    lock.RefreshIfDue(300);
    EXPECT_EQ(NodeLockTime(ReadLock()), 800'000'000);
    clock_.Advance(3'000'000);
    lock.RefreshIfDue(300);
    EXPECT_EQ(NodeLockTime(ReadLock()), 800'003'299);
    EXPECT_EQ(NodeLock(path_).Acquire("Other", ','), NodeLock::Result::InUse);
    lock.Release();
}

} // namespace
} // namespace qel
