#include "terminal/key_input.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "colored_text.h"
#include "end_code.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/prompts.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ProgramEnded;
using test::ScriptedCaller;

using test::EndCode;

TEST(GetKey, DeleteIsBackspaceAndCursorIsDrawnAndRemoved)
{
    ScriptedCaller caller;
    caller.Type("\x7f" "a");
    EXPECT_EQ(Keys().GetKey(), 8);
    EXPECT_EQ(caller.TakeSent(), "\xDB\x1b[D \b");
    EXPECT_EQ(Keys().GetKey(), 'a');
}

TEST(GetKey, PlainCallerGetsUnderscoreCursor)
{
    ScriptedCaller caller(CallerOptions{.ansi = false, .ibm = false});
    caller.Type("a");
    EXPECT_EQ(Keys().GetKey(), 'a');
    EXPECT_EQ(caller.Sent(), "_\b \b");
}

// A field width left in force by the caller's last column of output must
// not pad the cursor's drawing and removal with spaces.
TEST(GetKey, CursorIgnoresTheFieldWidth)
{
    struct Case {
        bool ansi;
        int width;
        const char* sent;
    };
    const Case cases[] = {
        {true, 10, "\xDB\x1b[D \b"},
        {true, -10, "\xDB\x1b[D \b"},
        {false, 10, "_\b \b"},
        {false, -10, "_\b \b"},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller(CallerOptions{.ansi = c.ansi, .ibm = c.ansi});
        Caller().Width(c.width);
        caller.Type("a");
        EXPECT_EQ(Keys().GetKey(), 'a');
        EXPECT_EQ(caller.Sent(), c.sent) << c.ansi << " " << c.width;
        EXPECT_EQ(Caller().FieldWidth(), c.width);
    }
}

TEST(GetKey, RawModeDrawsNoCursorAndKeepsDelete)
{
    ScriptedCaller caller;
    caller.Type("\x7f");
    Caller().SetRaw(true);
    EXPECT_EQ(Keys().GetKey(), 127);
    EXPECT_EQ(caller.Sent(), "");
}

TEST(GetKey, BreakKeyAsksAndNoGoesOn)
{
    ScriptedCaller caller;
    Caller() << "Your choice: ";
    caller.Type("\x03" "n" "k");
    EXPECT_EQ(Keys().GetKey(), 'k');
    // The interrupted line is written again after the question.
    EXPECT_EQ(caller.Screen(), "Your choice:\nBreak out of Program?  [y/N]Your choice:");
}

TEST(GetKey, BreakKeyConfirmedInterrupts)
{
    ScriptedCaller caller(CallerOptions{.pageLength = 21});
    caller.Type("\x03" "y");
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 1);
    EXPECT_NE(caller.SentText().find("\n[INTERRUPT]\n"), std::string::npos) << caller.SentText();
    EXPECT_EQ(Terminal().pageLength, 0);
}

TEST(GetKey, StopKeyConfirmedTerminatesLocallyWithCodeZero)
{
    ScriptedCaller caller;
    caller.Type("\x04" "Y");
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 0);
    EXPECT_NE(caller.Screen().find("Stop Program?  [y/N]"), std::string::npos);
    EXPECT_EQ(caller.Screen().find("GAME TERMINATED"), std::string::npos);
    EXPECT_NE(caller.ShownText().find("[GAME TERMINATED]"), std::string::npos);
}

TEST(GetKey, UserBreakOffMakesControlCAKeyButNotLocally)
{
    ScriptedCaller caller;
    Terminal().userBreak = false;
    caller.Type("\x03");
    EXPECT_EQ(Keys().GetKey(), 3);
    caller.PressLocal(3);
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 1);
    EXPECT_NE(caller.ShownText().find("[INTERRUPT]"), std::string::npos);
}

// The break question ends only with N, n or Enter; other keys are passed
// over.
TEST(GetKey, BreakQuestionEndsWithNoOrEnterOnly)
{
    for (const char* keys : {"\x03xNk", "\x03x\rk", "\x03xnk"}) {
        ScriptedCaller caller;
        caller.Type(keys);
        EXPECT_EQ(Keys().GetKey(), 'k') << keys;
    }
}

