// Opening, checking and saving the galaxy.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "messages/news_stream.h"
#include "terminal/system_log.h"
#include "platform/durable_file.h"
#include "storage/security_check.h"
#include "storage/galaxy/galaxy_test_support.h"

namespace qel {
namespace {

using testing::Bytes;
using testing::GalaxyFiles;
using testing::GalaxyMemory;
using testing::ReadBytes;
using testing::ReadText;
using testing::WriteBytes;

class GalaxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CloseAllGalaxyOpens();
        (void)LoadSystemRecord();
    }
    void TearDown() override { CloseAllGalaxyOpens(); }

    // Loads the files as a new run would.
    int LoadAsNewRun()
    {
        CloseAllGalaxyOpens();
        (void)LoadSystemRecord();
        testing::ScribbleOverMemory();
        return OpenGalaxy();
    }

    std::string News() const { return ReadText(kTodaysNewsPath); }
    // The news file holding one entry per line, written at the test moment.
    static std::string NewsOf(std::initializer_list<std::string> lines)
    {
        std::string file;
        for (const std::string& line : lines) {
            std::string text = "#date " + std::to_string(testing::kTestMoment) + "\n" + NewsRecordText(line);
            for (char c : text)
                file += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        return file;
    }
    std::string Log() const { return ReadText(kSystemLogPath); }

    testing::ScratchDirectory directory;
    testing::ProblemLog problems;
};

TEST_F(GalaxyTest, AFreshInstallationOpensNoGalaxyAndHoldsResetRecords)
{
    EXPECT_EQ(LoadAsNewRun(), 0);
    EXPECT_FALSE(IsGalaxyOpen());
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        const Empire& empire = Empires()[static_cast<std::size_t>(slot)];
        EXPECT_FALSE(empire.InUse());
        EXPECT_EQ(empire.empireNumber, slot);
        EXPECT_EQ(empire.money.Value(), 10000);
    }
    for (const PirateTeam& team : PirateTeams()) {
        EXPECT_EQ(team.soldiers, 0);
        EXPECT_EQ(team.color, 7);
    }
    // A close without a successful open does nothing.
    CloseGalaxy();
    EXPECT_EQ(GalaxyOpenCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(kGalaxyFile), 0u);
    EXPECT_EQ(std::filesystem::file_size(kEmpireFile), 0u);
}

TEST_F(GalaxyTest, ASavedGalaxyLoadsBackAndMemoryIsUnchangedBySaving)
{
    testing::SaveSmallGame();
    const GalaxyMemory saved = GalaxyMemory::Take();
    ASSERT_TRUE(SaveGalaxy());
    EXPECT_TRUE(GalaxyMemory::Take().SameContent(saved));
    EXPECT_EQ(Empires()[3].Name(), "Third Realm");

    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_TRUE(GalaxyMemory::Take().SameContent(saved));
    EXPECT_EQ(Galaxy().Name(), "Test Galaxy");
    EXPECT_EQ(Empires()[3].money.Value(), 123456);
    EXPECT_EQ(Pirate(9).soldiers, 900);
    EXPECT_EQ(System().BbsName(), "Test BBS");
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
    EXPECT_TRUE(problems.messages.empty());
    // Nothing of the save is left beside the files.
    EXPECT_FALSE(std::filesystem::exists(kGalaxyCommitMarker));
    EXPECT_FALSE(std::filesystem::exists(NewVersionName(kEmpireFile)));
}

TEST_F(GalaxyTest, NestedOpensSaveExactlyOnceAtTheLastClose)
{
    testing::SaveSmallGame();
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_EQ(OpenGalaxy(), 2);
    Empires()[3].money = 5;
    const GalaxyFiles before = GalaxyFiles::Read();
    CloseGalaxy();
    EXPECT_EQ(GalaxyOpenCount(), 1);
    EXPECT_EQ(GalaxyFiles::Read(), before);

    int closedHookCalls = 0;
    SetGalaxyClosedHook([&closedHookCalls] { ++closedHookCalls; });
    CloseGalaxy();
    CloseGalaxy();
    SetGalaxyClosedHook(nullptr);
    EXPECT_EQ(GalaxyOpenCount(), 0);
    EXPECT_EQ(closedHookCalls, 1);
    const GalaxyFiles after = GalaxyFiles::Read();
    EXPECT_NE(after.galaxy, before.galaxy);
    EXPECT_NE(after.empire, before.empire);
    EXPECT_NE(after.system, before.system);

    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_EQ(Empires()[3].money.Value(), 5);
}

