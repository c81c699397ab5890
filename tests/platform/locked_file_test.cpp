// The node lock's file: written whole under a temporary name, put in place
// by link or rename, and held under its flock while the object lives.
#include "platform/locked_file.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/scratch_dir.h"

namespace qel {
namespace {

class LockedFileTest : public test::ScratchDirTest {
protected:
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        path_ = dir_ + "/InUse.VX";
    }
    // Nothing but the file itself is left in the directory.
    bool OnlyTheFile() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            count += entry.path() == path_ ? 1 : 100;
        return count == 1;
    }

    std::string path_;
};

TEST_F(LockedFileTest, OneNodeHoldsTheLockAndTheOthersSeeIt)
{
    LockedFile holder;
    EXPECT_FALSE(holder.IsOpen());
    EXPECT_EQ(holder.OpenExisting(path_), LockedFile::Found::Missing);
    ASSERT_EQ(holder.Install(path_, "Node 1\n", LockedFile::Mode::CreateOnly), LockedFile::Put::Done);
    EXPECT_TRUE(holder.IsOpen());
    EXPECT_TRUE(OnlyTheFile()) << "the temporary is gone";
    errno = EINTR;  // left by an interrupted wait: no reason to read again
    EXPECT_EQ(holder.ReadAll(), "Node 1\n");

    LockedFile other;
    EXPECT_EQ(other.Install(path_, "Node 2\n", LockedFile::Mode::CreateOnly), LockedFile::Put::Exists);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_TRUE(OnlyTheFile());
    EXPECT_EQ(other.OpenExisting(path_), LockedFile::Found::Held);
    EXPECT_EQ(other.ReadAll(), "Node 1\n");
    other.Close();

    LockedFile moved(std::move(holder));
    EXPECT_FALSE(holder.IsOpen());
    EXPECT_EQ(other.OpenExisting(path_), LockedFile::Found::Held);
    LockedFile assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_TRUE(assigned.IsStill(path_));
    assigned.Close();
    EXPECT_FALSE(assigned.IsOpen());
    EXPECT_EQ(other.OpenExisting(path_), LockedFile::Found::Free) << "closing gives the lock back";
}

// A replacement takes the place of the file at once; the old holder then
// no longer names it, and its removal leaves the new file alone.
TEST_F(LockedFileTest, AReplacedFileIsNoLongerTheOldHolders)
{
    LockedFile first;
    ASSERT_EQ(first.Install(path_, "old", LockedFile::Mode::CreateOnly), LockedFile::Put::Done);
    LockedFile second;
    ASSERT_EQ(second.Install(path_, "new", LockedFile::Mode::Replace), LockedFile::Put::Done);
    EXPECT_TRUE(OnlyTheFile());
    EXPECT_FALSE(first.IsStill(path_));
    EXPECT_TRUE(second.IsStill(path_));
    first.RemoveAndClose(path_);
    EXPECT_TRUE(std::filesystem::exists(path_));
    EXPECT_EQ(second.ReadAll(), "new");
    second.RemoveAndClose(path_);
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_FALSE(second.IsStill(path_));
    EXPECT_EQ(second.ReadAll(), "");
}

// Only the first 4 KiB of a lock file are read; a link or FIFO at the name
// is no lock file, never opened.
TEST_F(LockedFileTest, ReadsTheFirstFourKiBAndTakesOnlyARegularFile)
{
    const std::string big(5000, 'x');
    LockedFile file;
    ASSERT_EQ(file.Install(path_, big, LockedFile::Mode::CreateOnly), LockedFile::Put::Done);
    EXPECT_EQ(file.ReadAll(), std::string(4096, 'x'));
    file.Close();
    LockedFile one;
    ASSERT_EQ(one.Install(dir_ + "/One.ON", "1", LockedFile::Mode::Replace), LockedFile::Put::Done);
    EXPECT_EQ(one.ReadAll(), "1");
    ASSERT_EQ(::symlink(path_.c_str(), (dir_ + "/link").c_str()), 0);
    EXPECT_EQ(file.OpenExisting(dir_ + "/link"), LockedFile::Found::NotAFile);
    ASSERT_EQ(::mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
    EXPECT_EQ(file.OpenExisting(dir_ + "/fifo"), LockedFile::Found::NotAFile);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Install(dir_ + "/Missing/InUse.VX", "x", LockedFile::Mode::Replace), LockedFile::Put::Failed);
}

} // namespace
} // namespace qel
