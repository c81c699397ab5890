// Callers on several nodes in one galaxy at once ("Nodes.Shared"): each
// on its own pseudo-terminal with its own DOOR32.SYS, all playing the real
// binary at the same time.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "caller_script.h"
#include "empire/empire_table.h"
#include "game_files.h"
#include "run_qel.h"
#include "shared_caller.h"
#include "galaxy/galaxy.h"
#include "platform/locked_file.h"
#include "platform/turn_lock.h"
#include "storage/galaxy/presence.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

Empire& Slot(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }

std::vector<Step> YearAnswers() { return SharedYearAnswers(); }

// Whether some process holds the turn lock of the game in `directory`.
bool TurnLockHeld(const std::string& directory)
{
    const int fd = ::open((directory + "/Nodes/Turn.LCK").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// A node that holds the turn lock and is stopped (SIGSTOP) there: a child
// of the test that takes the lock and enters the presence list as the
// program does, as Amber's caller on node 1. Its process id, or -1.
pid_t StoppedHolder(const std::string& directory)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // The callers' pseudo-terminals stay the test's alone: a line this
        // child kept open would never hang up.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != ready[1])
                ::close(fd);
        TurnLock lock;
        LockedFile presence;
        const bool held = lock.Open(directory + "/Nodes/Turn.LCK") == TurnLock::Opened::Done && lock.Take() &&
                          presence.Install(directory + "/Nodes/" + std::to_string(::getpid()) + ".ON",
                                           PresenceText(1, "Amber Caller", "Amber"),
                                           LockedFile::Mode::Replace) == LockedFile::Put::Done;
        (void)!::write(ready[1], held ? "y" : "n", 1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    char byte = 'n';
    const bool held = child > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
    int status = 0;
    if (held && ::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status))
        return child;
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    return -1;
}

bool LogHas(const TempGameDir& dir, const std::string& line, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (dir.Read("SYSOP.LOG").find(line) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

class SharedNodes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrepareSharedGame(dir_.Path())); }
    void TearDown() override { TempGame::ForgetGalaxy(); }

    // Joins the callers one after the other and lets them leave again.
    void JoinAndLeave(const std::vector<std::string>& names)
    {
        std::vector<SharedCaller> callers;
        ASSERT_TRUE(JoinAll(dir_.Path(), callers, names));
        for (SharedCaller& caller : callers)
            ASSERT_TRUE(LeaveShared(caller));
    }

    template <typename Change>
    void Edit(Change change)
    {
        ASSERT_TRUE(EditGame(dir_.Path(), [&](GalaxyRecord&, EmpireTable&) { change(); }));
    }

    // Out of protection, with an army for the attacker in slot 0.
    void ArmFirst()
    {
        Edit([] {
            for (int slot = 0; slot < 2; ++slot)
                Slot(slot).year = 1;
            Slot(0).soldiers = 20'000;
            Slot(0).generals = 500;
            Slot(1).soldiers = 3'000;
        });
    }

    // Starts a caller of the joined game and takes it into the play of
    // its empire.
    ::testing::AssertionResult StartPlaying(SharedCaller& caller) { return test::StartPlaying(caller, dir_.Path()); }

    TempGame restorer_;  // resources and records back as they were
    TempGameDir dir_;
};

// Two callers join while both are on line, see each other, and leave; both
// empires are stored and nobody was turned away.
TEST_F(SharedNodes, TwoCallersJoinAndPlayAtOnce)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber", "Basalt"}));
    // Each sees the other at the galaxy menu's next prompt.
    for (SharedCaller& caller : callers) {
        caller.line->Type("1");
        ASSERT_TRUE(ToMenuPrompt(caller));
    }
    EXPECT_NE(PlainText(callers[0].line->Seen()).find("Also playing now: Basalt (node 2).\n"), std::string::npos);
    EXPECT_NE(PlainText(callers[1].line->Seen()).find("Also playing now: Amber (node 1).\n"), std::string::npos);
    for (SharedCaller& caller : callers)
        ASSERT_TRUE(LeaveShared(caller));
    // Amber left first: the main menu on the way out still named Basalt.
    const std::string amber = PlainText(callers[0].line->Seen());
    EXPECT_NE(amber.find("Also playing now: Basalt (node 2).\nWhich one?", amber.rfind("[System]")), std::string::npos);
    ASSERT_TRUE(GameSurvived(dir_.Path()));
    std::optional<StoredGame> game = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->empires[0].Name(), "Amber");
    EXPECT_EQ(game->empires[1].Name(), "Basalt");
}

