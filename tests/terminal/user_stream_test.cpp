/*
 * Checks where text written to Caller() ends up: on the caller's line (Sent), on the local console
 * (Shown) and in an optional capture stream, which differ in how they treat colour and box
 * characters. The pager counts line feeds on the same path and waits for a key when a page is
 * full, so its tests script keys or an idle routine. Other cases cover a lost line, output held
 * back during a step, and clearing the screen.
 */
#include "terminal/user_stream.h"

#include <gtest/gtest.h>

#include <utility>

#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ProgramEnded;
using test::ScriptedCaller;

class LogStream final : public OutputStream {
public:
    // Receives the capture after colours and line ends have become bytes, so the tests can compare
    // escape sequences and \r\n directly.
    void PutDevice(char c) override { bytes += c; }
    std::string bytes;
};

TEST(CallerStream, PlainCallerGetsBoxCharactersAsAscii)
{
    ScriptedCaller caller(CallerOptions{.ansi = true, .ibm = false});
    LogStream log;
    Caller().SetCapture(&log);
    // On the line B3 and BA become |, C4 becomes -, CD becomes =, DB and 80 become #, and the
    // plain z stays.
    const std::string art = "\xB3\xBA\xC4\xCD\xDB\x80z";
    Caller() << art;
    EXPECT_EQ(caller.Sent(), "||-=##z");
    EXPECT_EQ(caller.Shown(), art);
    EXPECT_EQ(log.bytes, art);
}

TEST(CallerStream, CallerWithoutAnsiNeverSeesColour)
{
    ScriptedCaller caller(CallerOptions{.ansi = false});
    caller.Console().SetColor(7, 0);
    Caller() << ColorPair(14, 1) << "Hello" << NormalColor << " there" << ColorPair(12) << "\n";
    EXPECT_EQ(caller.Sent(), "Hello there\r\n");
    EXPECT_EQ(caller.Shown(), "Hello there\r\n");
    // Still the 7 set above: the colour changes are dropped for the console too, not just for the
    // line.
    EXPECT_EQ(caller.Console().Foreground(), 7);
}

TEST(CallerStream, ColourReachesLineAndConsoleButNotTheLog)
{
    ScriptedCaller caller;
    LogStream log;
    log.SetNoColor(true);
    Caller().SetCapture(&log);
    Caller() << ColorPair(14) << "Hi\n";
    // Colour 14 is 8 (bright, sent as 1) plus 6, which ANSI numbers 3, hence 1;33.
    EXPECT_EQ(caller.Sent(), "\x1b[1;33mHi\r\n");
    EXPECT_EQ(caller.Console().Foreground(), 14);
    EXPECT_EQ(log.bytes, "Hi\r\n");

    // A capture that keeps colour (the instruction files) gets them too.
    LogStream colored;
    Caller().SetCapture(&colored);
    Caller() << ColorPair(3) << "x";
    // No reset of the earlier bold is expected, because this stream never received it.
    EXPECT_EQ(colored.bytes, "\x1b[36mx");
}

TEST(CallerStream, LocalVisitOnlyShowsLocally)
{
    ScriptedCaller caller(CallerOptions{.remote = false});
    Caller() << "local\n";
    EXPECT_EQ(caller.Sent(), "");
    EXPECT_EQ(caller.Shown(), "local\r\n");
}

TEST(CallerStream, MirrorsCanBeSwitchedOff)
{
    ScriptedCaller caller;
    Caller().SetLocalMirror(false);
    Caller() << "a";
    Caller().SetLocalMirror(true);
    Caller().SetModemMirror(false);
    Caller() << "b";
    EXPECT_EQ(caller.Sent(), "a");
    EXPECT_EQ(caller.Shown(), "b");
}

TEST(Pager, TwentySecondLineFeedPauses)
{
    ScriptedCaller caller(CallerOptions{.pageLength = 21});
    // The caller presses a key once the prompt is waiting for one.
    SetIdleRoutine([&] {
        // A key given before the prompt would count as typed ahead and suppress it, so this waits
        // until the prompt has been sent. The KeysLeft() test keeps repeated idle calls from
        // queuing more keys.
        if (caller.Sent().find("PAUSED") != std::string::npos && caller.KeysLeft() == 0)
            caller.Type("x");
    });
    for (int i = 0; i < 21; ++i)
        Caller() << "line\n";
    EXPECT_EQ(caller.Sent().find("PAUSED"), std::string::npos) << "21 lines fit without a pause";
    Caller() << "line\n" << "more";
    EXPECT_NE(caller.Sent().find("PAUSED"), std::string::npos);
    // The prompt was sent, but is gone from the screen once the key is taken, leaving 22 lines and
    // the text after them.
    EXPECT_EQ(caller.Screen(), [] {
        std::string s;
        for (int i = 0; i < 22; ++i)
            s += "line\n";
        return s + "more";
    }());
    // The pause starts a new page, and "more" has no line feed to count.
    EXPECT_EQ(Terminal().lineCounter, 0);
}

TEST(Pager, KeyTypedAheadIsTakenWithoutPrompt)
{
    ScriptedCaller caller(CallerOptions{.pageLength = 21});
    caller.Type("ab");
    for (int i = 0; i < 22; ++i)
        Caller() << "line\n";
    // The 22nd line feed takes the "a" in place of a pause and leaves the "b".
    EXPECT_EQ(caller.KeysLeft(), 1u);
    EXPECT_EQ(caller.Sent().find("PAUSED"), std::string::npos);
}

