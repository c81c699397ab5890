// The system record: its stored form, plausibility, loading and saving.
#include <gtest/gtest.h>

#include "storage/galaxy/galaxy_files.h"
#include "storage/galaxy/system_record.h"
#include "storage/storage_test_support.h"

namespace qel {
namespace {

using testing::Bytes;

// Checks the stored form of the system record and the rules for loading and saving it, first on
// records built in the test, then on real files in a scratch directory. LoadSystemRecord fills the
// shared record that System() hands out, the tests change it through that reference, and
// SaveSystemRecord writes it to kSystemFile if the record is valid. The shared record outlives a
// test, so each file test loads before it looks at a field.
TEST(SystemRecordLayout, DecodesTheFixtureAtItsOffsetsAndEncodesItBack)
{
    const Bytes bytes = testing::ReadBytes(testing::FixturePath("system_record.bin"));
    ASSERT_EQ(bytes.size(), SystemRecord::kRecordSize);
    SystemRecord record;
    record.Decode(bytes.data());
    EXPECT_EQ(record.SysopName(), "Fixture Sysop");
    EXPECT_EQ(record.BbsName(), "Fixture BBS");
    EXPECT_EQ(record.BankName(), "Old Bank");
    EXPECT_EQ(record.setUpStamp, 774000000);
    EXPECT_EQ(record.saveStamp, 774086400);
    EXPECT_EQ(record.reserved296, 2);
    // Each key is eight bytes, so the two fill 308 to 315 and 316 to 323; these probes pin the
    // outer ends.
    EXPECT_EQ(record.galaxyCheck.key[0], bytes[308]);
    EXPECT_EQ(record.galaxyCheck.finalKey[7], bytes[323]);
    SystemRecord::Bytes back = record.Encoded();
    EXPECT_EQ(Bytes(back.begin(), back.end()), bytes);
}

// The lower bound itself is refused: a set-up stamp of 315000000 fails and 315000001 passes. The
// reserved word may run from 0 to 5.
TEST(SystemRecordValidity, NeedsBothStampsAfterTheLowerBoundAndASmallReservedWord)
{
    struct Case {
        DateTime setUp;
        DateTime save;
        std::int32_t reserved;
        bool valid;
    };
    const Case cases[] = {
        {774000000, 774000000, 0, true},
        {315000001, 315000001, 5, true},
        {315000000, 774000000, 0, false},
        {774000000, 0, 0, false},       // the stamp that keeps a record from being saved
        {1710496800, 1710496800, 0, true},  // set up long after 1999
        {2147483000, 2147483000, 0, true},
        {774000000, 774000000, 6, false},
        {774000000, 774000000, -1, false},
    };
    for (const Case& c : cases) {
        SystemRecord record;
        record.setUpStamp = c.setUp;
        record.saveStamp = c.save;
        record.reserved296 = c.reserved;
        EXPECT_EQ(record.IsValid(), c.valid) << c.setUp << " " << c.save << " " << c.reserved;
    }
}

class SystemRecordFiles : public ::testing::Test {
protected:
    testing::ScratchDirectory directory;
    testing::ProblemLog problems;
};

// A false result still leaves a usable record: both stamps come from the clock that the scratch
// directory fixed, so the defaults pass IsValid.
TEST_F(SystemRecordFiles, AMissingRecordLoadsAsDefaultsWithTheBankName)
{
    EXPECT_FALSE(LoadSystemRecord());
    EXPECT_TRUE(System().BbsName().empty());
    EXPECT_EQ(System().setUpStamp, testing::kTestMoment);
    EXPECT_EQ(System().saveStamp, testing::kTestMoment);
    EXPECT_TRUE(System().galaxyCheck.IsEmpty());
    EXPECT_EQ(System().BankName(), kBankName);
    EXPECT_TRUE(System().IsValid());
}

TEST_F(SystemRecordFiles, TheStoredRecordIsReadAndTheBankNameSetAtEveryStart)
{
    testing::CopyFixture("system_record.bin", kSystemFile);
    EXPECT_TRUE(LoadSystemRecord());
    EXPECT_EQ(System().BbsName(), "Fixture BBS");
    // The file says "Old Bank"; loading puts kBankName over it.
    EXPECT_EQ(System().BankName(), kBankName);
    System().SetSysopName("New Sysop Name That Is Much Longer Than Sixty-Three Characters, Far Too Long");
    EXPECT_EQ(System().SysopName().size(), 63u);
    ASSERT_TRUE(SaveSystemRecord());
    // Loading again replaces what is in memory, so the name checked next has come from the file.
    EXPECT_TRUE(LoadSystemRecord());
    EXPECT_EQ(System().SysopName().substr(0, 13), "New Sysop Nam");
    EXPECT_EQ(System().setUpStamp, 774000000);
}

TEST_F(SystemRecordFiles, ARecordThatIsNotValidIsNeverWrittenBack)
{
    testing::CopyFixture("system_record.bin", kSystemFile);
    const Bytes before = testing::ReadBytes(kSystemFile);
    ASSERT_TRUE(LoadSystemRecord());
    // Zero lies below the bound for stamps, so this one field makes the whole record invalid and
    // keeps the new name out of the file.
    System().saveStamp = 0;
    System().SetBbsName("Changed");
    EXPECT_FALSE(SaveSystemRecord());
    EXPECT_EQ(testing::ReadBytes(kSystemFile), before);
}

} // namespace
} // namespace qel
