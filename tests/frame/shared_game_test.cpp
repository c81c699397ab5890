// The steps of processes that share one game, in real processes: many
// short random interleavings of three "callers". In the first test they
// move planets, credits and soldiers between their empires (as trades do),
// lose some on the way with a battle report saying how many, and sweep the
// report file now and then: the totals left plus what the reports say was
// destroyed are the totals at the start, and every report appended is
// still there. In the second they attack each other with the game's own
// invasion, whose questions end their steps.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "empire/empire_table.h"
#include "frame/shared_game.h"
#include "messages/message_classes.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "messages/reports.h"
#include "platform/files.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/system_record.h"
#include "storage/stream_file.h"
#include "storage/stream_record.h"
#include "military/conventional_attack.h"
#include "sysop/temp_game.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

constexpr int kCallers = 3;
constexpr int kStepsEach = 12;
constexpr std::int32_t kSoldiers = 50'000;
constexpr std::int32_t kCredits = 5'000'000;
constexpr std::int32_t kFoodPlanets = 200;

Empire& Slot(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }

struct Totals {
    std::int64_t soldiers = 0;
    std::int64_t credits = 0;
    std::int64_t planets = 0;
};

Totals Sum()
{
    Totals sum;
    for (int slot = 0; slot < kCallers; ++slot) {
        sum.soldiers += Slot(slot).soldiers;
        sum.credits += Slot(slot).money.Value();
        sum.planets += Slot(slot).Count(kFood);
    }
    return sum;
}

void StartGame()
{
    System().SetDefaults();
    System().SetBbsName("Test BBS");
    ASSERT_TRUE(MakeDirectories("Data"));
    Galaxy().SetName("Milky");
    for (int slot = 0; slot < kCallers; ++slot) {
        Empire& empire = Slot(slot);
        empire.Reset(slot);
        empire.SetName("Empire " + std::to_string(slot));
        empire.soldiers = kSoldiers;
        empire.money = kCredits;
        empire.Planets(kFood).count = kFoodPlanets;
    }
    ASSERT_TRUE(SaveGalaxy());
    test::TempGame::ForgetGalaxy();
}

// Ends a step, lets the other processes in for up to 3 ms, and begins the
// next one.
void BetweenSteps(std::mt19937& random)
{
    EndStep();
    ::usleep(static_cast<useconds_t>(random() % 3000));
    BeginStep();
}

// The end of a child process: its last step saved and its share given back.
[[noreturn]] void LeaveTheGame()
{
    CloseGalaxy();
    EndSharedGame();
    ::_exit(0);
}

// One step of a caller: a move from one empire to another, some of it
// destroyed and reported.
void MoveSomething(std::mt19937& random)
{
    const int from = static_cast<int>(random() % kCallers);
    const int to = (from + 1 + static_cast<int>(random() % (kCallers - 1))) % kCallers;
    Empire& giver = Slot(from);
    Empire& taker = Slot(to);
    const std::int32_t soldiers = std::min<std::int32_t>(giver.soldiers, static_cast<std::int32_t>(random() % 500));
    const std::int32_t lost = soldiers / 10;
    const std::int32_t credits = std::min<std::int32_t>(giver.money.Value(), static_cast<std::int32_t>(random() % 9000));
    const std::int32_t planets = std::min<std::int32_t>(giver.Count(kFood), static_cast<std::int32_t>(random() % 3));
    giver.soldiers -= soldiers;
    taker.soldiers += soldiers - lost;
    giver.money -= credits;
    taker.money += credits;
    giver.Planets(kFood).count -= planets;
    taker.Planets(kFood).count += planets;
    ReportOut report(from, kBattlesFile);
    report << "lost " << lost;
}

[[noreturn]] void RunCaller(unsigned seed)
{
    std::mt19937 random(seed);
    int other = 0;
    if (StartSharedGame("", 0, false, other) != SharedStart::Started || OpenGalaxy() <= 0)
        ::_exit(3);
    for (int step = 0; step < kStepsEach; ++step) {
        MoveSomething(random);
        if (random() % 4 == 0)
            RemoveEmpireFromReports(24, kBattlesFile);  // a sweep that keeps every report
        BetweenSteps(random);
    }
    LeaveTheGame();
}

// The soldiers the stored reports say were lost, and how many there are.
std::pair<std::int64_t, int> ReportedLosses()
{
    RegisterMessageClasses();
    DataFile in;
    EXPECT_TRUE(in.Open(LiveFileName(kBattlesFile), OpenMode::ReadCreate));
    std::vector<std::uint8_t> scratch;
    std::int64_t lost = 0;
    int count = 0;
    while (auto object = StreamRecord::ReadNext(in, scratch)) {
        const auto* report = dynamic_cast<const Report*>(object.get());
        if (!report)
            continue;
        ++count;
        const std::string text(report->Text());
        lost += std::stoll(text.substr(text.find(' ') + 1));
    }
    return {lost, count};
}