// The same caller on a second node is turned away; the first plays on.
TEST_F(SharedNodes, TheSamePlayerOnASecondNodeIsRefused)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber"}));
    SharedCaller again = Named("Amber", 2);
    ASSERT_TRUE(StartShared(again, dir_.Path()));
    EXPECT_TRUE(again.line->Next("You are already playing on node 1.")) << again.line->Seen();
    EXPECT_EQ(again.line->Wait(), 2);
    ASSERT_TRUE(LeaveShared(callers[0]));
    ASSERT_TRUE(GameSurvived(dir_.Path()));
}

// Amber attacks Basalt while Basalt is in the middle of a turn: Basalt
// hears of it at the next prompt, plays the turn out, and the damage
// stays: Basalt's own save after the attack does not undo it.
TEST_F(SharedNodes, AnAttackOnAnOnlineEmpireSurvivesItsRulersNextTurn)
{
    JoinAndLeave({"Amber", "Basalt"});
    ArmFirst();
    std::optional<StoredGame> before = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(before);

    SharedCaller basalt = Named("Basalt", 2);
    ASSERT_TRUE(StartPlaying(basalt));
    ASSERT_EQ(AnswerFor(*basalt.line, {"Pay everything automatically?", ""}, YearAnswers(), 20000),
              Answered::Arrived);

    SharedCaller amber = Named("Amber", 1);
    ASSERT_TRUE(StartPlaying(amber));
    ASSERT_TRUE(AnswerUntilShared(*amber.line, {"or [N]one? ", "a"}, YearAnswers()));
    ASSERT_TRUE(Play(*amber.line, {{"[Attack Options]", ""},
                                   {"Which one?", "1"},
                                   {"Attack Empire:", "B"},
                                   {"Take how many soldiers?", "\r"},
                                   {"fighters?", "\r"},
                                   {"cruisers?", "\r"}}));
    ASSERT_TRUE(AnswerUntilShared(*amber.line, {"essage, or [N]one? ", "n"}, YearAnswers()));
    ASSERT_TRUE(AnswerUntilShared(*amber.line, {"Continue?", "n"}, YearAnswers()));
    ASSERT_TRUE(AnswerUntilShared(*amber.line, {"[Galaxy Menu]", ""}, YearAnswers()));
    ASSERT_TRUE(ToMenuPrompt(amber));
    ASSERT_TRUE(LeaveShared(amber));
    const std::optional<StoredGame> attacked = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(attacked);
    ASSERT_LT(attacked->empires[1].TotalPlanets(), before->empires[1].TotalPlanets()) << amber.line->Seen();

    // Basalt answers the question it was asked and hears of the attack.
    basalt.line->Type("\r");
    ASSERT_TRUE(AnswerUntilShared(*basalt.line, {"Continue?", "n"}, YearAnswers()));
    EXPECT_NE(PlainText(basalt.line->Seen()).find("A battle report has just arrived.\n"), std::string::npos);
    ASSERT_TRUE(AnswerUntilShared(*basalt.line, {"[Galaxy Menu]", ""}, YearAnswers()));
    ASSERT_TRUE(ToMenuPrompt(basalt));
    ASSERT_TRUE(LeaveShared(basalt));

    ASSERT_TRUE(GameSurvived(dir_.Path()));
    const std::optional<StoredGame> after = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(after);
    // Basalt played a year on what the attack left it (nobody buys planets
    // in a quiet year), and Amber's year is stored too.
    EXPECT_EQ(after->empires[1].TotalPlanets(), attacked->empires[1].TotalPlanets());
    EXPECT_GT(after->Progress(1), attacked->Progress(1));
    EXPECT_EQ(after->empires[0].attacksToday, 1);
    EXPECT_GT(after->empires[0].TotalPlanets(), before->empires[0].TotalPlanets());
}

