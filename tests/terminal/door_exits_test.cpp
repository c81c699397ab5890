#include "terminal/door_exits.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include "colored_text.h"
#include "platform/signals.h"
#include "temp_dir.h"
#include "end_code.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ProgramEnded;
using test::ScriptedCaller;

using test::EndCode;

// The frames of the break and stop actions: the brackets in 12, the word in
// 14, then 7; the interrupt to the caller, the terminate on the local
// screen only.
TEST(DoorExits, FramesInTheirColours)
{
    {
        ScriptedCaller caller;
        EXPECT_EQ(EndCode(InterruptProgram), 1);
        Caller() << "x";
        EXPECT_EQ(test::ColoredText(caller.Sent()), "\n{12}[{14}INTERRUPT{12}]\n{7}x");
    }
    {
        // On black whatever the background was.
        ScriptedCaller caller;
        Caller() << ColorPair(14, 1) << "y";
        EXPECT_EQ(EndCode(InterruptProgram), 1);
        EXPECT_EQ(test::ColoredText(caller.Sent()), "{14/1}y\n{12}[{14}INTERRUPT{12}]\n");
    }
    ScriptedCaller caller;
    caller.Console().UseScreen();
    EXPECT_EQ(EndCode(TerminateProgram), 0);
    Local() << "x";
    EXPECT_EQ(caller.Sent(), "");
    const std::string screen = test::ColoredScreen(*caller.Console().Screen());
    EXPECT_NE(screen.find("\n{12}[{14}GAME TERMINATED{12}]\n{7}x\n"), std::string::npos) << screen;
}

// "Hangup?" in 14; the time-out line in 14 with the seconds in 15, on the
// local screen once the line is gone.
TEST(DoorExits, HangUpAndTimeOutInTheirColours)
{
    {
        ScriptedCaller caller;
        caller.Console().UseScreen();
        EXPECT_EQ(EndCode(HangupWhileWaiting), 1);
        const std::string screen = test::ColoredScreen(*caller.Console().Screen());
        EXPECT_TRUE(screen.starts_with("{14}Hangup?\n")) << screen;
    }
    ScriptedCaller caller;
    caller.Console().UseScreen();
    EXPECT_EQ(EndCode([] { InactivityTimeOut(90); }), 2);
    EXPECT_EQ(caller.Sent(), "");
    const std::string screen = test::ColoredScreen(*caller.Console().Screen());
    EXPECT_NE(screen.find("\n{14}\xAETIMEOUT:  COM1: no input for {15}90{14} seconds\xAF\n"), std::string::npos)
        << screen;
}

// A remote visit kept off a console without a screen still tells it why
// the visit ended; a console with a screen keeps the sysop's choice.
TEST(DoorExits, PlainConsoleIsToldTheEndOfARemoteVisit)
{
    for (bool screen : {false, true}) {
        ScriptedCaller caller;
        if (screen)
            caller.Console().UseScreen();
        Caller().SetLocalMirror(false);
        EXPECT_EQ(EndCode([] { InactivityTimeOut(90); }), 2);
        EXPECT_EQ(caller.ShownText().find("TIMEOUT:  COM1") != std::string::npos, !screen) << screen;
    }
}

// A failed write ends as the signal that cut it short says: a terminate
// signal takes the terminate path (code 0), a hang-up signal or none is a
// line dropped while sending (code 2); a line that only stalled, with no
// signal, is noted in the system log.
TEST(DoorExits, SendFailedEndsAsItsSignalSays)
{
    InstallSignalHandlers();
    struct Case {
        int signal;
        bool stalled;
        int code;
        const char* ending;
        bool logged;
    };
    const Case cases[] = {
        {0, false, 2, "hang-up: line dropped while sending", false},
        {0, true, 2, "hang-up: line dropped while sending", true},
        {SIGHUP, true, 2, "hang-up: SIGHUP", false},
        {SIGTERM, true, 0, "signal SIGTERM", false},
    };
    for (const Case& c : cases) {
        test::TempCurrentDir dir;
        ScriptedCaller caller;
        (void)TakePendingSignal();
        if (c.signal != 0)
            std::raise(c.signal);
        EXPECT_EQ(EndCode([&] { SendFailed(c.stalled); }), c.code) << c.signal;
        EXPECT_EQ(Terminal().visit.ending, c.ending) << c.signal;
        const bool logged = dir.Read("SYSOP.LOG").find("The caller's line took nothing for 30 seconds: taken as a hang-up.") !=
                            std::string::npos;
        EXPECT_EQ(logged, c.logged) << c.signal << " " << c.stalled;
    }
}

} // namespace
} // namespace qel