// Byte 255 from the line is a key like any other; so are the local control
// keys, but control-D, the stop key, ends the program at once.
TEST(GetKey, EveryByteIsAKeyButTheLocalStopKey)
{
    {
        ScriptedCaller caller;
        caller.Type("\xff");
        EXPECT_EQ(Keys().GetKey(), 255);
        caller.PressLocal(1);
        EXPECT_EQ(Keys().GetKey(), 1);
        // An unassigned extended key with an odd scan code (left arrow, 75).
        caller.PressLocal(75 * 256);
        EXPECT_EQ(Keys().GetKey(), 0);
        EXPECT_EQ(Keys().GetKey(), 75);
        caller.PressLocal(4);
        EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 0);
        EXPECT_NE(caller.ShownText().find("[GAME TERMINATED]"), std::string::npos);
    }
    // A local visit reads the local keyboard alone.
    ScriptedCaller caller(CallerOptions{.remote = false});
    caller.PressLocal('a');
    EXPECT_EQ(Keys().GetKey(), 'a');
}

// The input cursor is drawn in the current foreground on black.
TEST(GetKey, CursorOnBlack)
{
    ScriptedCaller caller;
    Caller() << ColorPair(14, 1) << "x";
    caller.Type("a");
    EXPECT_EQ(Keys().GetKey(), 'a');
    EXPECT_TRUE(test::ColoredText(caller.Sent()).starts_with("{14/1}x{14}\xDB")) << test::ColoredText(caller.Sent());
}

// The hooks around a wait run once, around the outermost wait: a break
// question's own reads are inside it.
TEST(GetKey, WaitHooksRunAroundTheOutermostWaitOnly)
{
    ScriptedCaller caller;
    std::string events;
    SetKeyWaitHooks([&] { events += "<"; }, [&] { events += ">"; });
    // The key that ends the wait comes a few looks after the question.
    int looksAfter = 0;
    SetIdleRoutine([&] {
        events += ".";
        if (caller.KeysLeft() == 0 && ++looksAfter == 3)
            caller.PressLocal('k');
    });
    caller.Type("\x03n");
    EXPECT_EQ(Keys().GetKey(), 'k');
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), '<') << events;
    EXPECT_EQ(events.back(), '>') << events;
    EXPECT_EQ(std::count(events.begin(), events.end(), '<'), 1) << events;
    EXPECT_EQ(std::count(events.begin(), events.end(), '>'), 1) << events;
}

// A key reader as the program makes it, before anything resets it: no
// extended key pending, and its first idle run on the eleventh look.
TEST(KeyWaiting, FreshReaderHasNothingPending)
{
    ScriptedCaller caller;
    KeyInput fresh;
    int runs = 0;
    SetIdleRoutine([&] { ++runs; });
    for (int call = 1; call <= 10; ++call)
        (void)fresh.KeyWaiting();
    EXPECT_EQ(runs, 0);
    (void)fresh.KeyWaiting();
    EXPECT_EQ(runs, 1);
    SetIdleRoutine(nullptr);
    caller.Type("a");
    EXPECT_EQ(fresh.GetKey(), 'a');
}

// The idle routine runs on every eleventh look for a key.
TEST(KeyWaiting, IdleRoutineEveryEleventhCall)
{
    ScriptedCaller caller;
    int runs = 0;
    SetIdleRoutine([&] { ++runs; });
    std::vector<int> runsAfter;
    for (int call = 1; call <= 22; ++call) {
        (void)Keys().KeyWaiting();
        runsAfter.push_back(runs);
    }
    EXPECT_EQ(runsAfter[9], 0);
    EXPECT_EQ(runsAfter[10], 1);
    EXPECT_EQ(runsAfter[20], 1);
    EXPECT_EQ(runsAfter[21], 2);
}

TEST(GetKey, UnassignedExtendedLocalKeyGivesZeroThenScanCode)
{
    ScriptedCaller caller;
    caller.PressLocal(72 * 256);  // up arrow
    EXPECT_EQ(Keys().GetKey(), 0);
    EXPECT_EQ(Keys().GetKey(), 72);
}

// What a caller's terminal sends: Enter as CR NUL or CR LF is one key, a
// NUL or LF on its own stays the key it is, the cursor and editing keys'
// sequences are dropped (nothing a caller reaches uses them), and a lone
// escape is Escape once nothing followed it for a moment.
TEST(GetKey, CallerTerminalKeys)
{
    struct Case {
        const char* what;
        std::string typed;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"CR NUL", std::string("a\r\0b", 4), {'a', '\r', 'b'}},
        {"CR LF", "a\r\nb", {'a', '\r', 'b'}},
        {"NUL alone", std::string("a\0b", 3), {'a', 0, 'b'}},
        {"LF alone", "a\nb", {'a', '\n', 'b'}},
        {"arrows", "\x1b[A\x1b[B\x1bOC\x1bODx", {'x'}},
        {"home, end, delete", "\x1b[H\x1b[4~\x1b[3~y", {'y'}},
        {"unknown sequence", "\x1b[1;5Az", {'z'}},
        {"escape and a letter", "\x1bq", {27, 'q'}},
        {"escape at the end", "n\x1b", {'n', 27}},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(c.typed);
        std::vector<int> keys;
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            keys.push_back(Keys().GetKey());
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(caller.KeysLeft(), 0u) << c.what;
    }
}

