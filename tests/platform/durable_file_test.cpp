// Flushes held back while a shared game's step holds its lock: each file
// is flushed under the name it ends up with, once.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "platform/durable_file.h"
#include "platform/files.h"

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

// A deferred flush that meets a FIFO where the file was, or no directory
// where the directory was, has failed, and says so.
TEST_F(DeferredSyncTest, AFlushThatFailsSaysSo)
{
    DeferSyncs();
    WriteAndSync(dir_ + "/Piped.II");
    std::filesystem::remove(dir_ + "/Piped.II");
    ASSERT_EQ(::mkfifo((dir_ + "/Piped.II").c_str(), 0600), 0);
    EXPECT_FALSE(FlushDeferredSyncs());

    std::filesystem::create_directory(dir_ + "/Gone");
    DeferSyncs();
    ASSERT_TRUE(SyncDirectoryOf(dir_ + "/Gone/File.II"));
    std::filesystem::remove(dir_ + "/Gone");
    ASSERT_EQ(::mkfifo((dir_ + "/Gone").c_str(), 0600), 0);
    EXPECT_FALSE(FlushDeferredSyncs());
    // Without deferral a directory that is not there is no success either.
    EXPECT_FALSE(SyncDirectoryOf(dir_ + "/Missing/File.II"));
}

using DurableFileTest = DeferredSyncTest;

std::string Contents(DurableFile& file)
{
    std::string bytes(64, '\0');
    if (!file.Seek(0))
        return "(no seek)";
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

// What each open mode does to a file that holds "abcdef": ReadWrite and
// ReadCreate keep it, WriteTruncate empties it, AppendCreate writes after it.
TEST_F(DurableFileTest, OpenModesKeepEmptyOrExtendTheFile)
{
    const std::string path = dir_ + "/Data.II";
    struct Case {
        OpenMode mode;
        const char* written;  // nullptr: nothing
        const char* after;
    } cases[] = {
        {OpenMode::ReadWrite, "XY", "XYcdef"},
        {OpenMode::ReadCreate, nullptr, "abcdef"},
        {OpenMode::WriteTruncate, "XY", "XY"},
        {OpenMode::WriteTruncate, nullptr, ""},
        {OpenMode::AppendCreate, "XY", "abcdefXY"},
    };
    for (const Case& c : cases) {
        {
            DurableFile setUp;
            ASSERT_TRUE(setUp.Open(path, OpenMode::FreshTemporary));
            ASSERT_EQ(setUp.Write("abcdef", 6), 6u);
        }
        DurableFile file;
        ASSERT_TRUE(file.Open(path, c.mode));
        EXPECT_EQ(file.LastError(), 0);
        if (c.written) {
            EXPECT_EQ(file.Write(c.written, 2), 2u);
            EXPECT_EQ(file.LastError(), 0);
        }
        file.Close();
        EXPECT_EQ(FileLength(path), static_cast<std::int64_t>(std::string(c.after).size()));
        DurableFile reader;
        ASSERT_TRUE(reader.Open(path, OpenMode::ReadWrite));
        EXPECT_EQ(Contents(reader), c.after);
    }
}

// Reads, writes and seeks move exactly the bytes asked for; a read past the
// end gives what there is with no error, even with an interrupted call's
// EINTR still in errno.
TEST_F(DurableFileTest, BytesPositionsAndLengths)
{
    DurableFile file;
    ASSERT_TRUE(file.Open(dir_ + "/Record.II", OpenMode::ReadWrite));
    EXPECT_EQ(file.Position(), 0);
    EXPECT_EQ(file.Size(), 0);
    errno = EINTR;
    EXPECT_EQ(file.Write("q", 1), 1u);
    EXPECT_EQ(file.Write("rstuvw", 6), 6u);
    EXPECT_EQ(file.LastError(), 0);
    EXPECT_EQ(file.Position(), 7);
    EXPECT_EQ(file.Size(), 7);
    ASSERT_TRUE(file.Seek(0));
    EXPECT_EQ(file.Position(), 0);
    ASSERT_TRUE(file.Seek(2));
    char buffer[16] = {};
    errno = EINTR;
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "stu");
    EXPECT_EQ(file.LastError(), 0);
    EXPECT_EQ(file.Position(), 5);
    errno = EINTR;
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "vw");
    EXPECT_EQ(file.LastError(), 0);
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_EQ(file.LastError(), 0);
    EXPECT_FALSE(file.Seek(-1));
    EXPECT_EQ(file.LastError(), EINVAL);
    ASSERT_TRUE(file.Truncate(4));
    EXPECT_EQ(file.Size(), 4);
    EXPECT_EQ(Contents(file), "qrst");
    EXPECT_TRUE(file.Sync());
    EXPECT_EQ(FileLength(dir_ + "/Record.II"), 4);
    EXPECT_EQ(FileLength(dir_ + "/None.II"), -1);
}