// A message to a ruler at the galaxy menu is announced at the next prompt.
TEST_F(SharedNodes, AMessageReachesAnOnlineRulerAtTheNextPrompt)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber", "Basalt"}));
    SharedCaller& amber = callers[0];
    SharedCaller& basalt = callers[1];
    amber.line->Type("7");
    ASSERT_TRUE(Play(*amber.line, {{"Choose Empires", "B\r"},
                                   {"to save!", "Meet me at the gate\r/S"},
                                   {"Anonymous", "n"}}));
    ASSERT_TRUE(ToMenuPrompt(amber));
    basalt.line->Type("1");
    // The notice comes at the menu's prompt, which is written again below it.
    ASSERT_TRUE(ToMenuPrompt(basalt));
    EXPECT_TRUE(basalt.line->Next("\nA message from Amber has just arrived.\nWhich one?")) << basalt.line->Seen();
    // Only once.
    basalt.line->Type("1");
    ASSERT_TRUE(ToMenuPrompt(basalt));
    const std::string seen = PlainText(basalt.line->Seen());
    EXPECT_EQ(seen.find("A message from Amber has just arrived."), seen.rfind("A message from Amber has just arrived."));
    for (SharedCaller& caller : callers)
        ASSERT_TRUE(LeaveShared(caller));
    ASSERT_TRUE(GameSurvived(dir_.Path()));
}

// Reading messages keeps no file over its questions: a message sent to the
// reader while the reader decides what to do with another is filed at
// once, and is offered in the same reading.
TEST_F(SharedNodes, AMessageSentWhileTheRulerReadsIsNotLost)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber", "Basalt"}));
    SharedCaller& amber = callers[0];
    SharedCaller& basalt = callers[1];
    auto send = [&](const std::string& text) {
        amber.line->Type("7");
        const std::string keys = text + "\r/S";
        return Play(*amber.line,
                    std::vector<Step>{{"Choose Empires", "B\r"}, {"to save!", keys.c_str()}, {"Anonymous", "n"}});
    };
    ASSERT_TRUE(send("First news"));
    ASSERT_TRUE(ToMenuPrompt(amber));
    basalt.line->Type("6");
    ASSERT_TRUE(Play(*basalt.line, {{"First news", ""}, {"elete?", ""}}));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(send("Second news"));
    ASSERT_TRUE(ToMenuPrompt(amber));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    basalt.line->Type("d");
    ASSERT_TRUE(Play(*basalt.line, {{"Second news", ""}, {"elete?", "d"}}));
    ASSERT_TRUE(ToMenuPrompt(basalt));
    for (SharedCaller& caller : callers)
        ASSERT_TRUE(LeaveShared(caller));
    ASSERT_TRUE(GameSurvived(dir_.Path()));
    std::vector<std::string> problems;
    EXPECT_EQ(StoredObjects(dir_.Path(), "Data/Message", problems), 0);
}

// A game reset from the sysop's command line waits until nobody plays,
// and says who does; with the caller gone it runs.
TEST_F(SharedNodes, AResetIsRefusedWhileCallersPlay)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber"}));
    QelRun refused = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("Not while callers are playing: Amber (node 1)."), std::string::npos)
        << refused.output;
    ASSERT_TRUE(LeaveShared(callers[0]));
    std::optional<StoredGame> kept = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->empires[0].Name(), "Amber");
    QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
    EXPECT_EQ(reset.exitCode, 0) << reset.output;
    std::optional<StoredGame> fresh = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->empires[0].Name(), "");
}

// The sysop on node 3 answers a reset's questions while nobody plays;
// before the last answer Amber comes to play on node 1. Every question is
// answered before anything changes, and the change is refused then: Amber
// plays on in the game as it was.
TEST_F(SharedNodes, AResetAnsweredWhileACallerCameToPlayIsRefused)
{
    JoinAndLeave({"Amber"});
    SharedCaller sysop = Named("Sam", 3);
    ASSERT_TRUE(StartShared(sysop, dir_.Path(), {"Sysop"}));
    std::vector<Step> questions{{"Which one?", "2"}, {"name of your galaxy:", "Nebula\r"}, {"Name your galaxy", "y"},
                                {"reset the game?", "y"}};
    for (const char* question : {"Inflation?", "maintenance runs?", "per maintenance interval?", "of protection?",
                                 "galactic tax rate", "initially available?", "per turn can be bought?",
                                 "How many seconds?", "megatons of food?"})
        questions.push_back({question, "\r"});
    questions.push_back({"new pirate names?", ""});
    ASSERT_TRUE(Play(*sysop.line, questions));
    SharedCaller amber = Named("Amber", 1);
    ASSERT_TRUE(StartShared(amber, dir_.Path()));
    ASSERT_TRUE(EnterGalaxy(amber));
    sysop.line->Type("\r");
    ASSERT_TRUE(Play(*sysop.line, {{"Not while callers are playing: Amber", ""}, {"Which one?", "\x1b"}}));
    EXPECT_EQ(sysop.line->Wait(), 0) << sysop.line->Seen();
    ASSERT_TRUE(ToMenuPrompt(amber));
    ASSERT_TRUE(LeaveShared(amber));
    std::optional<StoredGame> kept = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->empires[0].Name(), "Amber");
    EXPECT_NE(kept->galaxy.Name(), "Nebula");
}

