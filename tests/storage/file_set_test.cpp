// Replacing dependent files as one set, and finishing or undoing a set a
// crash interrupted.
#include <gtest/gtest.h>

#include "storage/file_set.h"
#include "storage/storage_test_support.h"

namespace qel {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::WriteBytes;

// Starts each test with two old files of known content. The members are built before SetUp runs,
// so the scratch directory is in place when the files are written.
class FileSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes("Data/A.II", Bytes{1, 1});
        WriteBytes("Data/B.II", Bytes{2, 2});
    }
    // Recovery is given the same two names a commit would replace, so it can look for their new
    // versions even when no marker lists them.
    static void Recover() { RecoverFileSet(kMarker, {"Data/A.II", "Data/B.II"}); }
    static constexpr const char* kMarker = "Data/Set.CMT";

    testing::ScratchDirectory directory;
    testing::ProblemLog problems;
};

TEST_F(FileSetTest, ACommitReplacesEveryFileAndLeavesNothingBeside)
{
    ASSERT_TRUE(CommitFileSet(kMarker, {{"Data/A.II", {3}}, {"Data/B.II", {4, 4, 4}}}));
    EXPECT_EQ(ReadBytes("Data/A.II"), Bytes{3});
    EXPECT_EQ(ReadBytes("Data/B.II"), (Bytes{4, 4, 4}));
    // Two entries are just A and B, so neither the marker nor a new version is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Data"), {}), 2);
}

TEST_F(FileSetTest, NewVersionsWithoutAMarkerAreThrownAway)
{
    WriteBytes(NewVersionName("Data/A.II"), Bytes{9});
    // The marker is itself first written under a new-version name. A crash before it gets its real
    // name means the set was never committed, so recovery removes this leftover too.
    WriteBytes(NewVersionName(kMarker), Bytes{'x'});
    Recover();
    EXPECT_EQ(ReadBytes("Data/A.II"), (Bytes{1, 1}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Data"), {}), 2);
}

TEST_F(FileSetTest, AWholeMarkerFinishesTheSwitchOver)
{
    // A crash after the first rename: A is new already, B's new version waits.
    WriteBytes("Data/A.II", Bytes{7});
    WriteBytes(NewVersionName("Data/B.II"), Bytes{8});
    // The marker holds one path a line and a closing "end". A is listed but has no new version
    // waiting, which recovery must take as already switched and not as an error.
    const std::string marker = "Data/A.II\nData/B.II\nend\n";
    WriteBytes(kMarker, Bytes(marker.begin(), marker.end()));
    Recover();
    EXPECT_EQ(ReadBytes("Data/A.II"), Bytes{7});
    EXPECT_EQ(ReadBytes("Data/B.II"), Bytes{8});
    EXPECT_FALSE(std::filesystem::exists(kMarker));
}

TEST_F(FileSetTest, AMarkerWithoutItsEndCountsForNothing)
{
    WriteBytes(NewVersionName("Data/A.II"), Bytes{7});
    WriteBytes(NewVersionName("Data/B.II"), Bytes{8});
    // Without "end" the marker may have been cut off while it was written, so the set counts as
    // uncommitted. Both new versions are dropped, and the count of two shows that the marker goes
    // as well.
    const std::string marker = "Data/A.II\nData/B.II\n";
    WriteBytes(kMarker, Bytes(marker.begin(), marker.end()));
    Recover();
    EXPECT_EQ(ReadBytes("Data/A.II"), (Bytes{1, 1}));
    EXPECT_EQ(ReadBytes("Data/B.II"), (Bytes{2, 2}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Data"), {}), 2);
}

TEST_F(FileSetTest, AFailedNewVersionChangesNothing)
{
    // A directory in the place of B's new version makes writing that file fail. A comes first in
    // the set, so the checks below make sure that no new version of it remains and that no marker
    // was set.
    std::filesystem::create_directory(NewVersionName("Data/B.II"));
    EXPECT_FALSE(CommitFileSet(kMarker, {{"Data/A.II", {3}}, {"Data/B.II", {4}}}));
    EXPECT_EQ(ReadBytes("Data/A.II"), (Bytes{1, 1}));
    EXPECT_EQ(ReadBytes("Data/B.II"), (Bytes{2, 2}));
    EXPECT_FALSE(std::filesystem::exists(NewVersionName("Data/A.II")));
    EXPECT_FALSE(std::filesystem::exists(kMarker));
}

} // namespace
} // namespace qel
