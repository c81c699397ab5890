// Files read and written at positions, for the streams' indexes.
#include "platform/plain_file.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/scratch_dir.h"

namespace qel {
namespace {

using PlainFileTest = test::ScratchDirTest;

std::int64_t ChangeNs(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
}

// A file that was never open closes nothing when it opens: standard input
// stays what it was. (First of these tests, while standard input is there.)
TEST_F(PlainFileTest, OpeningANewObjectClosesNothing)
{
    struct stat before {};
    if (fstat(0, &before) != 0)
        GTEST_SKIP() << "no standard input to watch";
    PlainFile file;
    ASSERT_TRUE(file.Open(dir_ + "/Message.IDX", PlainFile::Mode::CreateFresh));
    struct stat after {};
    ASSERT_EQ(fstat(0, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_dev, before.st_dev);
}

TEST_F(PlainFileTest, RunsOfBytesAtTheirPositions)
{
    const std::string path = dir_ + "/Report.IDX";
    PlainFile file;
    ASSERT_TRUE(file.Open(path, PlainFile::Mode::CreateFresh));
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    const std::uint8_t z[] = {'z'};
    errno = EINTR;  // left by an interrupted wait
    ASSERT_TRUE(file.WriteAt(abc, 3, 0));
    ASSERT_TRUE(file.WriteAt(z, 1, 5));  // past the end: a gap of zeros
    ASSERT_TRUE(file.WriteAt(z, 1, 1));
    std::uint8_t got[6] = {};
    errno = EINTR;
    ASSERT_TRUE(file.ReadAt(got, 6, 0));
    EXPECT_EQ(std::string(got, got + 6), std::string("azc\0\0z", 6));
    ASSERT_TRUE(file.ReadAt(got, 1, 2));
    EXPECT_EQ(got[0], 'c');
    EXPECT_FALSE(file.ReadAt(got, 2, 5)) << "a run past the end is not all there";
    EXPECT_TRUE(file.ReadAt(got, 0, 6));

    const std::optional<FileIdentity> identity = file.Identity();
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->length, 6);
    EXPECT_EQ(identity->changedNs, ChangeNs(path));
    EXPECT_EQ(RegularFileIdentity(path), identity);
    ASSERT_TRUE(file.Truncate(2));
    EXPECT_EQ(file.Identity()->length, 2);
    EXPECT_EQ(file.Identity()->inode, identity->inode);
    EXPECT_FALSE(file.ReadAt(got, 3, 0));
}

TEST_F(PlainFileTest, OpensOnlyRegularFilesAndMovesThem)
{
    const std::string path = dir_ + "/Event.IDX";
    PlainFile none;
    EXPECT_FALSE(none.Identity().has_value());
    std::uint8_t byte = 'x';
    EXPECT_FALSE(none.WriteAt(&byte, 1, 0));
    EXPECT_FALSE(none.ReadAt(&byte, 1, 0));
    EXPECT_FALSE(none.Truncate(0));
    EXPECT_FALSE(none.Open(path, PlainFile::Mode::Read)) << "missing";
    EXPECT_FALSE(RegularFileIdentity(path).has_value());
    EXPECT_FALSE(RegularFileIdentity(dir_).has_value()) << "a directory";
    {
        PlainFile made;
        ASSERT_TRUE(made.Open(path, PlainFile::Mode::CreateFresh));
        ASSERT_TRUE(made.WriteAt(&byte, 1, 0));
    }
    PlainFile reader;
    ASSERT_TRUE(reader.Open(path, PlainFile::Mode::Read));
    EXPECT_FALSE(reader.WriteAt(&byte, 1, 0)) << "opened to read only";
    PlainFile writer;
    ASSERT_TRUE(writer.Open(path, PlainFile::Mode::ReadWrite));
    const std::uint8_t y = 'y';
    EXPECT_TRUE(writer.WriteAt(&y, 1, 0));
    ASSERT_TRUE(reader.ReadAt(&byte, 1, 0));
    EXPECT_EQ(byte, 'y');
    ASSERT_EQ(::symlink(path.c_str(), (dir_ + "/link").c_str()), 0);
    EXPECT_FALSE(writer.Open(dir_ + "/link", PlainFile::Mode::ReadWrite)) << "a link is never followed";

    EXPECT_TRUE(RenamePlainFile(path, dir_ + "/Moved.IDX"));
    EXPECT_FALSE(RenamePlainFile(path, dir_ + "/Moved.IDX"));
    EXPECT_TRUE(RegularFileIdentity(dir_ + "/Moved.IDX").has_value());
    RemovePlainFile(dir_ + "/Moved.IDX");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/Moved.IDX"));
}

} // namespace
} // namespace qel