// Flips one byte of a stored file.
void Flip(const char* path, std::size_t at)
{
    Bytes bytes = ReadBytes(path);
    ASSERT_LT(at, bytes.size());
    bytes[at] ^= 0x40;
    WriteBytes(path, bytes);
}

TEST_F(GalaxyTest, ATamperedEmpireRecordResetsThatEmpireAloneAndNamesIt)
{
    testing::SaveSmallGame();
    Flip(kEmpireFile, 7 * Empire::kRecordSize + 400);
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_FALSE(Empires()[7].InUse());
    EXPECT_EQ(Empires()[7].empireNumber, 7);
    EXPECT_EQ(Empires()[3].Name(), "Third Realm");
    EXPECT_EQ(Empires()[3].money.Value(), 123456);
    EXPECT_EQ(Galaxy().Name(), "Test Galaxy");

    EXPECT_EQ(News(), NewsOf({NowText() + ":  It appears that the data files for Seventh Realm have been "
                                          "tampered with!"}));
    EXPECT_EQ(Log(), NowText() + ": Resetting EMPIRE 7!\r\n");
}

TEST_F(GalaxyTest, ATamperedEmptySlotIsResetWithoutNewsOrLog)
{
    testing::SaveSmallGame();
    Flip(kEmpireFile, 12 * Empire::kRecordSize + 300);
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_FALSE(Empires()[12].InUse());
    EXPECT_EQ(Empires()[12].money.Value(), 10000);
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
}

TEST_F(GalaxyTest, ATamperedGalaxyRecordIsResetAndNothingUnverifiedIsTakenIn)
{
    testing::SaveSmallGame();
    Flip(kGalaxyFile, 940);
    const std::string galaxyBefore = ReadText(kGalaxyFile);
    const std::string empiresBefore = ReadText(kEmpireFile);
    ASSERT_EQ(LoadAsNewRun(), 0);
    EXPECT_FALSE(Galaxy().IsNamed());
    EXPECT_EQ(Galaxy().coordinatorFund, 10000);
    for (const Empire& empire : Empires())
        EXPECT_FALSE(empire.InUse());
    EXPECT_EQ(Pirate(3).soldiers, 0);
    EXPECT_EQ(News(), NewsOf({NowText() + ": It appears that the data files for this game have been tampered "
                                          "with."}));
    EXPECT_EQ(Log(), NowText() + ":  Game data files corrupt!\r\n");
    // The galaxy is not open, so nothing is saved over the damaged files:
    // the sysop can still restore them, and no blank game replaces them.
    EXPECT_FALSE(IsGalaxyOpen());
    CloseGalaxy();
    CloseAllGalaxyOpens();
    EXPECT_EQ(ReadText(kGalaxyFile), galaxyBefore);
    EXPECT_EQ(ReadText(kEmpireFile), empiresBefore);
}

// A damaged team 2-9 comes back at once with its number, its colour and a
// new name, so that it can be raided and grows again; only the log says so.
TEST_F(GalaxyTest, ATamperedPirateTeamComesBackRenamedAndLogged)
{
    testing::SaveSmallGame();
    Flip(kPirateFile, 4 * PirateTeam::kRecordSize + 160);
    ASSERT_EQ(LoadAsNewRun(), 1);
    const PirateTeam& team = Pirate(5);
    EXPECT_EQ(team.soldiers, 0);
    EXPECT_EQ(team.teamNumber, 5);
    EXPECT_EQ(team.color, 9);  // team 5's own colour
    EXPECT_TRUE(team.IsActive());
    EXPECT_NE(team.Name(), "Gang 5");  // nothing of the damaged record survives
    EXPECT_NE(team.Name(), "scribble");
    EXPECT_EQ(Pirate(4).soldiers, 400);
    EXPECT_EQ(Pirate(6).Name(), "Gang 6");
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    EXPECT_EQ(Log(), NowText() + ": Resetting PIRATE TEAM 5 as " + std::string(team.Name()) + "!\r\n");
}