// Two rulers attack each other every year of their day at once, with
// random pauses before their answers, round after round: nothing is lost
// and nothing doubled. Every attack of each stays counted in its record
// (which the other's saves write too), every battle report is stored, and
// both days are played whole.
TEST_F(SharedNodes, RandomInterleavingsOfTwoRulersAttackingEachOther)
{
    JoinAndLeave({"Amber", "Basalt"});
    Edit([] {
        // Big enough that five lost battles leave an empire standing.
        for (int slot = 0; slot < 2; ++slot) {
            Slot(slot).year = 1;
            Slot(slot).soldiers = 20'000;
            Slot(slot).generals = 500;
            Slot(slot).Planets(kFood).count = 300;
            Slot(slot).money = 50'000'000;
        }
    });
    TempGameDir prepared;
    CopyGame(dir_.Path(), prepared.Path());
    constexpr int kTurns = 5;
    for (unsigned round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CopyGame(prepared.Path(), dir_.Path());
        std::vector<SharedCaller> callers;
        callers.push_back(Named("Amber", 1));
        callers.push_back(Named("Basalt", 2));
        std::vector<std::string> failures(2);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < callers.size(); ++i)
            threads.emplace_back([&, i] {
                std::mt19937 random(round * 10 + static_cast<unsigned>(i));
                auto pause = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40)); };
                SharedCaller& caller = callers[i];
                const char target[] = {i == 0 ? 'B' : 'A', '\0'};
                ::testing::AssertionResult ok = StartPlaying(caller);
                for (int turn = 0; ok && turn < kTurns; ++turn) {
                    pause();
                    ok = AnswerUntilShared(*caller.line, {"or [N]one? ", "a"}, YearAnswers());
                    if (ok)
                        ok = Play(*caller.line, {{"[Attack Options]", ""}, {"Which one?", "1"}, {"Attack Empire:", target}});
                    pause();
                    if (ok)
                        ok = Play(*caller.line, {{"Take how many soldiers?", "\r"}, {"fighters?", "\r"}, {"cruisers?", "\r"}});
                    if (ok)
                        ok = AnswerUntilShared(*caller.line, {"essage, or [N]one? ", "n"}, YearAnswers());
                    pause();
                    if (ok)
                        ok = AnswerUntilShared(*caller.line, turn + 1 < kTurns ? Step{"Continue?", "\r"} : Step{"[Galaxy Menu]", ""},
                                         YearAnswers());
                }
                if (ok)
                    ok = ToMenuPrompt(caller);
                if (ok)
                    ok = LeaveShared(caller);
                if (!ok)
                    failures[i] = ok.message();
            });
        for (std::thread& thread : threads)
            thread.join();
        for (const std::string& failure : failures)
            ASSERT_EQ(failure, "");
        ASSERT_TRUE(GameSurvived(dir_.Path()));
        const std::optional<StoredGame> game = ReadStoredGame(dir_.Path());
        ASSERT_TRUE(game);
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(game->empires[static_cast<std::size_t>(slot)].attacksToday, kTurns) << slot;
            EXPECT_EQ(game->empires[static_cast<std::size_t>(slot)].turnsUsedToday, kTurns) << slot;
        }
        std::vector<std::string> problems;
        EXPECT_EQ(StoredObjects(dir_.Path(), "Data/Battles", problems), 2 * kTurns);
        EXPECT_TRUE(problems.empty());
    }
}