// The lone escape waits, but only a moment.
TEST(GetKey, CallerEscapeWaitsAMoment)
{
    ScriptedCaller caller;
    caller.Type("\x1b");
    const std::int64_t before = caller.Clock().MonotonicMs();
    EXPECT_EQ(Keys().GetKey(), 27);
    const std::int64_t waited = caller.Clock().MonotonicMs() - before;
    EXPECT_GE(waited, LineKeys::kEscapeWaitMs);
    EXPECT_LT(waited, LineKeys::kEscapeWaitMs + 100);
}

// The message editor's line, typed with arrow keys among the letters.
TEST(GetKey, ArrowKeysNeverReachALine)
{
    ScriptedCaller caller;
    caller.Type("ab\x1b[Dc\x1b[C\x1b[Ad\r");
    EXPECT_EQ(ReadLine(40), "abcd");
}

// A dropped arrow key does not make the caller wait for the key after it:
// the reader takes it at once instead of sleeping on the line.
TEST(GetKey, TheKeyAfterDroppedArrowsComesAtOnce)
{
    ScriptedCaller caller;
    caller.Type("\x1b[A\x1b[A\x1b[Ax");
    const std::int64_t before = caller.Clock().MonotonicMs();
    EXPECT_EQ(Keys().GetKey(), 'x');
    EXPECT_LT(caller.Clock().MonotonicMs() - before, 250);
}

TEST(GetKey, HotKeysRunWithoutEndingTheWait)
{
    ScriptedCaller caller;
    int status = 0;
    int screen = 0;
    ASSERT_TRUE(AddHotKey(59 * 256, [&] { ++status; }, HotKeyKind::Status));
    ASSERT_TRUE(AddHotKey(68 * 256, [&] { ++screen; }, HotKeyKind::Screen));
    caller.PressLocal(59 * 256);
    caller.PressLocal(68 * 256);
    caller.PressLocal('z');
    EXPECT_EQ(Keys().GetKey(), 'z');
    EXPECT_EQ(status, 1);
    EXPECT_EQ(screen, 1);
}

TEST(GetKey, LocalKeysDroppedWhileLocalScreenIsBlanked)
{
    ScriptedCaller caller;
    Caller().SetLocalMirror(false);
    caller.PressLocal('q');
    caller.Type("r");
    EXPECT_EQ(Keys().GetKey(), 'r');
    EXPECT_FALSE(Terminal().lastKeyFromLine == false);
}

TEST(GetKey, DisabledInputReturnsZeroAtOnce)
{
    ScriptedCaller caller;
    caller.Type("a");
    Keys().SetDisabled(true);
    EXPECT_FALSE(Keys().KeyWaiting());
    EXPECT_EQ(Keys().GetKey(), 0);
    EXPECT_EQ(caller.KeysLeft(), 1u);
}

TEST(GetKey, ResetsThePagerCount)
{
    ScriptedCaller caller;
    Terminal().lineCounter = 17;
    caller.Type("a");
    Keys().GetKey();
    EXPECT_EQ(Terminal().lineCounter, 0);
}

