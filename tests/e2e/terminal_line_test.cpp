// A remote caller on a pseudo-terminal meets the real program before the
// game has been set up: another node holds the game, so the caller's line
// is opened, the colour question asked when the drop file leaves it open,
// and the caller is turned away.
#include <ctime>
#include <memory>
#include <gtest/gtest.h>

#include "pty_caller.h"
#include "game_files.h"
#include "run_qel.h"

namespace qel::test {
namespace {

constexpr const char* kRefusal =
    "Sorry, it appears that another user is playing this game of QEL at this time.\r\n";

// The node lock holds UTC seconds.
long long UtcNow() { return static_cast<long long>(time(nullptr)); }

// A game directory whose lock another node holds, with a drop file for a
// caller on port 1 and the line on the pseudo-terminal.
[[nodiscard]] std::unique_ptr<HeldNodeLock> PrepareHeldGame(const TempGameDir& dir, const PtyCaller& caller,
                                                           const std::string& ansi,
                                                           const std::string& extraResources = "")
{
    auto held = std::make_unique<HeldNodeLock>(dir.File("InUse.VX"),
                                               "Someone Else\r\n" + std::to_string(UtcNow() - 30) + "\r\n\r\n");
    dir.Write("DOORFILE.VX", "Test Caller\r\n" + ansi + "\r\n-1\r\n25\r\n2400\r\n1\r\n60\r\n");
    dir.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\n" + extraResources);
    return held;
}

TEST(TerminalLine, InUseRefusalReachesTheCaller)
{
    TempGameDir dir;
    PtyCaller caller;
    ASSERT_TRUE(caller.Ready());
    auto held = PrepareHeldGame(dir, caller, "1");
    ASSERT_TRUE(caller.Start(dir.Path(), {}));
    EXPECT_TRUE(caller.WaitFor(kRefusal)) << caller.Seen();
    EXPECT_EQ(caller.Wait(), 2) << caller.Local();
    EXPECT_NE(caller.Local().find("Error:  Game in use on another node."), std::string::npos);
    // Nothing of the local start-up went down the line.
    EXPECT_EQ(caller.Seen(), kRefusal);
}

TEST(TerminalLine, AnsiQuestionAndACallerWithoutColour)
{
    TempGameDir dir;
    PtyCaller caller;
    auto held = PrepareHeldGame(dir, caller, "-1");
    ASSERT_TRUE(caller.Start(dir.Path(), {}));
    ASSERT_TRUE(caller.WaitFor("Do you have ANSI color?  [Y/n] ")) << caller.Seen();
    caller.Type("x");
    caller.Type("n");
    EXPECT_TRUE(caller.WaitFor(kRefusal)) << caller.Seen();
    EXPECT_EQ(caller.Wait(), 2);
    EXPECT_EQ(caller.Seen(), std::string("Do you have ANSI color?  [Y/n] N\r\n") + kRefusal);
    EXPECT_EQ(caller.Seen().find('\x1b'), std::string::npos);
}

TEST(TerminalLine, EnterAnswersYes)
{
    TempGameDir dir;
    PtyCaller caller;
    auto held = PrepareHeldGame(dir, caller, "-1");
    ASSERT_TRUE(caller.Start(dir.Path(), {}));
    ASSERT_TRUE(caller.WaitFor("[Y/n] "));
    caller.Type("\r");
    EXPECT_TRUE(caller.WaitFor(std::string("Y\r\n") + kRefusal)) << caller.Seen();
    EXPECT_EQ(caller.Wait(), 2);
}

TEST(TerminalLine, CallerHangingUpWhileAskedEndsWithCodeOne)
{
    TempGameDir dir;
    PtyCaller caller;
    auto held = PrepareHeldGame(dir, caller, "-1");
    ASSERT_TRUE(caller.Start(dir.Path(), {}));
    ASSERT_TRUE(caller.WaitFor("[Y/n] "));
    caller.HangUp();
    EXPECT_EQ(caller.Wait(), 1) << caller.Local();
    EXPECT_NE(caller.Local().find("Hangup?"), std::string::npos) << caller.Local();
    EXPECT_TRUE(dir.Exists("InUse.VX")) << "another node's lock stays";
}

TEST(TerminalLine, SilentCallerTimesOut)
{
    TempGameDir dir;
    PtyCaller caller;
    auto held = PrepareHeldGame(dir, caller, "-1", "TimeOut 1\n");
    ASSERT_TRUE(caller.Start(dir.Path(), {}));
    ASSERT_TRUE(caller.WaitFor("[Y/n] "));
    // The question is asked raw, so the warning is three bells.
    EXPECT_TRUE(caller.WaitFor("[Y/n] \a\a\a", 5000)) << caller.Seen();
    EXPECT_EQ(caller.Wait(45000), 2) << caller.Local();
    EXPECT_NE(caller.Local().find("TIMEOUT:  COM1: no input for 31 seconds"), std::string::npos)
        << caller.Local();
}

TEST(TerminalLine, MissingSerialDeviceIsFatal)
{
    TempGameDir dir;
    PtyCaller caller;
    auto held = PrepareHeldGame(dir, caller, "1");
    dir.Write("RESOURCE.DAT", "Serial.Device \"/dev/qel-no-such-line\"\n");
    ASSERT_TRUE(caller.Start(dir.Path(), {}));
    EXPECT_EQ(caller.Wait(), 1);
    EXPECT_NE(caller.Local().find("Cannot open com port"), std::string::npos) << caller.Local();
}

TEST(TerminalLine, VisitWithoutDropFileIsRefusedLocally)
{
    TempGameDir dir;
    HeldNodeLock held(dir.File("InUse.VX"), "Someone Else\r\n" + std::to_string(UtcNow() - 30) + "\r\n\r\n");
    QelRun run = RunQel(dir.Path(), {});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("DOORFILE.VX not found.  Please run the install program!"), std::string::npos)
        << run.output;
}

} // namespace
} // namespace qel::test