TEST_F(GalaxyTest, AnUnnamedGalaxyEnforcesNoChecks)
{
    testing::SaveSmallGame("");
    Flip(kEmpireFile, 3 * Empire::kRecordSize + 700);
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_EQ(Empires()[3].Name(), "Third Realm");
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
}

// An unnamed galaxy record that fails its own check cannot vouch for the
// checks it holds. A record unsealed under a damaged check is noise (its
// name may fill the field) and is reset; the records whose checks still
// work are taken in.
TEST_F(GalaxyTest, AnUnnamedGalaxyThatFailsItsCheckTakesInNoUnsealedNoise)
{
    testing::SaveSmallGame("");
    // The galaxy record's name stays empty; empire check 3 is damaged.
    Flip(kGalaxyFile, 84 + 3 * SecurityCheck::kSize + 9);
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_FALSE(Galaxy().IsNamed());
    EXPECT_FALSE(Empires()[3].InUse()) << Empires()[3].Name();
    EXPECT_EQ(Empires()[3].empireNumber, 3);
    EXPECT_EQ(Empires()[7].Name(), "Seventh Realm");
    EXPECT_EQ(Pirate(3).soldiers, 300);
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
}

TEST_F(GalaxyTest, TheGalaxysLocalOnlyFlagsReachEveryLoadedEmpire)
{
    testing::SaveSmallGame();
    Galaxy().localOnlyFlags = 1;
    ASSERT_TRUE(SaveGalaxy());
    ASSERT_EQ(LoadAsNewRun(), 1);
    for (const Empire& empire : Empires())
        EXPECT_EQ(empire.localOnly, 1);
}

// Rewrites a saved set with empire records of `empireSize` bytes, as an
// older layout stored them, chaining new checks through the galaxy record
// to the system record.
void WriteWithEmpireSize(std::size_t empireSize)
{
    ASSERT_TRUE(SaveGalaxy());
    std::vector<std::uint8_t> galaxyBytes = ReadBytes(kGalaxyFile);
    ASSERT_TRUE(SecurityCheck::Verify(galaxyBytes, System().galaxyCheck));
    GalaxyRecord galaxy;
    galaxy.Decode(galaxyBytes.data());

    Bytes empires;
    for (std::size_t slot = 0; slot < Empires().size(); ++slot) {
        Empire::Bytes whole = Empires()[slot].Encoded();
        std::vector<std::uint8_t> record(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(empireSize));
        galaxy.empireChecks[slot] = SecurityCheck::Seal(record);
        empires.insert(empires.end(), record.begin(), record.end());
    }
    GalaxyRecord::Bytes sealedGalaxy = galaxy.Encoded();
    System().galaxyCheck = SecurityCheck::Seal(sealedGalaxy);
    WriteBytes(kGalaxyFile, Bytes(sealedGalaxy.begin(), sealedGalaxy.end()));
    WriteBytes(kEmpireFile, empires);
    ASSERT_TRUE(SaveSystemRecord());
}

