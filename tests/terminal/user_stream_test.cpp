#include "terminal/user_stream.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/screen_model.h"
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
    const std::string art = "\xB3\xBA\xC4\xCD\xDB\x80z\x7f";
    Caller() << art;
    EXPECT_EQ(caller.Sent(), "||-=##z\x7f") << "127 is below 128 and goes out as it is";
    EXPECT_EQ(caller.Shown(), art);
    EXPECT_EQ(log.bytes, art);
}

// The caller stream wraps at 79 columns: a word of 90 letters breaks after
// the 79th.
TEST(CallerStream, WrapsAtSeventyNineColumns)
{
    ScriptedCaller caller;
    Caller() << std::string(90, 'x');
    EXPECT_EQ(caller.Sent(), std::string(79, 'x') + "\r\n" + std::string(11, 'x'));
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

// The pager starts at 21 lines: the 22nd line feed pauses; 13 lines is the
// shortest page, paused at the 14th.
TEST(Pager, StartsAtTwentyOneLinesAndThirteenIsAPage)
{
    const std::pair<int, int> cases[] = {{TerminalState{}.pageLength, 21}, {13, 13}};
    for (auto [page, lines] : cases) {
        ScriptedCaller caller(CallerOptions{.pageLength = page});
        caller.Type("x");
        for (int i = 0; i < lines; ++i)
            Caller() << "line\n";
        EXPECT_EQ(caller.KeysLeft(), 1u) << page;
        Caller() << "line\n";
        EXPECT_EQ(caller.KeysLeft(), 0u) << page;
    }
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

// A console that counts how often it is drawn: each let-go of its hold
// with something written meanwhile.
class DrawCountingConsole final : public ConsoleDevice {
public:
    void Write(std::string_view bytes, bool) override
    {
        written += bytes;
        dirty = true;
        if (!held)
            Draw();
    }
    void SetColor(int, int) override {}
    bool KeyWaiting() override { return false; }
    int ReadKey() override { return 0; }
    ScreenModel* Screen() override { return &screen; }
    void HoldDrawing(bool on) override
    {
        held = on;
        if (!held && dirty)
            Draw();
    }
    void Draw()
    {
        ++draws;
        dirty = false;
    }
    ScreenModel screen{25};
    bool held = false;
    bool dirty = false;
    int draws = 0;
    std::string written;
};

// What a question of many small pieces (colours, text, a number, the
// input cursor) sends, gathered or not, and in how many writes.
struct QuestionSent {
    std::string bytes;
    int writesBeforeWait = 0;
    int writes = 0;
    int consoleDraws = 0;
};

QuestionSent AskWithGathering(bool gathered)
{
    ScriptedCaller caller;
    DrawCountingConsole console;
    SetConsole(&console);
    SetCallerOutputGathered(gathered);
    QuestionSent sent;
    SetIdleRoutine([&] {
        if (caller.KeysLeft() == 0 && sent.writesBeforeWait == 0) {
            sent.writesBeforeWait = caller.Line().Writes();
            caller.Type("7");
        }
    });
    for (int i = 0; i < 5; ++i)
        Caller() << ColorPair(10 + i) << "Line " << i << ColorPair(7) << ": " << 12'345 * i << "\n";
    Caller() << ColorPair(14) << "How many?  " << ColorPair(11) << "[" << ColorPair(15) << "MAX=" << 500
             << ColorPair(11) << "] ";
    EXPECT_EQ(Keys().GetKey(), '7');
    // The cursor taken away after the key goes with the next output.
    SendCallerOutput();
    sent.bytes = caller.Sent();
    sent.writes = caller.Line().Writes();
    sent.consoleDraws = console.draws;
    EXPECT_EQ(console.written.find("How many?") != std::string::npos, true);
    SetIdleRoutine(nullptr);
    SetConsole(nullptr);
    return sent;
}

// Gathered, everything written before a wait for a key reaches the line in
// one write and the console in one drawing, just before the wait, and the
// caller receives the very bytes that went out piece by piece before.
TEST(GatheredOutput, WhatPrecedesAKeyWaitGoesOutInOneWrite)
{
    const QuestionSent piecewise = AskWithGathering(false);
    const QuestionSent gathered = AskWithGathering(true);
    EXPECT_GT(piecewise.writesBeforeWait, 20);
    EXPECT_GT(piecewise.consoleDraws, 20);
    EXPECT_EQ(gathered.writesBeforeWait, 1);
    EXPECT_EQ(gathered.writes, 2);
    EXPECT_EQ(gathered.consoleDraws, 2);
    EXPECT_EQ(gathered.bytes, piecewise.bytes);
}

// Nothing goes out before the wait but what fills the buffer: a long text
// leaves in writes of at least kGatheredBytes, the rest at the wait.
TEST(GatheredOutput, AFullBufferIsSentAtOnce)
{
    ScriptedCaller caller;
    SetCallerOutputGathered(true);
    const std::string line(78, 'x');
    std::size_t written = 0;
    while (written <= 2 * kGatheredBytes) {
        Caller() << line << "\n";
        written += line.size() + 2;
    }
    EXPECT_EQ(caller.Line().Writes(), 2);
    EXPECT_GE(caller.Sent().size(), 2 * kGatheredBytes);
    EXPECT_LT(caller.Sent().size(), 2 * kGatheredBytes + 2 * (line.size() + 2));
    caller.Type("k");
    EXPECT_EQ(Keys().GetKey(), 'k');
    EXPECT_EQ(caller.Line().Writes(), 3);
    const std::string cursor = "\xDB\x1b[D";
    EXPECT_EQ(caller.Sent().size(), written + cursor.size());
}

// Exactly a buffer's worth goes out at once; output gathered for a line
// that was closed meanwhile is dropped, not taken for a hang-up.
TEST(GatheredOutput, ExactlyABufferGoesOutAndAClosedLineTakesNothing)
{
    {
        ScriptedCaller caller;
        SetCallerOutputGathered(true);
        Caller().SetRaw(true);
        Caller().SetLocalMirror(false);
        Caller() << std::string(kGatheredBytes - 1, 'x');
        EXPECT_EQ(caller.Line().Writes(), 0);
        Caller() << "y";
        EXPECT_EQ(caller.Line().Writes(), 1);
    }
    ScriptedCaller caller;
    SetCallerOutputGathered(true);
    Caller() << "waiting";
    caller.Line().Close();
    SendCallerOutput();
    EXPECT_EQ(caller.Sent(), "");
    EXPECT_EQ(Caller().FieldWidth(), 0);
}

// A caller who hangs up is still found out: output waiting for a line that
// dropped ends the visit as a line dropped while sending (code 2), a line
// that drops while the reader waits as a hang-up while waiting (code 1).
TEST(GatheredOutput, HangUpIsFoundWhereItWasBefore)
{
    struct Case {
        bool duringTheWait;
        int code;
        const char* shown;
    } cases[] = {
        {false, 2, "HANGUP:  COM1: could not write character"},
        {true, 1, "Hangup?"},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        SetCallerOutputGathered(true);
        Caller() << "shown ";
        caller.Type("a");
        ASSERT_EQ(Keys().GetKey(), 'a');
        if (c.duringTheWait)
            SetIdleRoutine([&] { caller.HangUp(); });
        else
            caller.HangUp();
        Caller() << "answer ";
        int code = -1;
        try {
            Keys().GetKey();
        } catch (const ProgramEnded& ended) {
            code = ended.code;
        }
        SetIdleRoutine(nullptr);
        EXPECT_EQ(code, c.code) << c.duringTheWait;
        const std::string cursor = "\xDB\x1b[D";
        const std::string taken = " \b";
        EXPECT_EQ(caller.Sent(), c.duringTheWait ? "shown " + cursor + taken + "answer " + cursor : "shown " + cursor)
            << c.duringTheWait;
        EXPECT_NE(caller.ShownText().find(c.shown), std::string::npos) << caller.ShownText();
    }
}

// A shared step defers the output over the wait's edge: a key wait sends
// nothing while it defers, however much there is.
TEST(GatheredOutput, DeferredOutputWaitsForTheStepsEnd)
{
    ScriptedCaller caller;
    SetCallerOutputGathered(true);
    SetCallerOutputDeferred(true);
    for (std::size_t i = 0; i <= kGatheredBytes / 10; ++i)
        Caller() << "0123456789";
    SendCallerOutput();
    EXPECT_EQ(caller.Line().Writes(), 0);
    SetCallerOutputDeferred(false);
    SendDeferredOutput();
    EXPECT_EQ(caller.Line().Writes(), 1);
    EXPECT_GT(caller.Sent().size(), kGatheredBytes);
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