// Runs `caller` (which never returns) in one process per caller at once
// and waits for them all; true when every one ended well.
template <typename Caller>
::testing::AssertionResult RunAll(Caller caller)
{
    std::array<pid_t, kCallers> children{};
    for (int i = 0; i < kCallers; ++i) {
        children[static_cast<std::size_t>(i)] = ::fork();
        if (children[static_cast<std::size_t>(i)] < 0)
            return ::testing::AssertionFailure() << "fork failed";
        if (children[static_cast<std::size_t>(i)] == 0)
            caller(i);
    }
    for (pid_t child : children) {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return ::testing::AssertionFailure() << "a caller ended with status " << status;
    }
    return ::testing::AssertionSuccess();
}

TEST(SharedGame, RandomInterleavingsLoseAndDoubleNothing)
{
    for (unsigned round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempGame game;
        StartGame();
        ASSERT_TRUE(RunAll([round](int i) { RunCaller(round * 100 + static_cast<unsigned>(i)); }));
        test::TempGame::ForgetGalaxy();
        ASSERT_GT(OpenGalaxy(), 0);
        const Totals left = Sum();
        CloseGalaxyUnsaved();
        const auto [lost, reports] = ReportedLosses();
        EXPECT_EQ(reports, kCallers * kStepsEach);
        EXPECT_EQ(left.soldiers + lost, std::int64_t{kSoldiers} * kCallers);
        EXPECT_EQ(left.credits, std::int64_t{kCredits} * kCallers);
        EXPECT_EQ(left.planets, std::int64_t{kFoodPlanets} * kCallers);
    }
}

// Real attacks among the three, each process ruling its own empire and
// answering the attack's questions, which end its steps: the others'
// steps come in between. Whatever falls in battle, planets and credits
// only change hands, and every empire's count of its attacks is whole.
[[noreturn]] void RunAttacker(int slot, unsigned seed)
{
    std::mt19937 random(seed);
    test::ScriptedCaller caller;
    int other = 0;
    if (StartSharedGame("", 0, false, other) != SharedStart::Started || OpenGalaxy() <= 0)
        ::_exit(3);
    for (int step = 0; step < kStepsEach; ++step) {
        const int target = (slot + 1 + static_cast<int>(random() % (kCallers - 1))) % kCallers;
        caller.Type("\r\r\r");
        (void)ConventionalAttack(Slot(slot), Slot(target), Caller());
        if (caller.KeysLeft() != 0)
            ::_exit(4);
        BetweenSteps(random);
    }
    LeaveTheGame();
}

TEST(SharedGame, RandomInterleavingsOfAttacksMovePlanetsAndCreditsOnly)
{
    for (unsigned round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempGame game;
        StartGame();
        ASSERT_GT(OpenGalaxy(), 0);
        for (int slot = 0; slot < kCallers; ++slot) {
            Slot(slot).year = 1;
            Slot(slot).generals = 500;
        }
        CloseGalaxy();
        test::TempGame::ForgetGalaxy();
        ASSERT_TRUE(RunAll([round](int i) { RunAttacker(i, round * 100 + static_cast<unsigned>(i)); }));
        test::TempGame::ForgetGalaxy();
        ASSERT_GT(OpenGalaxy(), 0);
        const Totals left = Sum();
        std::array<int, kCallers> attacks{};
        std::array<int, kCallers> fought{};
        for (int slot = 0; slot < kCallers; ++slot) {
            attacks[static_cast<std::size_t>(slot)] = Slot(slot).attacksToday;
            fought[static_cast<std::size_t>(slot)] = Slot(slot).soldiers < kSoldiers ? 1 : 0;
        }
        CloseGalaxyUnsaved();
        EXPECT_EQ(left.credits, std::int64_t{kCredits} * kCallers);
        EXPECT_EQ(left.planets, std::int64_t{kFoodPlanets} * kCallers);
        // No empire's record was written back over another process's
        // newer one: every attack of every empire is counted.
        for (int slot = 0; slot < kCallers; ++slot) {
            EXPECT_EQ(attacks[static_cast<std::size_t>(slot)], kStepsEach) << slot;
            EXPECT_EQ(fought[static_cast<std::size_t>(slot)], 1) << slot;
        }
    }
}

} // namespace
} // namespace qel