// A file opened to read cannot be written and one opened to append cannot
// be read: the call says so with the system's error and moves nothing.
TEST_F(DurableFileTest, TheWrongDirectionFailsWithTheSystemsError)
{
    {
        DurableFile setUp;
        ASSERT_TRUE(setUp.Open(dir_ + "/Data.II", OpenMode::FreshTemporary));
        ASSERT_EQ(setUp.Write("abc", 3), 3u);
    }
    DurableFile reader;
    ASSERT_TRUE(reader.Open(dir_ + "/Data.II", OpenMode::ReadCreate));
    EXPECT_EQ(reader.Write("x", 1), 0u);
    EXPECT_EQ(reader.LastError(), EBADF);
    reader.Close();
    DurableFile appender;
    ASSERT_TRUE(appender.Open(dir_ + "/Data.II", OpenMode::AppendCreate));
    char byte = 0;
    EXPECT_EQ(appender.Read(&byte, 1), 0u);
    EXPECT_EQ(appender.LastError(), EBADF);
}

// A file is shared with nobody: a second open fails at once, and a missing
// directory is a missing file; the same object opens again afterwards.
TEST_F(DurableFileTest, AFileInUseOrMissingIsRefused)
{
    DurableFile first;
    ASSERT_TRUE(first.Open(dir_ + "/Galaxy.II", OpenMode::ReadWrite));
    DurableFile second;
    EXPECT_FALSE(second.Open(dir_ + "/Galaxy.II", OpenMode::WriteTruncate));
    EXPECT_EQ(second.LastError(), EWOULDBLOCK);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_FALSE(second.Open(dir_ + "/NoSuchDirectory/Galaxy.II", OpenMode::ReadWrite));
    EXPECT_EQ(ClassifyErrno(second.LastError()), FileError::NotFound);
    first.Close();
    ASSERT_TRUE(second.Open(dir_ + "/Galaxy.II", OpenMode::ReadWrite));
    EXPECT_EQ(second.LastError(), 0);
}

// Nothing open: every call fails with EBADF and moves nothing.
TEST_F(DurableFileTest, AClosedFileDoesNothing)
{
    DurableFile never;
    EXPECT_FALSE(never.IsOpen());
    EXPECT_EQ(never.LastError(), 0);
    DurableFile file;
    ASSERT_TRUE(file.Open(dir_ + "/Data.II", OpenMode::ReadWrite));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    char byte = 0;
    errno = 0;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    EXPECT_EQ(file.LastError(), EBADF);
    EXPECT_EQ(file.Write("x", 1), 0u);
    EXPECT_EQ(file.LastError(), EBADF);
    errno = 0;
    EXPECT_FALSE(file.Seek(1));
    EXPECT_EQ(file.LastError(), EBADF);
    EXPECT_EQ(file.Position(), -1);
    errno = 0;
    EXPECT_EQ(file.Size(), -1);
    EXPECT_EQ(file.LastError(), EBADF);
    errno = 0;
    EXPECT_FALSE(file.Sync());
    EXPECT_EQ(file.LastError(), EBADF);
    errno = 0;
    EXPECT_FALSE(file.Truncate(0));
    EXPECT_EQ(file.LastError(), EBADF);
}

TEST_F(DurableFileTest, MovingHandsTheFileOver)
{
    DurableFile first;
    ASSERT_TRUE(first.Open(dir_ + "/Data.II", OpenMode::ReadWrite));
    DurableFile second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    DurableFile third;
    third = std::move(second);
    EXPECT_FALSE(second.IsOpen());
    ASSERT_TRUE(third.IsOpen());
    EXPECT_EQ(third.Write("ok", 2), 2u);
    EXPECT_EQ(Contents(third), "ok");
}

TEST_F(DurableFileTest, ReadFaultsAreTheHooksError)
{
    DurableFile file;
    ASSERT_TRUE(file.Open(dir_ + "/Data.II", OpenMode::ReadWrite));
    ASSERT_EQ(file.Write("abc", 3), 3u);
    int fault = EIO;
    SetReadFaultHook([&](std::size_t) { return fault; });
    char buffer[4] = {};
    ASSERT_TRUE(file.Seek(0));
    EXPECT_EQ(file.Read(buffer, 3), 0u);
    EXPECT_EQ(file.LastError(), EIO);
    fault = 0;
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    SetReadFaultHook(nullptr);
    EXPECT_EQ(std::string(buffer, 3), "abc");
}

// Renames replace, and fail for a file that is not there; removing what is
// not there is no failure.
TEST_F(DurableFileTest, RenamesAndRemovals)
{
    {
        DurableFile file;
        ASSERT_TRUE(file.Open(dir_ + "/Empire.II.new", OpenMode::FreshTemporary));
        ASSERT_EQ(file.Write("new", 3), 3u);
    }
    EXPECT_TRUE(AtomicRename(dir_ + "/Empire.II.new", dir_ + "/Empire.II"));
    EXPECT_EQ(FileLength(dir_ + "/Empire.II"), 3);
    EXPECT_EQ(FileLength(dir_ + "/Empire.II.new"), -1);
    EXPECT_FALSE(AtomicRename(dir_ + "/Empire.II.new", dir_ + "/Empire.II"));
    EXPECT_FALSE(RenameFile(dir_ + "/Empire.II.new", dir_ + "/Empire.II"));
    errno = 0;
    EXPECT_TRUE(RemoveIfPresent(dir_ + "/Empire.II"));
    EXPECT_EQ(FileLength(dir_ + "/Empire.II"), -1);
    EXPECT_TRUE(RemoveIfPresent(dir_ + "/Empire.II"));
}

} // namespace
} // namespace qel