// A node killed in the middle of a turn while three others play: the
// others play on, it stops showing as playing at once, and its last
// finished step is stored.
TEST_F(SharedNodes, ACallerKilledMidTurnFreesItsShareAtOnce)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber", "Basalt", "Cobalt", "Dune"}));
    SharedCaller& dune = callers[3];
    std::optional<StoredGame> joined = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(joined);
    ASSERT_TRUE(Play(*dune.line, {{"", "4"}}));
    ASSERT_EQ(AnswerFor(*dune.line, {"Pay everything automatically?", ""}, YearAnswers(), 20000), Answered::Arrived);
    // The year's first steps are stored before the question went out.
    std::optional<StoredGame> asked = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(asked);
    dune.line->Kill();
    for (int i = 0; i < 3; ++i) {
        callers[static_cast<std::size_t>(i)].line->Type("1");
        ASSERT_TRUE(ToMenuPrompt(callers[static_cast<std::size_t>(i)]));
    }
    const std::string amber = PlainText(callers[0].line->Seen());
    const std::size_t last = amber.rfind("Also playing now: ");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(amber.substr(last, amber.find('\n', last) - last), "Also playing now: Basalt (node 2), Cobalt (node 3).");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(LeaveShared(callers[static_cast<std::size_t>(i)]));
    ASSERT_TRUE(GameSurvived(dir_.Path()));
    std::optional<StoredGame> after = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(after);
    EXPECT_GT(asked->Progress(3), joined->Progress(3));
    EXPECT_EQ(after->Progress(3), asked->Progress(3));
}

// A caller whose terminal stopped reading holds nobody up: the program
// blocks on its full line outside the turn lock, and another caller plays
// a whole year meanwhile.
TEST_F(SharedNodes, AStalledCallerDelaysNobody)
{
    std::vector<SharedCaller> callers;
    ASSERT_TRUE(JoinAll(dir_.Path(), callers, {"Amber", "Basalt"}));
    // Amber asks for screen after screen and reads none of it.
    std::string flood;
    for (int i = 0; i < 400; ++i)
        flood += "1 ";
    callers[0].line->Type(flood);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    SharedCaller& basalt = callers[1];
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Play(*basalt.line, {{"", "4"}}));
    ASSERT_TRUE(AnswerUntilShared(*basalt.line, {"Continue?", "n"}, YearAnswers()));
    ASSERT_TRUE(AnswerUntilShared(*basalt.line, {"[Galaxy Menu]", ""}, YearAnswers()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_TRUE(ToMenuPrompt(basalt));
    ASSERT_TRUE(LeaveShared(basalt));
    // Amber really was stalled all the while: screens were still waiting
    // for the line.
    const std::size_t read = callers[0].line->Seen().size();
    callers[0].line->Drain(1000);
    EXPECT_GT(callers[0].line->Seen().size(), read + 16384);
    callers[0].line->Kill();
    ASSERT_TRUE(GameSurvived(dir_.Path()));
}

// Maintenance from cron runs between the steps of callers on line, and the
// callers play the new day's turns afterwards.
TEST_F(SharedNodes, MaintenanceFromCronWhileCallersPlay)
{
    JoinAndLeave({"Amber", "Basalt"});
    Edit([] {
        for (int slot = 0; slot < 2; ++slot)
            Slot(slot).turnsUsedToday = Slot(slot).turnsPerPeriod;
    });
    ASSERT_TRUE(AgeGame(dir_.Path(), 1));
    std::vector<SharedCaller> callers;
    for (const char* name : {"Amber", "Basalt"}) {
        callers.push_back(Named(name, static_cast<int>(callers.size()) + 1));
        ASSERT_TRUE(StartShared(callers.back(), dir_.Path()));
        ASSERT_TRUE(Play(*callers.back().line, {{"PAUSED", " "}, {"Which one?", ""}}));
    }
    QelRun maintenance = RunQel(dir_.Path(), {"Maintenance"});
    EXPECT_EQ(maintenance.exitCode, 0) << maintenance.output;
    EXPECT_NE(maintenance.output.find("Running daily maintenance..."), std::string::npos) << maintenance.output;
    std::optional<StoredGame> maintained = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(maintained);
    EXPECT_EQ(maintained->empires[0].turnsUsedToday, 0);
    for (SharedCaller& caller : callers) {
        caller.line->Type("2");
        ASSERT_TRUE(ToMenuPrompt(caller));
        caller.line->Type("4");
        ASSERT_TRUE(AnswerUntilShared(*caller.line, {"Continue?", "n"}, YearAnswers()));
        ASSERT_TRUE(AnswerUntilShared(*caller.line, {"[Galaxy Menu]", ""}, YearAnswers()));
        ASSERT_TRUE(ToMenuPrompt(caller));
        ASSERT_TRUE(LeaveShared(caller));
    }
    ASSERT_TRUE(GameSurvived(dir_.Path()));
    std::optional<StoredGame> after = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->empires[0].turnsUsedToday, 1);
    EXPECT_EQ(after->empires[1].turnsUsedToday, 1);
}

