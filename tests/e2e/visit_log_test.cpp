// Who played, from SYSOP.LOG alone: the real program writes a line when a
// visit starts (caller, node, line) and one when it ends (the empire
// played, the turns used and how it ended), whatever ended it, and one for
// the export of the pages a visit that changed the galaxy makes. Errors
// are logged as before, and "Log.Visits" off leaves only them.
#include <csignal>
#include <ctime>
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "caller_script.h"
#include "game_files.h"
#include "play_steps.h"
#include "pty_caller.h"
#include "run_qel.h"

namespace qel::test {
namespace {

constexpr const char* kDropFile = "Test Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n";
constexpr const char* kStart = "Visit by Test Caller on node 1 (serial line).";

// The lines of the system log without their date and time.
std::vector<std::string> LogLines(const TempGameDir& dir)
{
    std::vector<std::string> lines;
    if (!dir.Exists("SYSOP.LOG"))
        return lines;
    const std::string log = dir.Read("SYSOP.LOG");
    for (std::size_t at = 0; at < log.size();) {
        std::size_t end = log.find("\r\n", at);
        end = end == std::string::npos ? log.size() : end;
        const std::string line = log.substr(at, end - at);
        const std::size_t text = line.find(":  ");
        lines.push_back(text == std::string::npos ? line : line.substr(text + 3));
        at = end + 2;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// How a case's caller leaves once the main menu asks.
enum class Leave { Quit, HangUp, Signal, Idle, AfterTitle, Refused };

struct EndCase {
    const char* what;
    Leave leave;
    int signal;                  // for Leave::Signal
    std::string moreResources;   // lines of RESOURCE.DAT beside the line's
    std::string dropFile;        // DOORFILE.VX; empty for none
    bool lockedOut;
    bool heldElsewhere;
    int code;
    std::vector<std::string> lines;  // the whole log the visit leaves
    std::vector<std::string> arguments = {};
    int titleMs = 0;                 // how long the caller reads the title
    int waitMs = 20'000;             // how long the visit may take to end
};

class VisitLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
        ASSERT_EQ(reset.exitCode, 0) << reset.output;
    }

    // Runs one case from a fresh log.
    void RunCase(const EndCase& c)
    {
        SCOPED_TRACE(c.what);
        (void)::unlink(dir_.File("SYSOP.LOG").c_str());
        (void)::unlink(dir_.File("DOORFILE.VX").c_str());
        (void)::unlink(dir_.File("Text/Lockout.LST").c_str());
        if (!c.dropFile.empty())
            dir_.Write("DOORFILE.VX", c.dropFile);
        if (c.lockedOut)
            dir_.Write("Text/Lockout.LST", "Somebody\r\nTEST CALLER\r\n");
        std::unique_ptr<HeldNodeLock> held;
        if (c.heldElsewhere)
            held = std::make_unique<HeldNodeLock>(dir_.File("InUse.VX"), "Someone Else\r\n" +
                                                                              std::to_string(time(nullptr)) +
                                                                              "\r\n\r\n");
        PtyCaller caller;
        ASSERT_TRUE(Connect(caller, dir_.Path(), c.moreResources, c.arguments));
        Leaving(caller, c);
        EXPECT_EQ(caller.Wait(c.waitMs), c.code) << caller.Seen() << caller.Local();
        EXPECT_EQ(Joined(LogLines(dir_)), Joined(c.lines));
    }

    void Leaving(PtyCaller& caller, const EndCase& c)
    {
        if (c.leave == Leave::Refused)
            return;
        ASSERT_TRUE(caller.Next("PAUSED")) << caller.Seen() << caller.Local();
        usleep(static_cast<useconds_t>(c.titleMs) * 1000);
        caller.Type(" ");
        if (c.leave == Leave::AfterTitle)
            return;
        ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
        // The rest of the prompt is on its way; the program waits for the
        // key once it has been sent.
        usleep(200'000);
        switch (c.leave) {
        case Leave::Quit: caller.Type("q"); break;
        case Leave::HangUp: caller.HangUp(); break;
        case Leave::Signal: caller.Signal(c.signal); break;
        default: break;
        }
    }

    TempGameDir dir_;
};

std::string Ended(const std::string& how)
{
    return "Visit by Test Caller on node 1 ended (" + how + "): no empire.";
}

TEST_F(VisitLog, EachWayAVisitEndsIsItsLastLine)
{
    const std::string timeUp = "Test Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n0\r\n";
    const EndCase cases[] = {
        {"quit", Leave::Quit, 0, "", kDropFile, false, false, 0, {kStart, Ended("quit")}},
        {"hang-up", Leave::HangUp, 0, "", kDropFile, false, false, 1, {kStart, Ended("hang-up")}},
        {"SIGHUP", Leave::Signal, SIGHUP, "", kDropFile, false, false, 1, {kStart, Ended("hang-up: SIGHUP")}},
        {"SIGTERM", Leave::Signal, SIGTERM, "", kDropFile, false, false, 0, {kStart, Ended("signal SIGTERM")}},
        {"SIGINT", Leave::Signal, SIGINT, "", kDropFile, false, false, 1, {kStart, Ended("signal SIGINT")}},
        // No minutes left: the first look at the clock after the title, a
        // second or more into the visit, ends it.
        {"time used up", Leave::AfterTitle, 0, "", timeUp, false, false, 1, {kStart, Ended("time used up")}, {}, 1'100},
        // A second of silence, and the thirty seconds of the warning.
        {"time-out", Leave::Idle, 0, "TimeOut 1\n", kDropFile, false, false, 2, {kStart, Ended("time-out")}, {}, 0,
         45'000},
        {"locked out", Leave::Refused, 0, "", kDropFile, true, false, 1, {kStart, Ended("refused: locked out")}},
        {"in use", Leave::Refused, 0, "", kDropFile, false, true, 2,
         {kStart, Ended("refused: game in use on another node")}},
        {"no drop file", Leave::Refused, 0, "", "", false, false, 1,
         {"Visit by an unnamed caller on node 1 (no drop file).", "DOORFILE.VX not found.",
          "Visit by an unnamed caller on node 1 ended (refused: no drop file): no empire."}},
        {"node 2", Leave::Quit, 0, "", kDropFile, false, false, 0,
         {"Visit by Test Caller on node 2 (serial line).",
          "Visit by Test Caller on node 2 ended (quit): no empire."},
         {"-N2"}},
        {"the log off", Leave::Quit, 0, "Log.Visits #f\n", kDropFile, false, false, 0, {}},
        {"the log off keeps the errors", Leave::Refused, 0, "Log.Visits #f\n", "", false, false, 1,
         {"DOORFILE.VX not found."}},
    };
    for (const EndCase& c : cases)
        RunCase(c);
}

std::vector<std::string> VisitLines(const TempGameDir& dir)
{
    std::vector<std::string> lines;
    for (const std::string& line : LogLines(dir))
        if (line.starts_with("Visit by ") || line.starts_with("Wrote the web pages"))
            lines.push_back(line);
    return lines;
}

// The ruler plays two turns and hangs up at the question after them: the
// turns used are those the stored game counts; joining counted none. The visit changed the
// galaxy, so the pages were written again as the hang-up left the game.
TEST(VisitLogOfPlay, TurnsUsedAreCountedAndThePagesFollowTheVisit)
{
    TempGameDir dir;
    int slot = -1;
    ASSERT_TRUE(PrepareJoinedGame(dir.Path(), slot));
    EXPECT_EQ(Joined(VisitLines(dir)),
              Joined({kStart, "Visit by Test Caller on node 1 ended (quit): empire Testoria, 0 turns used."}));
    (void)::unlink(dir.File("SYSOP.LOG").c_str());
    dir.Write("site/scores.json", "stale");

    PtyCaller caller;
    ASSERT_TRUE(Connect(caller, dir.Path(), "Web.Directory \"site\"\n"));
    ASSERT_TRUE(EnterPlay(caller));
    ASSERT_TRUE(Play(caller, StartOfDay()));
    std::vector<Step> answers = QuietYearAnswers();
    answers.push_back({"Do you wish to send a message?", "\r"});
    answers.push_back({"or [N]one? ", "n"});
    ASSERT_TRUE(AnswerUntil(caller, {"Continue?", "\r"}, answers));
    ASSERT_TRUE(AnswerUntil(caller, {"Continue?", ""}, answers));
    usleep(200'000);
    caller.HangUp();
    EXPECT_EQ(caller.Wait(), 1) << caller.Local();

    const std::vector<std::string> lines = VisitLines(dir);
    ASSERT_GE(lines.size(), 3u) << Joined(LogLines(dir));
    EXPECT_EQ(lines.front(), kStart);
    EXPECT_EQ(lines[lines.size() - 2], "Wrote the web pages to site.") << "written after the play";
    EXPECT_EQ(lines.back(), "Visit by Test Caller on node 1 ended (hang-up): empire Testoria, 2 turns used.");
    const std::optional<StoredGame> game = ReadStoredGame(dir.Path());
    ASSERT_TRUE(game);
    const Empire& empire = game->empires[static_cast<std::size_t>(slot)];
    EXPECT_EQ(empire.turnsUsedToday, 2);
    const std::string row = "\"empire\": \"Testoria\", \"alive\": true, \"planets\": " +
                            std::to_string(empire.TotalPlanets()) + ", \"score\": " + std::to_string(empire.score) +
                            ", \"netWorth\": " + std::to_string(empire.NetWorth());
    EXPECT_NE(dir.Read("site/scores.json").find(row), std::string::npos) << row << "\n" << dir.Read("site/scores.json");
}

} // namespace
} // namespace qel::test