TEST(Inactivity, WarnsAfterTheLimitAndEndsThirtySecondsLater)
{
    ScriptedCaller caller(CallerOptions{.inactivitySeconds = 60});
    std::int64_t start = caller.Clock().MonotonicMs();
    std::int64_t warnedAt = -1;
    SetIdleRoutine([&] {
        if (warnedAt < 0 && caller.Sent().find("Warning!") != std::string::npos)
            warnedAt = caller.Clock().MonotonicMs() - start;
    });
    Caller() << "Your move: ";
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 2);
    std::int64_t ended = caller.Clock().MonotonicMs() - start;
    EXPECT_GE(warnedAt, 61'000);
    EXPECT_LT(warnedAt, 61'100);
    EXPECT_GE(ended, 90'000);
    EXPECT_LT(ended, 90'100);
    EXPECT_NE(caller.SentText().find(" \n\aWarning!  Program will abort in 30 seconds if you do not respond...\nYour move: "),
              std::string::npos)
        << caller.SentText();
    EXPECT_NE(caller.ShownText().find("\xAETIMEOUT:  COM1: no input for 90 seconds\xAF"), std::string::npos)
        << caller.ShownText();
    EXPECT_EQ(ActiveCallerLine(), nullptr);
}

TEST(Inactivity, StalledClockDoesNotCount)
{
    ScriptedCaller caller(CallerOptions{.inactivitySeconds = 60});
    bool jumped = false;
    SetIdleRoutine([&] {
        if (!jumped) {
            jumped = true;
            caller.Clock().Advance(3'600'000);
        }
    });
    std::int64_t start = caller.Clock().MonotonicMs();
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 2);
    EXPECT_LT(caller.Clock().MonotonicMs() - start, 3'600'000 + 91'000);
    EXPECT_NE(caller.ShownText().find("no input for 90 seconds"), std::string::npos) << caller.ShownText();
}

// More than 5 seconds beyond the wait asked for is a stall and does not
// count; exactly 5 seconds does. A jump of 5,000 ms: the visit ends 90 s
// after the last key; of 5,001 ms: 95,001 ms after it, still reporting 90
// seconds of no input.
TEST(Inactivity, StallBeginsAfterFiveSeconds)
{
    struct Case {
        std::int64_t jumpMs;
        std::int64_t endedAt;
    } cases[] = {{5'000, 90'000}, {5'001, 95'001}};
    for (const Case& c : cases) {
        ScriptedCaller caller(CallerOptions{.inactivitySeconds = 60});
        bool jumped = false;
        SetIdleRoutine([&] {
            if (!jumped) {
                jumped = true;
                caller.Clock().Advance(c.jumpMs);
            }
        });
        const std::int64_t start = caller.Clock().MonotonicMs();
        EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 2);
        EXPECT_EQ(caller.Clock().MonotonicMs() - start, c.endedAt) << c.jumpMs;
        EXPECT_NE(caller.ShownText().find("no input for 90 seconds"), std::string::npos) << caller.ShownText();
    }
}

// The warning comes at the first look after 61 seconds and the end at 90,
// whether the reader looks every 7 ms or sleeps as long as it can (then it
// wakes only for the warning and the end); the warning is in 14, the line
// it interrupted is written again in its own colour.
TEST(Inactivity, WarningAndEndOnTimeHoweverOftenTheReaderLooks)
{
    struct Case {
        std::int64_t idleDueMs;
        int mostWaits;
    } cases[] = {{7, 90'000 / 7 + 2}, {100'000, 3}};
    for (const Case& c : cases) {
        ScriptedCaller caller(CallerOptions{.inactivitySeconds = 60});
        test::WaitCountingClock clock(caller.Clock());
        SetClock(&clock);
        const std::int64_t start = clock.MonotonicMs();
        std::int64_t warnedAt = -1;
        SetIdleRoutine(
            [&] {
                if (warnedAt < 0 && caller.Sent().find("Warning!") != std::string::npos)
                    warnedAt = clock.MonotonicMs() - start;
            },
            [&] { return c.idleDueMs; });
        Caller() << "Your move: ";
        EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 2);
        EXPECT_EQ(warnedAt, 61'000) << c.idleDueMs;
        EXPECT_EQ(clock.MonotonicMs() - start, 90'000) << c.idleDueMs;
        EXPECT_LE(clock.waits, c.mostWaits) << c.idleDueMs;
        const std::string seen = test::ColoredText(caller.Sent());
        EXPECT_NE(seen.find("{14} \nWarning!  Program will abort in 30 seconds if you do not respond...\n{7}Your move:"),
                  std::string::npos)
            << seen;
        SetIdleRoutine(nullptr);
        SetClock(&caller.Clock());
    }
}

// A local visit has no line to wait on: the reader waits on the keyboard
// alone and wakes no more than its idle tick asks.
TEST(Inactivity, LocalVisitWaitsOnTheKeyboardAlone)
{
    ScriptedCaller caller(CallerOptions{.remote = false, .inactivitySeconds = 5});
    test::WaitCountingClock clock(caller.Clock());
    SetClock(&clock);
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 2);
    EXPECT_LE(clock.waits, 40);
    EXPECT_EQ(clock.watched, (std::vector<int>{-1, -1}));
    SetClock(&caller.Clock());
}

TEST(Inactivity, RawModeWarnsWithBells)
{
    ScriptedCaller caller(CallerOptions{.inactivitySeconds = 5});
    Caller().SetRaw(true);
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 2);
    EXPECT_EQ(caller.Sent().substr(0, 3), "\a\a\a");
}

TEST(Inactivity, BellsIgnoreTheFieldWidth)
{
    ScriptedCaller caller(CallerOptions{.inactivitySeconds = 5});
    Caller().SetRaw(true);
    Caller().Width(8);
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 2);
    // The time-out message goes to the local screen only: the line is closed.
    EXPECT_EQ(caller.Sent(), "\a\a\a");
}

