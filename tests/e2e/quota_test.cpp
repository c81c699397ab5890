// A file-size limit (as a quota or "ulimit -f" sets one) that the game's
// files outgrow: the run that meets it ends by itself, the writes it could
// not make reported as a full disk, the node lock freed, and nothing
// already stored damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "caller_script.h"
#include "game_files.h"
#include "pty_caller.h"
#include "run_qel.h"

namespace qel::test {
namespace {

// Below the empire file (25 records of 754 bytes), above the system log and
// the news a run writes.
constexpr long long kFileSizeLimit = 8 * 1024;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Quota : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrepareJoinedGame(dir_.Path(), slot_)); }

    // What a run under the limit must leave behind.
    void ExpectCleanEnd(int code, const std::string& seen)
    {
        // A run killed by SIGXFSZ would end with 128 + 25.
        EXPECT_LT(code, 128) << seen;
        EXPECT_NE(ReadText(dir_.File("SYSOP.LOG")).find("', disk full?"), std::string::npos)
            << ReadText(dir_.File("SYSOP.LOG"));
        EXPECT_FALSE(dir_.Exists("InUse.VX"));
        EXPECT_TRUE(GameSurvived(dir_.Path()));
    }

    TempGameDir dir_;
    int slot_ = -1;
};

TEST_F(Quota, MaintenanceThatCannotWriteItsFilesEndsCleanly)
{
    ASSERT_TRUE(AgeGame(dir_.Path(), 2));
    const std::optional<StoredGame> before = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(before);
    PtyCaller run;
    run.LimitFileSize(kFileSizeLimit);
    ASSERT_TRUE(run.Start(dir_.Path(), {"Maintenance"}));
    const int code = run.Wait();
    ExpectCleanEnd(code, run.Local());
    // The save was refused as a whole: the empire is as it was.
    const std::optional<StoredGame> after = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->empires[static_cast<std::size_t>(slot_)].Encoded(),
              before->empires[static_cast<std::size_t>(slot_)].Encoded());
}

TEST_F(Quota, AVisitThatCannotSaveEndsCleanlyAndKeepsTheStoredGame)
{
    const std::optional<StoredGame> before = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(before);
    PtyCaller caller;
    caller.LimitFileSize(kFileSizeLimit);
    ASSERT_TRUE(Connect(caller, dir_.Path(), "System.SaveOften 1\n"));
    ASSERT_TRUE(EnterPlay(caller));
    ASSERT_EQ(AnswerFor(caller, {"Continue?", "n"}, StartOfDay(), 20000), Answered::Arrived);
    ASSERT_TRUE(Play(caller, {{"PAUSED", " "}, {"Which one?", "q"}, {"Which one?", "q"}}));
    ExpectCleanEnd(caller.Wait(), caller.Seen());
    const std::optional<StoredGame> after = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Progress(slot_), before->Progress(slot_));
}

} // namespace
} // namespace qel::test
