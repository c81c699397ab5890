#include "frame/node_lock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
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

TEST_F(NodeLockTest, StaleAfterExactlyOneHour)
{
    struct Case {
        std::int64_t age;
        NodeLock::Result result;
    };
    const Case cases[] = {
        {3600, NodeLock::Result::InUse},
        {3601, NodeLock::Result::Acquired},
        {0, NodeLock::Result::InUse},
    };
    for (const Case& c : cases) {
        WriteLock(NodeLockText("Old", static_cast<DateTime>(800'000'000 - c.age), ','));
        NodeLock lock(path_);
        EXPECT_EQ(lock.Acquire("New", ','), c.result) << c.age;
        lock.Release();
    }
}

// A lock's age is counted in UTC, so a daylight-saving change between
// taking the lock and looking at it shifts nothing. The file holds UTC
// seconds.
TEST_F(NodeLockTest, DaylightSavingChangesDoNotAgeALock)
{
    struct Case {
        const char* what;
        std::int64_t offsetWhenTaken;
        std::int64_t minutesLater;
        std::int64_t offsetNow;
        NodeLock::Result result;
    };
    const Case cases[] = {
        {"clocks go forward ten minutes after taking", 0, 10, 3'600, NodeLock::Result::InUse},
        {"clocks go back: seventy minutes old is stale", 3'600, 70, 0, NodeLock::Result::Acquired},
        {"no change, fifty minutes", 3'600, 50, 3'600, NodeLock::Result::InUse},
    };
    for (const Case& c : cases) {
        clock_.SetUtcOffset(c.offsetWhenTaken);
        clock_.SetLocalSeconds(800'000'000 + c.offsetWhenTaken);
        NodeLock held(path_);
        ASSERT_EQ(held.Acquire("Jane", ','), NodeLock::Result::Acquired) << c.what;
        EXPECT_EQ(NodeLockTime(ReadLock()), 800'000'000) << c.what;
        clock_.Advance(c.minutesLater * 60'000);
        clock_.SetUtcOffset(c.offsetNow);
        NodeLock other(path_);
        EXPECT_EQ(other.Acquire("Other", ','), c.result) << c.what;
        other.Release();
        held.Release();
        fs::remove(path_);
    }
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