// Idle at a prompt the reader sleeps in one wait on the caller's line and
// the local keyboard, timed to the idle routine's tick: well under ten
// wake-ups a second, while the idle routine still runs every tick.
TEST(Inactivity, IdleReaderWakesRarely)
{
    ScriptedCaller caller(CallerOptions{.inactivitySeconds = 60});
    caller.Line().SetWaitDescriptor(42);
    test::WaitCountingClock clock(caller.Clock());
    SetClock(&clock);
    int idleRuns = 0;
    std::int64_t start = clock.MonotonicMs();
    SetIdleRoutine([&] {
        ++idleRuns;
        if (clock.MonotonicMs() - start >= 20'000)
            caller.Type("k");
    });
    EXPECT_EQ(Keys().GetKey(), 'k');
    std::int64_t seconds = (clock.MonotonicMs() - start) / 1000;
    EXPECT_GE(seconds, 20);
    EXPECT_LT(clock.waits, 10 * seconds);
    EXPECT_GE(idleRuns, static_cast<int>(seconds));
    EXPECT_EQ(clock.watched, (std::vector<int>{42, -1}));
    SetClock(&caller.Clock());
}

// A modem's carrier can go with nothing on the line to wake the reader: a
// line that asks to be looked at every second is, even while the idle
// routine has nothing to do for a minute; another is looked at when the
// reader wakes anyway.
TEST(Carrier, ALineThatAsksIsLookedAtEverySecond)
{
    struct Case {
        int checkMs;
        std::int64_t foundAt;
    } cases[] = {{1000, 1000}, {-1, 60'000}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Line().SetCarrierCheckMs(c.checkMs);
        SetIdleRoutine([&] { caller.HangUp(); }, [] { return std::int64_t{60'000}; });
        Terminal().inactivitySeconds = 600;
        const std::int64_t start = caller.Clock().MonotonicMs();
        EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 1) << c.checkMs;
        EXPECT_EQ(caller.Clock().MonotonicMs() - start, c.foundAt) << c.checkMs;
        SetIdleRoutine(nullptr);
    }
}

TEST(Carrier, LostWhileWaitingEndsWithCodeOne)
{
    ScriptedCaller caller;
    SetIdleRoutine([&] { caller.HangUp(); });
    EXPECT_EQ(EndCode([] { Keys().GetKey(); }), 1);
    EXPECT_NE(caller.ShownText().find("Hangup?\n"), std::string::npos);
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// A run started without a terminal and without a caller's line can never
// get a key: questions take their default at once instead of waiting for
// the inactivity time-out.
TEST(KeyInputWithoutKeyboard, QuestionsTakeTheirDefault)
{
    ResetTerminal();
    HeadlessConsole headless;
    SetConsole(&headless);
    EXPECT_TRUE(Keys().Disabled());
    EXPECT_EQ(Keys().GetKey(), 0);
    EXPECT_TRUE(AskYesNo("Continue", Enter::MeansYes));
    EXPECT_FALSE(AskYesNo("Quit", Enter::MeansNo));

    ScriptedLine line;
    SetCallerLine(&line);
    EXPECT_FALSE(Keys().Disabled());
    ResetTerminal();
}

// A wait for something other than a key (another node's turn lock) ends
// as a wait for a key would: the time-out at the limit and its 30 seconds
// of grace counted from the wait's start, 60 + 30 = 90 s exactly, and a
// dropped line as a hang-up; until then it goes on.
TEST(WaitIsOver, TheTimeOutAndAHangUpEndAWaitThatIsNoKeyWait)
{
    {
        ScriptedCaller caller(CallerOptions{.inactivitySeconds = 60});
        EXPECT_EQ(EndCode([] { EndVisitIfWaitIsOver(89'999); }), -1);
        EXPECT_EQ(EndCode([] { EndVisitIfWaitIsOver(90'000); }), 2);
        EXPECT_NE(caller.ShownText().find("TIMEOUT:  COM1: no input for 90 seconds"), std::string::npos)
            << caller.ShownText();
    }
    ScriptedCaller caller(CallerOptions{.inactivitySeconds = 60});
    caller.HangUp();
    EXPECT_EQ(EndCode([] { EndVisitIfWaitIsOver(0); }), 1);
    EXPECT_NE(caller.ShownText().find("Hangup?\n"), std::string::npos);
}

} // namespace
} // namespace qel