TEST(Pager, OffAtTwelveLinesOrLess)
{
    ScriptedCaller caller(CallerOptions{.pageLength = 12});
    for (int i = 0; i < 100; ++i)
        Caller() << "line\n";
    EXPECT_EQ(caller.Sent().find("PAUSED"), std::string::npos);
}

// Maintenance in a shared game is one step: a pause in it would end the
// step halfway. Its pause waits for the first output after it; a game of
// one caller pauses inside as before.
TEST(Pager, AWholeStepPausesOnlyAfterItWhenKeyWaitsEndSteps)
{
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared);
        ScriptedCaller caller(CallerOptions{.pageLength = 21});
        int stepsEnded = 0;
        // Only the shared game sets the hooks. The first one runs for a key wait, and here counts
        // the steps that such a wait ends.
        if (shared)
            SetKeyWaitHooks([&] { ++stepsEnded; }, [] {});
        SetIdleRoutine([&] {
            if (caller.Sent().find("PAUSED") != std::string::npos && caller.KeysLeft() == 0)
                caller.Type("x");
        });
        {
            const WholeStep whole;
            for (int i = 0; i < 30; ++i)
                Caller() << "line\n";
        }
        // 30 lines exceed the page of 21, so a pause falls due inside the step: the game of one
        // caller has shown it by now, the shared game still owes it.
        EXPECT_EQ(caller.Sent().find("PAUSED") != std::string::npos, !shared);
        EXPECT_EQ(stepsEnded, 0);
        Caller() << "after\n";
        EXPECT_NE(caller.Sent().find("PAUSED"), std::string::npos);
        EXPECT_EQ(stepsEnded, shared ? 1 : 0);
        // The hooks and the idle routine refer to stepsEnded and caller, which end with this pass
        // of the loop, so both are cleared first.
        SetKeyWaitHooks(nullptr, nullptr);
        SetIdleRoutine(nullptr);
    }
}

TEST(Pager, RawOutputIsNotCounted)
{
    ScriptedCaller caller(CallerOptions{.pageLength = 21});
    {
        RawMode raw(Caller());
        for (int i = 0; i < 40; ++i)
            Caller() << "art\n";
    }
    // 40 line feeds would overrun the page of 21, yet none was counted.
    EXPECT_EQ(Terminal().lineCounter, 0);
    EXPECT_EQ(caller.Sent().find("PAUSED"), std::string::npos);
}

TEST(LineDrop, WritingToAHungUpCallerEndsWithCodeTwo)
{
    ScriptedCaller caller;
    Caller() << "before ";
    caller.HangUp();
    try {
        Caller() << "after";
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 2);
    }
    EXPECT_EQ(caller.Sent(), "before ");
    EXPECT_NE(caller.Shown().find("\xAEHANGUP:  COM1: could not write character\xAF"), std::string::npos)
        << caller.Shown();
    // The drop also gives up the line: no port and no active line remain once the program has
    // ended.
    EXPECT_EQ(Terminal().port, 0);
    EXPECT_EQ(ActiveCallerLine(), nullptr);
}

// While a shared game's step holds the turn lock, neither the caller's line
// nor the sysop's console is written to; both get it after.
TEST(DeferredOutput, HoldsTheLineAndTheSysopsConsoleAlike)
{
    struct HeldConsole final : public ConsoleDevice {
        // Bytes that arrive while held are kept apart, so the test can tell drawn output from
        // waiting output.
        void Write(std::string_view bytes, bool) override { (held ? kept : shown) += bytes; }
        void SetColor(int, int) override {}
        bool KeyWaiting() override { return false; }
        int ReadKey() override { return 0; }
        void HoldDrawing(bool on) override
        {
            held = on;
            // std::exchange empties kept as it is shown, so a second release cannot show the same
            // bytes again.
            if (!held)
                shown += std::exchange(kept, "");
        }
        bool held = false;
        std::string kept;
        std::string shown;
    };
    ScriptedCaller caller(CallerOptions{.ansi = false});
    HeldConsole console;
    SetConsole(&console);
    SetCallerOutputDeferred(true);
    Caller() << "answer";
    EXPECT_EQ(caller.Sent(), "");
    EXPECT_EQ(console.shown, "");
    SetCallerOutputDeferred(false);
    SendDeferredOutput();
    EXPECT_EQ(caller.Sent(), "answer");
    EXPECT_EQ(console.shown, "answer");
    // The console is a local of this test and must not stay set after it.
    SetConsole(nullptr);
}

TEST(ClearScreen, AnsiSequenceOrFormFeed)
{
    {
        ScriptedCaller caller;
        Caller() << ColorPair(14) << "x";
        Caller().ClearScreen() << "y";
        // The colour is reset before the clear, then 14 is set again so that "y" comes out as "x"
        // did.
        EXPECT_EQ(caller.Sent(), "\x1b[1;33mx\x1b[0m\x1b[2J\x1b[1;33my");
        EXPECT_TRUE(Caller().CurrentLine().size() == 1);
    }
    {
        ScriptedCaller caller(CallerOptions{.ansi = false});
        Caller().ClearScreen();
        EXPECT_EQ(caller.Sent(), "\f");
    }
}

} // namespace
} // namespace qel