TEST_F(GalaxyTest, ShorterEmpireRecordsLoadWithANoticeAndKeepTheirTails)
{
    testing::SaveSmallGame();
    WriteWithEmpireSize(700);
    CloseAllGalaxyOpens();
    (void)LoadSystemRecord();
    testing::ScribbleOverMemory();
    Empires()[3].newsSeenTime = 4321;  // offset 750, past the stored 700 bytes
    ASSERT_EQ(OpenGalaxy(), 1);
    EXPECT_EQ(Empires()[3].Name(), "Third Realm");
    EXPECT_EQ(Empires()[3].newsSeenTime, 4321);
    EXPECT_EQ(Empires()[7].Name(), "Seventh Realm");
    EXPECT_NE(Log().find(":  NOTICE!  Empire file format has changed.  QEL is assuming you have recently "
                         "installed a newer version.\r\n"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
}

TEST_F(GalaxyTest, LongerEmpireRecordsEndTheProgramWithStatusFiveAndSaveNothing)
{
    testing::SaveSmallGame();
    Bytes empires = ReadBytes(kEmpireFile);
    empires.resize(empires.size() + kEmpireSlots, 0);
    WriteBytes(kEmpireFile, empires);
    const GalaxyFiles before = GalaxyFiles::Read();
    EXPECT_EXIT(
        {
            (void)LoadAsNewRun();
            CloseAllGalaxyOpens();
            (void)SaveSystemRecord();
        },
        ::testing::ExitedWithCode(kExitNewerEmpireFile), "");
    EXPECT_NE(Log().find(":  FATAL ERROR!  Empire file format has changed!  This version of QEL cannot handle "
                         "files created by newer versions!\r\n"),
              std::string::npos);
    EXPECT_EQ(GalaxyFiles::Read(), before);
}

TEST_F(GalaxyTest, AGalaxyFileLongerThanItsRecordIsReadOnlyAsFarAsTheRecord)
{
    testing::SaveSmallGame();
    Bytes galaxy = ReadBytes(kGalaxyFile);
    galaxy.resize(galaxy.size() + 5000, 0xEE);
    WriteBytes(kGalaxyFile, galaxy);
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_EQ(Galaxy().Name(), "Test Galaxy");
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    CloseGalaxy();
    EXPECT_EQ(std::filesystem::file_size(kGalaxyFile), GalaxyRecord::kRecordSize);
}

// Every data file of the set damaged in the ways a disk or a sysop can
// damage it: the load survives, and a save afterwards loads cleanly.
TEST_F(GalaxyTest, DamagedDataFilesNeverCrashTheLoad)
{
    std::mt19937 random(99);
    struct Harm {
        const char* what;
        std::function<void(Bytes&)> apply;
    };
    const Harm harms[] = {
        {"truncated", [](Bytes& b) { b.resize(b.size() / 3); }},
        {"emptied", [](Bytes& b) { b.clear(); }},
        {"extended by less than a record per slot", [](Bytes& b) { b.resize(b.size() + 9, 0x55); }},
        {"zero-filled", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); }},
        {"random", [&random](Bytes& b) { for (auto& x : b) x = static_cast<std::uint8_t>(random()); }},
    };
    for (const char* file : {kSystemFile, kGalaxyFile, kEmpireFile, kPirateFile}) {
        for (const Harm& harm : harms) {
            SCOPED_TRACE(std::string(file) + " " + harm.what);
            testing::SaveSmallGame();
            Bytes bytes = ReadBytes(file);
            harm.apply(bytes);
            WriteBytes(file, bytes);
            const int opened = LoadAsNewRun();
            EXPECT_GE(opened, 0);
            for (int slot = 0; slot < kEmpireSlots; ++slot)
                EXPECT_LE(Empires()[static_cast<std::size_t>(slot)].Name().size(), 31u);
            // A save repairs the set, unless the system record that would
            // carry the chain is itself past saving.
            if (opened > 0 && System().IsValid()) {
                CloseGalaxy();
                std::filesystem::remove(kTodaysNewsPath);
                std::filesystem::remove(kSystemLogPath);
                ASSERT_EQ(LoadAsNewRun(), 1);
                EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
                CloseAllGalaxyOpens();
            }
        }
    }
}

TEST_F(GalaxyTest, ASaveThatCannotBeWrittenLeavesAConsistentSet)
{
    testing::SaveSmallGame();
    const GalaxyFiles before = GalaxyFiles::Read();
    ASSERT_EQ(LoadAsNewRun(), 1);
    Empires()[3].money = 1;
    std::filesystem::create_directory(NewVersionName(kEmpireFile));
    CloseGalaxy();
    EXPECT_EQ(GalaxyFiles::Read(), before);
    std::filesystem::remove(NewVersionName(kEmpireFile));
    // The system record saved on its own at exit still matches the files.
    ASSERT_TRUE(SaveSystemRecord());
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_EQ(Empires()[3].money.Value(), 123456);
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
}

// How a save reaches the disk: flushed before it counts, or (a shared
// game's step) written under the turn lock and flushed after it.
enum class Flush { BeforeSwitch, AfterTheStep };

// Saves the open galaxy, the whole of it flushed when the call is done.
void SaveFlushed(Flush flush)
{
    if (flush == Flush::AfterTheStep)
        DeferSyncs();
    CloseGalaxy();
    if (flush == Flush::AfterTheStep)
        (void)FlushDeferredSyncs();
}

// The save of a changed galaxy, run in a child that is killed just before
// its `step`-th change to the disk.
void SaveChangedGalaxyKilledAt(int step, Flush flush)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)LoadSystemRecord();
        if (OpenGalaxy() != 1)
            ::_exit(3);
        Empires()[3].money = 777;
        Galaxy().coordinatorFund = 999;
        Pirate(2).soldiers = 5;
        int changes = 0;
        SetDiskChangeHook([&changes, step] {
            if (++changes == step)
                ::kill(::getpid(), SIGKILL);
        });
        SaveFlushed(flush);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
}

