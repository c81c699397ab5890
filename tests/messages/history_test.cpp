// A galaxy with a long history: the start of a visit finds its ruler's
// reports and messages among many for others, shows them exactly as it
// would alone, and leaves the files alone when nothing is there for it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "messages/message.h"
#include "messages/messages.h"
#include "messages/report_out.h"
#include "messages/reports.h"
#include "messages_fixture.h"
#include "storage/galaxy/player.h"
#include "storage/stream_file.h"

namespace qel {
namespace {

constexpr int kRuler = 2;
constexpr const char* kFiles[] = {kMessageFile, kReportFile, kBattlesFile, kCovertOpFile};

class HistoryTest : public test::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        for (int slot = 0; slot < 6; ++slot)
            Settle(slot, ("Realm " + std::to_string(slot)).c_str());
    }

    // `count` messages and reports for others in every file, some of
    // them long expired.
    void StoreForOthers(int count)
    {
        for (int i = 0; i < count; ++i) {
            const int to = i % 2 == 0 ? 4 : 5;
            Message m;
            m.sender = 3;
            m.SetFrom("Realm 3");
            m.SetRecipients(EmpireSet::Of({to}));
            m.sent = Now();
            m.expires = i % 5 == 0 ? Now() - 1000 : Now() + Message::kLifetime;
            m.lineCount = 1;
            m.SetLine(0, "For another ruler " + std::to_string(i));
            ASSERT_TRUE(AppendObject(kMessageFile, m));
            for (const char* file : {kReportFile, kBattlesFile, kCovertOpFile}) {
                ReportOut report(to, file);
                report << "Not for you " << i;
            }
        }
    }

    // The ruler's own: two messages (one public) and a report in each file,
    // one of them also for another empire.
    void StoreForTheRuler()
    {
        Message m;
        m.sender = 1;
        m.SetFrom("Realm 1");
        m.SetRecipients(EmpireSet::Of({kRuler}));
        m.sent = Now();
        m.expires = Now() + Message::kLifetime;
        m.lineCount = 2;
        m.SetLine(0, "Hello there.");
        m.SetLine(1, "Shall we trade?");
        ASSERT_TRUE(AppendObject(kMessageFile, m));
        m.MakePublic();
        m.sender = 3;
        m.SetFrom("Realm 3");
        m.SetLine(0, "To everyone.");
        m.lineCount = 1;
        ASSERT_TRUE(AppendObject(kMessageFile, m));
        {
            ReportOut report(kRuler, kBattlesFile);
            report.AddRecipient(4);
            report << ColorPair(14) << "Realm 1" << NormalColor << " attacked you and defeated your forces.";
        }
        { ReportOut report(kRuler, kCovertOpFile); report << "A covert agent was caught."; }
        { ReportOut report(kRuler); report << "Your bond matured."; }
    }

    // The start of the ruler's play: covert and battle reports, messages
    // (the first kept, the public one deleted) and the turn's reports;
    // what the ruler saw.
    std::string Visit()
    {
        caller.TakeSent();
        const Empire& ruler = Empires()[kRuler];
        Player player;
        shown.push_back(ShowCovertReports(player, ruler));
        shown.push_back(ShowBattleReports(player, ruler));
        caller.Type("KD");
        shown.push_back(ReadMessages(ruler));
        SetNewReportsWaiting(true);
        shown.push_back(ShowNewReports(player, ruler));
        EXPECT_EQ(caller.KeysLeft(), 0u);
        return caller.TakeSent();
    }

    // How many objects each file holds, and how many of them wait for the
    // slot.
    std::vector<std::pair<int, int>> Held(int slot)
    {
        std::vector<std::pair<int, int>> held;
        for (const char* file : kFiles) {
            StreamReader in;
            EXPECT_TRUE(in.Open(file));
            int all = 0;
            int forSlot = 0;
            while (auto object = in.ReadNext()) {
                ++all;
                const auto* message = dynamic_cast<const Message*>(object.get());
                const auto* report = dynamic_cast<const Report*>(object.get());
                forSlot += (message && message->PendingFor(slot)) || (report && report->IncludesEmpire(slot));
            }
            held.emplace_back(all, forSlot);
        }
        return held;
    }

