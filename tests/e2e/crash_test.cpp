// The real binary killed with SIGKILL at random moments (from a fixed
// seed) while it plays and saves turns, runs the daily maintenance, stores
// a message and resets the game. After every kill the game must open with
// nothing reported tampered or reset, and at most the interrupted action
// may be missing.
//
// Each test kills a few times by default; QEL_CRASH_KILLS sets the count
// and QEL_CRASH_SEED the seed of the moments, for long runs:
//
//     QEL_CRASH_KILLS=200 ctest -L crash
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "caller_script.h"
#include "game_files.h"
#include "pty_caller.h"
#include "run_qel.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel::test {
namespace {

using Clock = std::chrono::steady_clock;

int EnvironmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

int Kills() { return EnvironmentNumber("QEL_CRASH_KILLS", 5); }

// The questions of the first play of a day, and the one after a year that
// starts the next.
std::vector<Step> PlayAnswers()
{
    std::vector<Step> steps = StartOfDay();
    steps.push_back({"Continue?", "\r"});
    return steps;
}

// The same, and the messages shown at the start of play: each is kept.
std::vector<Step> PlayAnswersKeepingMessages()
{
    std::vector<Step> steps = PlayAnswers();
    steps.push_back({"or [D]elete?", "k"});
    steps.push_back({"[K]eep?", "k"});
    return steps;
}

// The stored state of the game; a failure when it does not unseal.
StoredGame Stored(const std::string& directory)
{
    std::optional<StoredGame> game = ReadStoredGame(directory);
    EXPECT_TRUE(game.has_value()) << "the stored game does not unseal";
    return game.value_or(StoredGame{});
}

int MillisecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class Crash : public ::testing::Test {
protected:
    // A game with one ruler who has joined and not played yet.
    void SetUp() override { ASSERT_TRUE(PrepareJoinedGame(prepared_.Path(), slot_)); }

    // A caller on a fresh line, with the galaxy saved after every step of
    // a turn so that kills during play land in saves often.
    static ::testing::AssertionResult Connect(PtyCaller& caller, const std::string& directory)
    {
        return test::Connect(caller, directory, "System.SaveOften 1\n");
    }

    std::mt19937 Moments(unsigned scenario) const
    {
        return std::mt19937(static_cast<unsigned>(EnvironmentNumber("QEL_CRASH_SEED", 1994)) * 31u + scenario);
    }

    // Kills a run of qel in `directory` after `ms`.
    static void KillRunAfter(const std::string& directory, const std::vector<std::string>& arguments, int ms)
    {
        PtyCaller run;
        ASSERT_TRUE(run.Start(directory, arguments));
        run.Drain(ms);
        run.Kill();
    }

    // Kills runs of qel with `arguments`, each on a fresh copy of the
    // prepared game, at moments up to `spanMs`; after each the game must
    // have survived, and then `check` looks further.
    void KillRuns(const std::vector<std::string>& arguments, unsigned scenario, int spanMs,
                  const std::function<void()>& check)
    {
        std::mt19937 moments = Moments(scenario);
        std::uniform_int_distribution<int> delay(0, spanMs + 5);
        int midSave = 0;
        for (int kill = 0; kill < Kills(); ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            CopyGame(prepared_.Path(), work_.Path());
            KillRunAfter(work_.Path(), arguments, delay(moments));
            midSave += SaveUnderWay(work_.Path());
            ASSERT_TRUE(GameSurvived(work_.Path()));
            check();
        }
        RecordProperty("KillsDuringASave", midSave);
    }

    TempGameDir prepared_;
    TempGameDir work_;
    int slot_ = -1;
};

TEST_F(Crash, KilledWhilePlayingAndSavingTurns)
{
    std::mt19937 moments = Moments(1);
    std::uniform_int_distribution<int> delay(0, 1500);
    bool fresh = true;
    int midSave = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        if (fresh)
            CopyGame(prepared_.Path(), work_.Path());
        fresh = false;
        const std::int64_t before = Stored(work_.Path()).Progress(slot_);
        ASSERT_TRUE(Stored(work_.Path()).empires[static_cast<std::size_t>(slot_)].InUse());
        PtyCaller caller;
        ASSERT_TRUE(Connect(caller, work_.Path()));
        ASSERT_TRUE(EnterPlay(caller));
        Answered answered = AnswerFor(caller, {"[Galaxy Menu]", "qq"}, PlayAnswers(), delay(moments));
        ASSERT_NE(answered, Answered::Failed) << caller.Seen();
        if (answered == Answered::Arrived) {
            // The day's turns ran out before the moment came.
            EXPECT_EQ(caller.Wait(), 0);
            fresh = true;
        } else {
            caller.Kill();
            midSave += SaveUnderWay(work_.Path());
        }
        ASSERT_TRUE(GameSurvived(work_.Path()));
        const StoredGame after = Stored(work_.Path());
        EXPECT_TRUE(after.empires[static_cast<std::size_t>(slot_)].InUse()) << "the empire was lost";
        EXPECT_GE(after.Progress(slot_), before);
    }
    RecordProperty("KillsDuringASave", midSave);
}

