// Player records: loading, writing back, lookups and the faults around them.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/durable_file.h"
#include "storage/galaxy/galaxy_files.h"
#include "storage/galaxy/player.h"
#include "storage/storage_test_support.h"
#include "terminal/random.h"
#include "terminal/system_log.h"

namespace qel {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::ReadText;

// Each test works on a fresh copy of a three-record file: Alice Smith is 0, the free record of Bob
// Jones is 1 and Carl Berg is 2. A Player loads its record when constructed and writes it back
// when destroyed, so the inner braces in these tests decide when a save happens.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { testing::CopyFixture("Player.II", kPlayerFile); }
    std::string Log() const { return ReadText(kSystemLogPath); }

    testing::ScratchDirectory directory;
    testing::ProblemLog problems;
};

TEST_F(PlayerTest, DecodesTheFixtureRecordsAtTheirOffsets)
{
    Player player(2);
    // With the number -1 the destructor stores nothing, so this test only reads.
    player.SetNumber(-1);
    EXPECT_EQ(player.UserName(), "Carl Berg");
    EXPECT_EQ(player.RulerName(), "Lord Karl");
    EXPECT_EQ(player.createdTime, 774000002);
    EXPECT_EQ(player.lastVisit, 774086402);
    EXPECT_EQ(player.GetGender(), Gender::Male);
    EXPECT_EQ(player.preferencesA, 0x50);
    EXPECT_EQ(player.preferencesB, 0x1C);
    EXPECT_EQ(player.planetInfoMarks, 0x03FF);
    EXPECT_TRUE(player.Preference(PlayerPreference::ShowReportDates));
    EXPECT_TRUE(player.Preference(PlayerPreference::EnterStaysInSpending));
    EXPECT_TRUE(player.Preference(PlayerPreference::AskDeposit));
    EXPECT_FALSE(player.Preference(PlayerPreference::DepositByDefault));
    EXPECT_TRUE(player.SawPlanetInfo(9));

    const Bytes file = ReadBytes(kPlayerFile);
    Player::Bytes back = player.Encoded();
    // Records are 116 bytes long, so record 2 starts at byte 232. Its first two bytes hold the
    // number, which must be put back before the whole record can be compared.
    back[0] = file[2 * 116];  // the number was set to -1 above
    back[1] = file[2 * 116 + 1];
    EXPECT_TRUE(std::equal(back.begin(), back.end(), file.begin() + 2 * 116));
}

TEST_F(PlayerTest, AResetRecordAsksAboutDepositsDonationsAndPayment)
{
    Player player;
    EXPECT_EQ(player.Number(), -1);
    EXPECT_TRUE(player.IsFree());
    EXPECT_EQ(player.preferencesA, 0xF0);
    EXPECT_EQ(player.preferencesB, 0x03);
    EXPECT_TRUE(player.Preference(PlayerPreference::AskDeposit));
    EXPECT_TRUE(player.Preference(PlayerPreference::DonationByDefault));
    EXPECT_TRUE(player.Preference(PlayerPreference::AutomaticPaymentByDefault));
    EXPECT_FALSE(player.Preference(PlayerPreference::ShowReportDates));
    EXPECT_FALSE(player.Preference(PlayerPreference::ShortMenus));
    EXPECT_EQ(player.createdTime, testing::kTestMoment);
    EXPECT_EQ(player.GetGender(), Gender::Female);
    player.SetPreference(PlayerPreference::ShortMenus, true);
    player.SetPreference(PlayerPreference::AskDeposit, false);
    // Starting from 0xF0, turning AskDeposit off clears 0x10 and turning ShortMenus on sets 0x04,
    // which gives 0xE4. The other bits must stay as they were.
    EXPECT_EQ(player.preferencesA, 0xE4);
}

TEST_F(PlayerTest, ChangesAreWrittenBackAtTheEndOfUse)
{
    {
        Player player(0);
        player.SetRulerName("Empress Alys the Second of the Long Name Dynasty");
        player.MarkPlanetInfo(4);
    }
    Player player(0);
    // The name is cut at 31 characters, and the blank after "the" is the 31st. It is kept, so a
    // cut name can end in a blank.
    EXPECT_EQ(player.RulerName(), "Empress Alys the Second of the ");
    EXPECT_EQ(player.RulerName().size(), 31u);
    EXPECT_TRUE(player.SawPlanetInfo(4));
    EXPECT_EQ(player.UserName(), "Alice Smith");
}