    void Clear()
    {
        ClearMessages();
        for (const char* file : {kReportFile, kBattlesFile, kCovertOpFile})
            ClearReports(file);
        shown.clear();
    }

    std::vector<int> shown;
};

TEST_F(HistoryTest, TheRulersOwnAreFoundAndShownAsTheyWouldBeAlone)
{
    StoreForTheRuler();
    const std::string alone = Visit();
    const std::vector<int> shownAlone = shown;
    ASSERT_EQ(shownAlone, (std::vector<int>{1, 1, 2, 1}));
    const std::vector<std::pair<int, int>> afterAlone = Held(kRuler);

    Clear();
    StoreForOthers(150);
    StoreForTheRuler();
    StoreForOthers(150);
    const std::vector<std::pair<int, int>> before = Held(4);
    EXPECT_EQ(Visit(), alone);
    EXPECT_EQ(shown, shownAlone);
    const std::vector<std::pair<int, int>> after = Held(kRuler);
    for (std::size_t file = 0; file < after.size(); ++file) {
        SCOPED_TRACE(kFiles[file]);
        EXPECT_EQ(after[file].second, afterAlone[file].second) << "what is left for the ruler";
        // The sweeps that took the ruler's off dropped the expired
        // messages of others too; every report of others stays.
        const int expired = file == 0 ? 60 : 0;
        EXPECT_EQ(after[file].first - afterAlone[file].first, 300 - expired);
    }
    const std::vector<std::pair<int, int>> forFour = Held(4);
    for (std::size_t file = 1; file < forFour.size(); ++file)
        EXPECT_EQ(forFour[file].second, before[file].second) << "the reports of others wait as they did";
    caller.Type("K");
    EXPECT_EQ(ReadMessages(Empires()[kRuler]), 1) << "the kept message waits";
}

struct Stamp {
    ino_t inode;
    std::int64_t modified;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const char* base)
{
    struct stat st {};
    EXPECT_EQ(::stat(LiveFileName(base).c_str(), &st), 0);
    return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

TEST_F(HistoryTest, NothingForTheRulerLeavesEveryFileAlone)
{
    StoreForOthers(100);
    std::vector<Stamp> stamps;
    std::vector<std::string> bytes;
    for (const char* file : kFiles) {
        stamps.push_back(StampOf(file));
        bytes.push_back(game.Read(LiveFileName(file)));
    }
    for (int visit = 0; visit < 2; ++visit) {  // the first one makes the indexes
        caller.TakeSent();
        const Empire& ruler = Empires()[kRuler];
        Player player;
        EXPECT_EQ(ShowCovertReports(player, ruler), 0);
        EXPECT_EQ(ShowBattleReports(player, ruler), 0);
        EXPECT_EQ(ReadMessages(ruler), 0);
        SetNewReportsWaiting(true);
        EXPECT_EQ(ShowNewReports(player, ruler), 0);
        EXPECT_EQ(caller.TakeSent(), "");
    }
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        SCOPED_TRACE(kFiles[i]);
        EXPECT_EQ(StampOf(kFiles[i]), stamps[i]) << "the same file, not written";
        EXPECT_EQ(game.Read(LiveFileName(kFiles[i])), bytes[i]);
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileName(kFiles[i])));
    }
}

// What a visit no longer drops goes once a day; a file with nothing to
// drop stays as it is.
TEST_F(HistoryTest, TheDailyDropTakesWhatExpiredAndLeavesAFileWithNothingToDrop)
{
    StoreForOthers(10);
    const Stamp reports = StampOf(kReportFile);
    DropObsoleteMessages();
    DropObsoleteReports();
    EXPECT_EQ(Held(4)[0].first, 10 - 2) << "two of the messages had expired";
    EXPECT_EQ(StampOf(kReportFile), reports);
    caller.Clock().Advance(std::int64_t{Report::kLifetime} * 1000 + 1000);
    DropObsoleteReports();
    DropObsoleteMessages();
    for (const auto& [all, forFour] : Held(4))
        EXPECT_EQ(all, 0);
}

} // namespace
} // namespace qel