class GalaxySaveKillTest : public GalaxyTest, public ::testing::WithParamInterface<Flush> {};

TEST_P(GalaxySaveKillTest, ASaveKilledAtAnyInstantLoadsAsTheOldOrTheNewStateWithoutTamperReports)
{
    testing::SaveSmallGame();
    const GalaxyFiles old = GalaxyFiles::Read();

    int steps = 0;
    ASSERT_EQ(LoadAsNewRun(), 1);
    SetDiskChangeHook([&steps] { ++steps; });
    SaveFlushed(GetParam());
    SetDiskChangeHook(nullptr);
    ASSERT_GE(steps, 8);

    int sawOld = 0;
    int sawNew = 0;
    for (int step = 1; step <= steps + 1; ++step) {
        SCOPED_TRACE(step);
        old.Write();
        SaveChangedGalaxyKilledAt(step, GetParam());
        ASSERT_EQ(LoadAsNewRun(), 1);
        EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
        EXPECT_FALSE(std::filesystem::exists(kSystemLogPath));
        EXPECT_FALSE(std::filesystem::exists(kGalaxyCommitMarker));
        const bool isOld = Empires()[3].money.Value() == 123456 && Galaxy().coordinatorFund == 4242 &&
                           Pirate(2).soldiers == 200;
        const bool isNew =
            Empires()[3].money.Value() == 777 && Galaxy().coordinatorFund == 999 && Pirate(2).soldiers == 5;
        EXPECT_TRUE(isOld || isNew);
        sawOld += isOld;
        sawNew += isNew;
        EXPECT_EQ(Empires()[7].Name(), "Seventh Realm");
        CloseAllGalaxyOpens();
        std::error_code ignored;
        std::filesystem::remove(kTodaysNewsPath, ignored);
        std::filesystem::remove(kSystemLogPath, ignored);
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

INSTANTIATE_TEST_SUITE_P(BothFlushes, GalaxySaveKillTest, ::testing::Values(Flush::BeforeSwitch, Flush::AfterTheStep));

// What a shared game's step asks before it saves: a galaxy just loaded or
// just saved is as stored; one change to any record makes it differ.
TEST_F(GalaxyTest, TheGalaxyDiffersFromWhatWasStoredOnlyAfterAChange)
{
    testing::SaveSmallGame();
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_FALSE(GalaxyChangedSinceStored());
    Pirate(2).soldiers = 5;
    EXPECT_TRUE(GalaxyChangedSinceStored());
    ASSERT_TRUE(SaveGalaxy());
    EXPECT_FALSE(GalaxyChangedSinceStored());
    Empires()[3].money = 1;
    EXPECT_TRUE(GalaxyChangedSinceStored());
    CloseAllGalaxyOpens();
}

TEST_F(GalaxyTest, FindingAnEmpireByPlayerClosesTheGalaxyItOpened)
{
    testing::SaveSmallGame();
    (void)LoadSystemRecord();
    EXPECT_EQ(FindEmpireByPlayer(2), 7);
    EXPECT_EQ(GalaxyOpenCount(), 0);
    EXPECT_EQ(FindEmpireByPlayer(-1), -1);
    EXPECT_EQ(FindEmpireByPlayer(8), -1);
    ASSERT_EQ(OpenGalaxy(), 1);
    EXPECT_EQ(FindEmpireByPlayer(5), 3);
    EXPECT_EQ(GalaxyOpenCount(), 1);
}

TEST_F(GalaxyTest, EmpireResetsTakeTheOpenGalaxysSettings)
{
    testing::SaveSmallGame();
    Galaxy().protectionTurns = 12;
    Galaxy().turnsPerInterval = 9;
    ASSERT_TRUE(SaveGalaxy());
    EXPECT_EQ(GalaxyResetSettings().protectionTurns, 20);
    ASSERT_EQ(LoadAsNewRun(), 1);
    EXPECT_EQ(GalaxyResetSettings().protectionTurns, 12);
    EXPECT_EQ(GalaxyResetSettings().turnsPerPeriod, 9);
}

} // namespace
} // namespace qel