// The number stored inside a record is not trusted over the record's place:
// a damaged one must neither send the write-back over another player nor
// stop the record from being saved.
TEST_F(PlayerTest, ADamagedNumberFieldIsWrittenBackToItsOwnPlace)
{
    // With 0, record 1 claims to be Alice's, and with -1 it claims to be no player at all. If the
    // stored number were used, the first would overwrite record 0 and the second would skip the
    // save.
    for (std::int16_t damaged : {std::int16_t{0}, std::int16_t{-1}}) {
        Bytes bytes = ReadBytes(kPlayerFile);
        // The number is stored low byte first, so -1 becomes the bytes 0xFF and 0xFF.
        bytes[116 + PlayerLayout::kPlayerNumber] = static_cast<std::uint8_t>(damaged);
        bytes[116 + PlayerLayout::kPlayerNumber + 1] = static_cast<std::uint8_t>(damaged >> 8);
        testing::WriteBytes(kPlayerFile, bytes);
        {
            Player player(1);
            EXPECT_EQ(player.Number(), 1);
            player.SetRulerName("Renamed");
        }
        EXPECT_EQ(Player(0).UserName(), "Alice Smith") << damaged;
        EXPECT_EQ(Player(1).RulerName(), "Renamed") << damaged;
    }
}

TEST_F(PlayerTest, APlayerSetToMinusOneWritesNothing)
{
    const Bytes before = ReadBytes(kPlayerFile);
    {
        Player player(0);
        player.SetRulerName("Changed");
        player.SetNumber(-1);
    }
    EXPECT_EQ(ReadBytes(kPlayerFile), before);
}

TEST_F(PlayerTest, AFreeRecordReadsAsAResetRecordWithItsNumberAndIsReused)
{
    EXPECT_EQ(FindFreePlayer(), 1);
    // The second call gives the same answer because finding a free record does not reserve it. It
    // stays free until a player with a ruler name is saved there.
    EXPECT_EQ(FindFreePlayer(), 1);
    Player player(1);
    EXPECT_EQ(player.Number(), 1);
    EXPECT_TRUE(player.UserName().empty());  // the old user name is gone
    EXPECT_EQ(player.preferencesA, 0xF0);
}

TEST_F(PlayerTest, OnePastTheEndIsAppendedWhenSaved)
{
    {
        // The file holds records 0 to 2, so 3 is exactly one past the end. That is the one number
        // outside the file that may be loaded, and saving it makes the file grow by one record
        // without a log entry.
        Player player(3);
        EXPECT_EQ(player.Number(), 3);
        player.SetUserName("Dora");
        player.SetRulerName("Doria");
    }
    EXPECT_EQ(std::filesystem::file_size(kPlayerFile), 4 * Player::kRecordSize);
    EXPECT_EQ(FindPlayerByUserName("dora"), 3);
    EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
}

TEST_F(PlayerTest, NumbersBeyondTheFileAreLoggedAndNeverStored)
{
    const Bytes before = ReadBytes(kPlayerFile);
    {
        Player player(7);
        // A number too far out is turned into -1 at loading, so the later save has nowhere to go
        // and logs nothing more.
        EXPECT_EQ(player.Number(), -1);
        player.SetRulerName("Nobody");
    }
    {
        Player player(0);
        // This number is only checked when the player is saved. The save is then refused and
        // logged, and record 0, where the data came from, is not written either.
        player.SetNumber(9);
    }
    EXPECT_EQ(ReadBytes(kPlayerFile), before);
    EXPECT_EQ(Log(), "Tried to open non-existent player #7!\r\nError writing invalid player #9!\r\n");
}

TEST_F(PlayerTest, ARecordThatCannotBeReadIsNeverWrittenBackReset)
{
    const Bytes before = ReadBytes(kPlayerFile);
    // Somebody else holds the file while the player is loaded.
    int holder = ::open(kPlayerFile, O_RDONLY);
    ASSERT_GE(holder, 0);
    // A lock taken with flock belongs to the open file and not to the process, so this second
    // descriptor can stand in for another program.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    {
        Player player(0);
        // The player now holds reset values in place of Alice's. The lock is gone before the
        // destructor runs, so a save would succeed; the unchanged file shows that the failed load
        // is what prevents it.
        EXPECT_TRUE(player.IsFree());
        ::close(holder);  // free again when the player goes out of scope
    }
    EXPECT_EQ(ReadBytes(kPlayerFile), before);

    // The file opens but the record does not read.
    SetReadFaultHook([](std::size_t) { return EIO; });
    {
        Player player(2);
        EXPECT_EQ(player.Number(), 2);
        EXPECT_TRUE(player.IsFree());
        // The fault is removed before the player is destroyed, so it cannot be what keeps the file
        // unchanged.
        SetReadFaultHook(nullptr);
    }
    EXPECT_EQ(ReadBytes(kPlayerFile), before);
    EXPECT_EQ(Log(), "Error reading player #2!\r\n");
    // An explicit reset means the caller wants the record replaced.
    SetReadFaultHook([](std::size_t) { return EIO; });
    {
        Player player(2);
        SetReadFaultHook(nullptr);
        // The read failed here just as above, but the reset lifts the ban on saving, and the file
        // does change.
        player.ResetPlayer(2);
    }
    EXPECT_NE(ReadBytes(kPlayerFile), before);
}

