// Fixed-size record files.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <sys/resource.h>

#include "storage/record_file.h"
#include "storage/storage_test_support.h"
#include "storage/stream_file.h"

namespace qel {
namespace {

using testing::Bytes;

// Exercises files of equal-sized records through RecordFile: open with a path and a record size,
// read and write by index, count, close. Each test runs in its own scratch directory, and the
// problem log catches the reports, so a test can tell a failure that is reported from one that
// shows only in the result and LastError. Tests that lower a process limit keep the results in
// variables and check them once the limit is restored.
class RecordFileTest : public ::testing::Test {
protected:
    testing::ScratchDirectory directory;
    testing::ProblemLog problems;
};

TEST_F(RecordFileTest, RecordsAreAddressedByIndexAndCountedWhole)
{
    RecordFile file;
    ASSERT_TRUE(file.Open("Data/Table.II", 4));
    EXPECT_EQ(file.Count(), 0);
    const std::array<std::uint8_t, 12> three = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    ASSERT_TRUE(file.Write(0, three.data(), 3));
    EXPECT_EQ(file.Count(), 3);
    const std::array<std::uint8_t, 4> changed = {9, 9, 9, 9};
    ASSERT_TRUE(file.Write(1, changed.data()));
    std::array<std::uint8_t, 8> back{};
    // With 4-byte records index 1 starts at byte 4, so two records cover bytes 4 to 11: the
    // changed one and the untouched third.
    ASSERT_TRUE(file.Read(1, back.data(), 2));
    EXPECT_EQ(back, (std::array<std::uint8_t, 8>{9, 9, 9, 9, 3, 3, 3, 3}));
    // Writing at the count appends.
    ASSERT_TRUE(file.Write(3, changed.data()));
    EXPECT_EQ(file.Count(), 4);
    file.Close();
    EXPECT_EQ(file.Count(), 0);

    // A partial record at the end is no record.
    testing::WriteBytes("Data/Table.II", Bytes(10, 5));
    ASSERT_TRUE(file.Open("Data/Table.II", 4));
    // Ten bytes hold 10 / 4 = 2 whole records. Length still counts the two bytes left over.
    EXPECT_EQ(file.Count(), 2);
    EXPECT_EQ(file.Length(), 10);
}

TEST_F(RecordFileTest, AWriteAtTheFileSizeLimitIsReportedAsAFullDisk)
{
    RecordFile file;
    ASSERT_TRUE(file.Open("Data/Table.II", 4));
    const std::array<std::uint8_t, 8> two = {1, 1, 1, 1, 2, 2, 2, 2};
    ASSERT_TRUE(file.Write(0, two.data(), 2));
    bool written = true;
    {
        // The limit equals the 8 bytes already stored, so record 2, which starts at byte 8, cannot
        // place a single byte.
        testing::FileSizeLimit limit(two.size());
        written = file.Write(2, two.data(), 1);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(file.Count(), 2);
    EXPECT_TRUE(problems.Contains("Error writing to file 'Data/Table.II', disk full?")) << ::testing::PrintToString(problems.messages);
}

TEST_F(RecordFileTest, ReadsPastTheEndOrBeforeTheStartFail)
{
    testing::WriteBytes("Data/Table.II", Bytes(10, 5));
    RecordFile file;
    ASSERT_TRUE(file.Open("Data/Table.II", 4));
    std::array<std::uint8_t, 8> buffer{};
    // Record 2 would need bytes 8 to 11, but the file ends after byte 9. The next read starts well
    // inside the file and fails for the same reason.
    EXPECT_FALSE(file.Read(2, buffer.data()));
    EXPECT_EQ(file.LastError(), RecordFile::kShortTransfer);
    EXPECT_FALSE(file.Read(1, buffer.data(), 2));
    EXPECT_FALSE(file.Read(-1, buffer.data()));
    EXPECT_EQ(file.LastError(), EINVAL);
    EXPECT_TRUE(file.Read(1, buffer.data()));
    EXPECT_TRUE(file.Read(0, buffer.data(), 2));
    EXPECT_TRUE(problems.messages.empty());
}

TEST_F(RecordFileTest, OpenFailuresAreReportedWithThePath)
{
    RecordFile file;
    EXPECT_FALSE(file.Open("Missing/Table.II", 4));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.LastError(), ENOENT);
    EXPECT_EQ(file.Count(), 0);
    std::array<std::uint8_t, 4> buffer{};
    EXPECT_FALSE(file.Read(0, buffer.data()));
    EXPECT_FALSE(file.Write(0, buffer.data()));
    // The list is compared whole: the read and the write on the unopened file fail without adding
    // a report.
    EXPECT_EQ(problems.messages, std::vector<std::string>{"File 'Missing/Table.II' not openable."});
}

TEST_F(RecordFileTest, RunningOutOfFileHandlesIsReportedInBothFamilies)
{
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // Just the soft limit drops to zero, so the saved value can be set again afterwards.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    RecordFile file;
    const bool opened = file.Open("Data/Table.II", 4);
    StreamFile sweep;
    sweep.Open("Data/Items");
    const bool committed = sweep.Close();
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_FALSE(opened);
    EXPECT_EQ(file.LastError(), EMFILE);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(problems.Contains("Too many files open.  Try raising the open-file limit (ulimit -n)."));
    // Contains compares whole texts, so the leading space tells the stream file's report from the
    // record file's.
    EXPECT_TRUE(problems.Contains(" Too many files open.  Try raising the open-file limit (ulimit -n)."));
}

TEST_F(RecordFileTest, AFileInUseElsewhereCannotBeOpened)
{
    RecordFile first;
    ASSERT_TRUE(first.Open("Data/Table.II", 4));
    RecordFile second;
    // Both handles belong to one process, so the exclusion must hold between two opens, not just
    // between processes.
    EXPECT_FALSE(second.Open("Data/Table.II", 4));
    first.Close();
    EXPECT_TRUE(second.Open("Data/Table.II", 4));
}

} // namespace
} // namespace qel
