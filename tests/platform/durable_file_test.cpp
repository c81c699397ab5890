// Flushes held back while a shared game's step holds its lock: each file
// is flushed under the name it ends up with, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/durable_file.h"

namespace qel {
namespace {

class DeferredSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qel-durable-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override
    {
        (void)FlushDeferredSyncs();
        FreeReplacedFiles();
        std::filesystem::remove_all(dir_);
    }

    // Writes `path` whole and asks for its flush.
    void WriteAndSync(const std::string& path)
    {
        DurableFile file;
        ASSERT_TRUE(file.Open(path, OpenMode::FreshTemporary));
        ASSERT_EQ(file.Write("data", 4), 4u);
        ASSERT_TRUE(file.Sync());
    }

    std::string dir_;
};

TEST_F(DeferredSyncTest, AFlushFollowsRenamesAndForgetsRemovedFiles)
{
    DeferSyncs();
    WriteAndSync(dir_ + "/Kept.II.new");
    ASSERT_TRUE(AtomicRename(dir_ + "/Kept.II.new", dir_ + "/Kept.II"));
    WriteAndSync(dir_ + "/Dropped.new");
    ASSERT_TRUE(RemoveIfPresent(dir_ + "/Dropped.new"));
    WriteAndSync(dir_ + "/Twice.II");
    WriteAndSync(dir_ + "/Twice.II.new");
    ASSERT_TRUE(RenameFile(dir_ + "/Twice.II.new", dir_ + "/Twice.II"));
    ASSERT_TRUE(SyncDirectoryOf(dir_ + "/Twice.II"));

    const std::vector<std::string> expected{dir_ + "/Kept.II", dir_ + "/Twice.II", dir_};
    EXPECT_EQ(DeferredSyncPaths(), expected);
    EXPECT_TRUE(FlushDeferredSyncs());
    EXPECT_TRUE(DeferredSyncPaths().empty());

    // The flush ended the deferral: the next sync goes to the disk at once.
    WriteAndSync(dir_ + "/Later.II");
    EXPECT_TRUE(DeferredSyncPaths().empty());
}

// The old Twice.II the rename replaced and the removed Dropped.new stay
// open (the first Kept.II replaced nothing) until they are freed; without
// deferral nothing is kept.
TEST_F(DeferredSyncTest, ReplacedAndRemovedFilesAreKeptOpenUntilFreed)
{
    DeferSyncs();
    WriteAndSync(dir_ + "/Kept.II.new");
    ASSERT_TRUE(RenameFile(dir_ + "/Kept.II.new", dir_ + "/Kept.II"));
    WriteAndSync(dir_ + "/Twice.II");
    WriteAndSync(dir_ + "/Twice.II.new");
    ASSERT_TRUE(RenameFile(dir_ + "/Twice.II.new", dir_ + "/Twice.II"));
    WriteAndSync(dir_ + "/Dropped.new");
    ASSERT_TRUE(RemoveIfPresent(dir_ + "/Dropped.new"));
    EXPECT_EQ(ReplacedFilesHeld(), 2u);
    ASSERT_TRUE(FlushDeferredSyncs());
    EXPECT_EQ(ReplacedFilesHeld(), 2u) << "the answer goes out before they are freed";
    FreeReplacedFiles();
    EXPECT_EQ(ReplacedFilesHeld(), 0u);

    WriteAndSync(dir_ + "/Kept.II.new");
    ASSERT_TRUE(RenameFile(dir_ + "/Kept.II.new", dir_ + "/Kept.II"));
    EXPECT_EQ(ReplacedFilesHeld(), 0u);
}

TEST_F(DeferredSyncTest, AFileAnotherProcessRemovedBeforeTheFlushIsNoFailure)
{
    DeferSyncs();
    WriteAndSync(dir_ + "/Report.II");
    std::filesystem::remove(dir_ + "/Report.II");
    EXPECT_TRUE(FlushDeferredSyncs());
}

} // namespace
} // namespace qel