// A node stopped (SIGSTOP) in the middle of a step keeps the turn lock,
// but holds nobody who wants to leave: the caller waiting for it hears
// whom for, the wait is named in the system log after ten seconds, and a
// hang-up (after keys typed meanwhile), SIGTERM or SIGHUP ends the waiting
// visit as it would anywhere.
TEST_F(SharedNodes, AStoppedNodeHoldsNobodyWhoWantsToLeave)
{
    JoinAndLeave({"Basalt"});
    struct Case {
        const char* how;
        int signal;  // 0: the caller hangs up
        int exitCode;
    };
    const Case cases[] = {{"hang-up", 0, 1}, {"SIGTERM", SIGTERM, 0}, {"SIGHUP", SIGHUP, 1}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SharedCaller basalt = Named("Basalt", 2);
        ASSERT_TRUE(StartShared(basalt, dir_.Path()));
        ASSERT_TRUE(EnterGalaxy(basalt));
        ASSERT_TRUE(ToMenuPrompt(basalt));
        const pid_t holder = StoppedHolder(dir_.Path());
        ASSERT_GT(holder, 0);
        basalt.line->Type("1");
        EXPECT_TRUE(basalt.line->Next("Waiting for Amber (node 1)...")) << basalt.line->Seen();
        // The prompt written again below it: the program waits again, no
        // write to the line under way (a hang-up then would be one while
        // sending).
        EXPECT_TRUE(basalt.line->Next("Which one?")) << basalt.line->Seen();
        basalt.line->Drain(300);
        if (first) {
            const std::string logged = "Waited 10 seconds for the turn lock Nodes/Turn.LCK, held by node 1 (pid " +
                                       std::to_string(holder) + ").";
            EXPECT_TRUE(LogHas(dir_, logged, 20'000)) << dir_.Read("SYSOP.LOG");
            // Once, not at every look at the lock.
            const std::string log = dir_.Read("SYSOP.LOG");
            std::size_t waits = 0;
            for (std::size_t at = log.find("Waited "); at != std::string::npos; at = log.find("Waited ", at + 1))
                ++waits;
            EXPECT_EQ(waits, 1u) << log;
            first = false;
        }
        if (c.signal == 0) {
            // Keys typed while waiting, then gone: the hang-up shows behind them.
            basalt.line->Type("12");
            basalt.line->Drain(300);
            basalt.line->HangUp();
        } else
            basalt.line->Signal(c.signal);
        EXPECT_EQ(basalt.line->Wait(10'000), c.exitCode) << basalt.line->Local();
        EXPECT_TRUE(TurnLockHeld(dir_.Path())) << "the stopped node still holds the lock";
        int status = 0;
        ::kill(holder, SIGKILL);
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    }
    ASSERT_TRUE(GameSurvived(dir_.Path()));
}

// A presence file planted in "Nodes" with escape sequences for a name (a
// window title, a device control string): the callers who see it named
// get its letters only.
TEST_F(SharedNodes, APlantedPresenceFileReachesNoCallerRaw)
{
    JoinAndLeave({"Basalt"});
    LockedFile planted;
    ASSERT_EQ(planted.Install(dir_.File("Nodes/99999.ON"), "7\n\x1b]0;Owned\x07Mallory\x1bP+q\x1b\\\n\n",
                              LockedFile::Mode::Replace),
              LockedFile::Put::Done);
    SharedCaller basalt = Named("Basalt", 2);
    ASSERT_TRUE(StartShared(basalt, dir_.Path()));
    ASSERT_TRUE(EnterGalaxy(basalt));
    ASSERT_TRUE(ToMenuPrompt(basalt));
    const std::string& seen = basalt.line->Seen();
    EXPECT_NE(PlainText(seen).find("Also playing now: ]0;OwnedMalloryP+q\\ (node 7)."), std::string::npos) << seen;
    for (const char* raw : {"\x1b]", "\x07M", "\x1bP"})
        EXPECT_EQ(seen.find(raw), std::string::npos) << "reached the caller raw";
    ASSERT_TRUE(LeaveShared(basalt));
}

} // namespace
} // namespace qel::test