TEST_F(Crash, KilledWhileAMessageIsStored)
{
    std::mt19937 moments = Moments(2);
    std::uniform_int_distribution<int> delay(0, 6);
    // Sends a public message from the turn's message step; the first play
    // of the day asks its questions on the way.
    auto sendMessage = [](PtyCaller& caller) {
        if (AnswerFor(caller, {"or [N]one? ", "m"}, PlayAnswersKeepingMessages(), 20000) != Answered::Arrived)
            return ::testing::AssertionFailure() << "no message step\n" << caller.Seen();
        return Play(caller, {{"Choose Empires", "*"},
                             {"to save!", "Still here after the crash\r/S\r"},
                             {"Anonymous", "n"},
                             {"How many days", "3\r"}});
    };
    int storedBeforeTheKill = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        CopyGame(prepared_.Path(), work_.Path());
        {
            PtyCaller caller;
            ASSERT_TRUE(Connect(caller, work_.Path()));
            ASSERT_TRUE(EnterPlay(caller));
            ASSERT_TRUE(sendMessage(caller));
            caller.Drain(delay(moments));
            caller.Kill();
        }
        ASSERT_TRUE(GameSurvived(work_.Path()));
        std::vector<std::string> problems;
        const int stored = StoredObjects(work_.Path(), "Data/Message", problems);
        EXPECT_TRUE(stored == 0 || stored == 1) << stored;
        storedBeforeTheKill += stored;
        EXPECT_TRUE(problems.empty()) << problems.front();

        // The next message is stored beside whatever the killed run stored.
        PtyCaller next;
        ASSERT_TRUE(Connect(next, work_.Path()));
        ASSERT_TRUE(EnterPlay(next));
        ASSERT_TRUE(sendMessage(next));
        ASSERT_EQ(AnswerFor(next, {"Continue?", "n"}, PlayAnswersKeepingMessages(), 20000), Answered::Arrived)
            << next.Seen();
        ASSERT_TRUE(Play(next, {{"PAUSED", " "}, {"Which one?", "q"}, {"Which one?", "q"}}));
        EXPECT_EQ(next.Wait(), 0) << next.Seen();
        problems.clear();
        EXPECT_EQ(StoredObjects(work_.Path(), "Data/Message", problems), stored + 1);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    RecordProperty("MessagesStoredBeforeTheKill", storedBeforeTheKill);
}

TEST_F(Crash, KilledDuringTheDailyMaintenance)
{
    ASSERT_TRUE(AgeGame(prepared_.Path(), 2));
    CopyGame(prepared_.Path(), work_.Path());
    const int span = MillisecondsOf([this] { ASSERT_EQ(RunQel(work_.Path(), {"Maintenance"}).exitCode, 0); });
    const DateTime done = Stored(work_.Path()).galaxy.lastDailyMaintenance;
    ASSERT_GT(done, Stored(prepared_.Path()).galaxy.lastDailyMaintenance);
    KillRuns({"Maintenance"}, 3, span, [this, done] {
        // What the kill cut short is done by the next run.
        QelRun again = RunQel(work_.Path(), {"Maintenance"});
        EXPECT_EQ(again.exitCode, 0) << again.output;
        ASSERT_TRUE(GameSurvived(work_.Path()));
        const StoredGame game = Stored(work_.Path());
        EXPECT_GE(game.galaxy.lastDailyMaintenance, done);
        EXPECT_TRUE(game.empires[static_cast<std::size_t>(slot_)].InUse()) << "the empire was lost";
    });
}

TEST_F(Crash, KilledDuringAReset)
{
    CopyGame(prepared_.Path(), work_.Path());
    const std::vector<std::string> reset = {"Reset", "-Reset.Defaults"};
    const int span = MillisecondsOf([&] { ASSERT_EQ(RunQel(work_.Path(), reset).exitCode, 0); });
    KillRuns(reset, 4, span, [this, &reset] {
        // The old game whole, or the new one without the empire.
        const StoredGame now = Stored(work_.Path());
        const bool oldGame = now.empires[static_cast<std::size_t>(slot_)].Name() == "Testoria";
        const bool newGame = std::none_of(now.empires.begin(), now.empires.end(),
                                          [](const Empire& empire) { return empire.InUse(); });
        EXPECT_TRUE(oldGame || newGame);
        QelRun again = RunQel(work_.Path(), reset);
        EXPECT_EQ(again.exitCode, 0) << again.output;
        ASSERT_TRUE(GameSurvived(work_.Path()));
    });
}

} // namespace
} // namespace qel::test