TEST_F(PlayerTest, AFileWithAPartialRecordCountsWholeRecordsOnly)
{
    Bytes bytes = ReadBytes(kPlayerFile);
    // This leaves 2 * 116 + 50 = 282 bytes. The file gets shorter, so the fill value is not used.
    bytes.resize(2 * Player::kRecordSize + 50, 0x41);  // record 2 cut short
    testing::WriteBytes(kPlayerFile, bytes);
    EXPECT_EQ(FindPlayerByUserName("Carl Berg"), -1);
    EXPECT_EQ(FindFreePlayer(), 1);
    {
        // Only two whole records count, so 2 is one past the end and not an error. The save starts
        // at byte 232, over the remains of the old record, and brings the file to 348 bytes.
        Player player(2);
        EXPECT_EQ(player.Number(), 2);
        EXPECT_TRUE(player.IsFree());
        player.SetUserName("Eve");
        player.SetRulerName("Evil");
    }
    EXPECT_EQ(std::filesystem::file_size(kPlayerFile), 3 * Player::kRecordSize);
    EXPECT_EQ(FindPlayerByUserName("EVE"), 2);
    EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
}

TEST_F(PlayerTest, UserNamesMatchIgnoringCaseButNotLength)
{
    EXPECT_EQ(FindPlayerByUserName("ALICE SMITH"), 0);
    EXPECT_EQ(FindPlayerByUserName("alice smith"), 0);
    EXPECT_EQ(FindPlayerByUserName("Alice Smith "), -1);
    EXPECT_EQ(FindPlayerByUserName("Alice"), -1);
    // A free record keeps its user name on disk; the lookup still finds it.
    EXPECT_EQ(FindPlayerByUserName("bob jones"), 1);
}

TEST_F(PlayerTest, ListsTheUserNamesOfPlayersWithARuler)
{
    StringList names;
    ForEachPlayerName(names);
    // Bob Jones is left out because his record is free, although a lookup by his user name would
    // find it.
    EXPECT_EQ(names.Items(), (std::vector<String>{"Alice Smith", "Carl Berg"}));
}

TEST_F(PlayerTest, WithoutAPlayerFileReadsGiveResetRecordsAndSavesDoNothing)
{
    std::filesystem::remove(kPlayerFile);
    // This removes only an empty directory, so the player file has to go first.
    std::filesystem::remove("Data");
    EXPECT_EQ(FindPlayerByUserName("Alice Smith"), -1);
    // With no file there are no records, so the first free place is 0.
    EXPECT_EQ(FindFreePlayer(), 0);
    {
        Player player(0);
        EXPECT_TRUE(player.IsFree());
        player.SetRulerName("Lost");
        std::filesystem::create_directory("Data");  // too late for this player
    }
    // The directory exists again by the time the player is destroyed, but the load had already
    // failed, so no file is created.
    EXPECT_FALSE(std::filesystem::exists(kPlayerFile));
    EXPECT_TRUE(problems.Contains("File 'Data/Player.II' not openable."));
}

TEST(Pronouns, FollowKindAndGenderAndLogAnUnknownKind)
{
    testing::ScratchDirectory directory;
    EXPECT_EQ(Pronoun(0, 1), "he");
    EXPECT_EQ(Pronoun(0, 0), "she");
    EXPECT_EQ(Pronoun(1, 1), "him");
    // A gender other than 1 is taken as female, so 7 gives the same word as 0 would.
    EXPECT_EQ(Pronoun(1, 7), "her");
    EXPECT_EQ(Pronoun(2, 1), "his");
    EXPECT_EQ(Pronoun(2, 0), "her");
    EXPECT_EQ(Pronoun(3, 1), "??it??");
    EXPECT_EQ(ReadText(kSystemLogPath), "Unknown pronountype in Pronoun(3)\r\n");

    Player player;
    player.SetGender(Gender::Male);
    EXPECT_EQ(player.Pronoun(2), "his");

    // Seeding twice with the same value makes RandomPronoun repeat the draw seen here, so the
    // expected word follows from it: 1 gives "he" and anything else "she".
    SeedRandom(5);
    const std::int32_t draw = Rnd(2);
    SeedRandom(5);
    EXPECT_EQ(RandomPronoun(0), draw == 1 ? "he" : "she");
}

} // namespace
} // namespace qel
