// What a visit does as it starts, seen from outside: the game log and its
// header, the local screen of a remote visit, the "HELP" keyword.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "caller_script.h"
#include "game_files.h"
#include "pty_caller.h"
#include "run_qel.h"
#include "sysop/temp_game.h"

namespace qel::test {
namespace {

TEST(VisitStart, TheLogOpensWithItsHeaderInPlainText)
{
    TempGame restorer;  // resources and records back as they were
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("node1/DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}));
    dir.Write("RESOURCE.DAT", "Game.Log \"Game.Log\"\n");
    const QelRun run = RunQelWithInput(dir.Path(), {dir.File("node1/DOOR32.SYS"), "-Stdio"}, " q", 10);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A line end, the box corner and 77 rules, then the side line and the
    // caller's name; no colour sequence.
    const std::string log = dir.Read("Game.Log");
    const std::string header = "\r\n\xDA" + std::string(77, '\xC4') + "\r\n\xB3 Log File for 'Ann Caller':  \r\n";
    EXPECT_NE(log.find(header), std::string::npos) << log;
    std::smatch color;
    const std::string after = log.substr(log.find(header));
    EXPECT_FALSE(std::regex_search(after, color, std::regex("\x1b\\[[0-9;]*m"))) << color.str().substr(1);
    TempGame::ForgetGalaxy();
}

// The local screen of a remote visit: blanked with "Someone is playing
// QEL:II!" only when System.BlankLocalScreen says so.
TEST(VisitStart, TheLocalScreenIsBlankedOnlyWhenAsked)
{
    TempGame restorer;
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("DOORFILE.VX", "Test Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blanked" : "mirrored");
        PtyCaller caller;
        ASSERT_TRUE(Connect(caller, dir.Path(), blank ? "System.BlankLocalScreen yes\n" : ""));
        ASSERT_TRUE(Play(caller, {{"PAUSED", " "}, {"Which one?", "q"}}));
        EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
        EXPECT_EQ(caller.Local().find("Someone is playing QEL:II!") != std::string::npos, blank) << caller.Local();
    }
    TempGame::ForgetGalaxy();
}

// Special effects animate the pause prompt, except on a serial line of
// 1200 baud or less.
TEST(VisitStart, SpecialEffectsAreOffAtTwelveHundredBaudAndBelow)
{
    TempGame restorer;
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    for (const auto& [baud, animated] : {std::pair{"1200", false}, {"2400", true}}) {
        SCOPED_TRACE(baud);
        dir.Write("DOORFILE.VX", std::string("Test Caller\r\n1\r\n1\r\n25\r\n") + baud + "\r\n1\r\n60\r\n");
        PtyCaller caller;
        ASSERT_TRUE(Connect(caller, dir.Path(), "SpecialEffects yes\n"));
        ASSERT_TRUE(caller.WaitFor("PAUSED"));
        caller.Drain(400);  // four frames go by in 200 ms
        EXPECT_EQ(caller.Seen().find("\b/") != std::string::npos, animated) << caller.Seen();
        caller.Type(" ");
        ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
        caller.Type("q");
        EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
    }
    TempGame::ForgetGalaxy();
}

// "HELP" shows the callers' help index and ends the run with 0.
TEST(VisitStart, HelpEndsTheRunWithZero)
{
    TempGame restorer;
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("node1/DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}));
    const QelRun help = RunQelWithInput(dir.Path(), {dir.File("node1/DOOR32.SYS"), "-Stdio", "HELP"}, "    ", 10);
    EXPECT_EQ(help.exitCode, 0) << help.output;
    TempGame::ForgetGalaxy();
}

} // namespace
} // namespace qel::test
