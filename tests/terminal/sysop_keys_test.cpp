#include "terminal/sysop_keys.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <gtest/gtest.h>

#include "colored_text.h"
#include "end_code.h"
#include "platform/clock.h"
#include "platform/screen_model.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"
#include "terminal/status_bars.h"
#include "terminal/test_caller.h"
#include "terminal/time_limit.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ProgramEnded;
using test::ScriptedCaller;

// Puts the scan code above the low byte, which stays zero, so a special key cannot equal a plain
// character: scan code 1 becomes 256.
constexpr int Extended(int scanCode) { return scanCode * 256; }

// A remote visit with the sysop's keys installed and a local screen.
class SysopKeys : public ::testing::Test {
protected:
    // The console gets its screen before the local display starts, and the keys are installed
    // last.
    void SetUp() override
    {
        caller_.Console().UseScreen();
        StartLocalScreen();
        InstallSysopKeys();
    }
    // Presses the local keys, then a plain local key that ends the read.
    void Press(std::initializer_list<int> keys)
    {
        for (int key : keys)
            caller_.PressLocal(key);
        caller_.PressLocal('x');
        // A failed ASSERT leaves only this helper, not the calling test, so clean-up that follows
        // a Press() still runs.
        ASSERT_EQ(Keys().GetKey(), 'x');
    }
    ScreenModel& Screen() { return *caller_.Console().Screen(); }
    // The caller types once the sysop's keys were all read (the greeting
    // and the wait run the idle routine): keys from the line are read
    // before local ones.
    void TypeInChat(std::string keys)
    {
        // `typed` lives in the closure and keeps its value between calls, so the text is sent once
        // however often the routine runs.
        SetIdleRoutine([this, keys, typed = false]() mutable {
            if (!typed && !caller_.Console().KeyWaiting()) {
                caller_.Type(keys);
                typed = true;
            }
        });
    }

    ScriptedCaller caller_;
};

// Installing the keys says nothing; a table that cannot take them all is
// told of on the local screen, and the keys that went in still work.
TEST_F(SysopKeys, FullTableIsToldAndTheKeysThatFitWork)
{
    EXPECT_EQ(caller_.ShownText().find("Warning:"), std::string::npos);
    ClearHotKeys();
    for (int code = 1; code <= KeyInput::kHotKeyCapacity - 1; ++code)
        ASSERT_TRUE(AddHotKey(1000 + code, [] {}, HotKeyKind::Status));
    InstallSysopKeys();
    EXPECT_NE(caller_.ShownText().find("Warning:  out of memory.  Could not install function keys as hotkeys.\n"),
              std::string::npos);
    Press({Extended(SysopKey::F1)});
    EXPECT_EQ(CurrentPanelMode(), PanelMode::Help);
}

// The clock is drawn again after 61 seconds only when the time is in
// another ten-second slot: a clock set back so that it shows only 9 seconds
// on from a slot's start waits; one that shows 10 seconds on does not.
TEST_F(SysopKeys, ClockWaitsForAnotherTenSecondSlot)
{
    class SetBackClock final : public Clock {
    public:
        explicit SetBackClock(ManualClock& time) : time_(time) {}
        std::int64_t UtcSeconds() override { return LocalSeconds(); }
        std::int64_t LocalSeconds() override { return time_.LocalSeconds() + offset; }
        int Hundredths() override { return time_.Hundredths(); }
        std::int64_t MonotonicMs() override { return time_.MonotonicMs(); }
        void SleepMs(int ms) override { time_.SleepMs(ms); }
        std::int64_t offset = 0;

    private:
        ManualClock& time_;
    };
    struct Case {
        int secondsOn;
        bool redrawn;
    } cases[] = {{9, false}, {10, true}};
    for (const Case& c : cases) {
        ResetSysopKeys();
        SetBackClock clock(caller_.Clock());
        SetClock(&clock);
        caller_.Clock().SetLocalSeconds(774'000'000);  // a slot's start
        DrawStatusBars("Bob", "", ' ');
        RunSysopIdle();
        caller_.Clock().Advance(61'000);
        clock.offset = c.secondsOn - 61;
        Screen().WriteAt(1, 60, "x", 7);
        RunSysopIdle();
        EXPECT_EQ(Screen().RowText(1)[59] != 'x', c.redrawn) << c.secondsOn;
        SetClock(&caller_.Clock());
    }
}

// The keys by their scan codes as the keyboard sends them: F1 59, F2 60,
// Alt-S 31, F7 65, F8 66; F5 63 and Alt-H 35 go back to the board, F10 68
// and Alt-C 46 chat, Alt-J 36 and Alt-F4 107 open the shell; F3 61 switches
// the caller's typing in a chat.
TEST_F(SysopKeys, ScanCodesOfTheKeys)
{
    Press({59 * 256});
    EXPECT_EQ(CurrentPanelMode(), PanelMode::Help);
    Press({60 * 256});
    EXPECT_EQ(CurrentPanelMode(), PanelMode::Overall);
    Press({31 * 256});
    EXPECT_EQ(CurrentPanelMode(), PanelMode::TurnInformation);
    Terminal().timeLimitMinutes = 30;
    Press({65 * 256});
    EXPECT_EQ(Terminal().timeLimitMinutes, 25);
    Press({66 * 256});
    EXPECT_EQ(Terminal().timeLimitMinutes, 30);
    for (int scanCode : {63, 35}) {
        caller_.PressLocal(scanCode * 256);
        EXPECT_EQ(test::EndCode([] { Keys().GetKey(); }), 1) << scanCode;
    }
    for (int scanCode : {68, 46}) {
        caller_.TakeSent();
        caller_.PressLocal(scanCode * 256);
        caller_.PressLocal(61 * 256);
        TypeInChat("ab\x1b" "z");
        EXPECT_EQ(Keys().GetKey(), 'z') << scanCode;
        EXPECT_NE(caller_.SentText().find("Chat mode ended."), std::string::npos) << scanCode;
        EXPECT_EQ(caller_.Screen().find("ab"), std::string::npos) << scanCode;
        SetIdleRoutine(nullptr);
    }
    const char* was = std::getenv("SHELL");
    std::string saved = was ? was : "";
    setenv("SHELL", "/nonexistent/shell", 1);
    for (int scanCode : {36, 107}) {
        caller_.TakeSent();
        Press({scanCode * 256});
        EXPECT_NE(caller_.SentText().find("failed:"), std::string::npos) << scanCode;
    }
    if (was)
        setenv("SHELL", saved.c_str(), 1);
    else
        unsetenv("SHELL");
}

TEST_F(SysopKeys, TimeKeysStayWithinTheirLimits)
{
    struct Case {
        int limit;
        int key;
        int after;
    } cases[] = {
        {3, SysopKey::F7, 0},    {997, SysopKey::F8, 999}, {30, SysopKey::F7, 25},
        {30, SysopKey::F8, 35},  {-1, SysopKey::F7, -1},   {-1, SysopKey::F8, -1},
        {0, SysopKey::F7, 0},    {1440, SysopKey::F7, 1440}, {1000, SysopKey::F7, 1000},
        {1440, SysopKey::F8, 1440},
    };
    for (const Case& c : cases) {
        Terminal().timeLimitMinutes = c.limit;
        Press({Extended(c.key)});
        EXPECT_EQ(Terminal().timeLimitMinutes, c.after) << c.limit << " " << c.key;
    }
    Terminal().timeLimitMinutes = 30;
    Press({Extended(SysopKey::F8)});
    // Nothing here calls DrawStatusBars(), so the new time left reaches the bar through the key's
    // own refresh.
    EXPECT_EQ(Screen().RowText(25).substr(73, 6), "TL=35 ");
}

// A limit of 1000 minutes or more is no limit; taking five minutes off must
// not make the visit a limited one of 998 minutes.
TEST_F(SysopKeys, TimeKeysOnAVisitWithoutALimitOnlyRefresh)
{
    for (int key : {SysopKey::F7, SysopKey::F8}) {
        Terminal().timeLimitMinutes = 1003;
        DrawStatusBars("Bob", "", ' ');
        const int before = caller_.Console().Refreshes();
        Press({Extended(key)});
        EXPECT_EQ(Terminal().timeLimitMinutes, 1003) << key;
        // The time left is capped at 999 although the stored limit stays 1003, and the bar shows
        // no TL cell for it.
        EXPECT_EQ(MinutesLeft(), 999) << key;
        EXPECT_EQ(Screen().RowText(25).find("TL="), std::string::npos) << Screen().RowText(25);
        EXPECT_GT(caller_.Console().Refreshes(), before) << key;
    }
}

// With no panel open, the new time left and clock must still be drawn on
// the sysop's terminal, not wait for the next full redraw.
TEST_F(SysopKeys, TimeKeysAndClockRefreshReachTheTerminalWithoutAPanel)
{
    Terminal().timeLimitMinutes = 30;
    DrawStatusBars("Bob", "", ' ');
    ASSERT_EQ(CurrentPanelMode(), PanelMode::None);
    for (int key : {SysopKey::F7, SysopKey::F8}) {
        int before = caller_.Console().Refreshes();
        Press({Extended(key)});
        EXPECT_GT(caller_.Console().Refreshes(), before) << key;
    }
    // The first call gives the idle routine its starting time. Only the second, 61 seconds later,
    // has a clock change to draw.
    RunSysopIdle();
    caller_.Clock().Advance(61'000);
    int before = caller_.Console().Refreshes();
    RunSysopIdle();
    EXPECT_GT(caller_.Console().Refreshes(), before);
}

TEST_F(SysopKeys, PanelKeysCycle)
{
    Press({Extended(SysopKey::F1)});
    EXPECT_EQ(CurrentPanelMode(), PanelMode::Help);
    EXPECT_EQ(Screen().RowText(22).substr(0, 6), "  Help");
    // F2 steps on from Help to the first empire panel, goes through the four of them, closes the
    // panel, and then starts again.
    const PanelMode order[] = {PanelMode::Overall, PanelMode::TurnInformation, PanelMode::Planets,
                               PanelMode::Military, PanelMode::None, PanelMode::Overall};
    for (PanelMode expected : order) {
        Press({Extended(SysopKey::F2)});
        EXPECT_EQ(CurrentPanelMode(), expected);
    }
    Press({Extended(SysopKey::AltS), Extended(SysopKey::F1)});
    EXPECT_EQ(CurrentPanelMode(), PanelMode::Help);
    // F1 is a switch: pressed while Help is showing it closes the panel, and the text window gets
    // its rows back.
    Press({Extended(SysopKey::F1)});
    EXPECT_EQ(CurrentPanelMode(), PanelMode::None);
    EXPECT_EQ(Screen().WindowBottom(), 24);
}

TEST_F(SysopKeys, HelpKeyShowsNothingWithBarsOff)
{
    SetStatusBarsEnabled(false);
    Press({Extended(SysopKey::F1)});
    EXPECT_EQ(Screen().RowText(22), std::string(80, ' '));
    EXPECT_EQ(Screen().WindowBottom(), 24);
}

TEST_F(SysopKeys, ReturnToBbsDuringAPromptInterrupts)
{
    for (int scanCode : {SysopKey::F5, SysopKey::AltH}) {
        // Drops what the previous pass sent, so the INTERRUPT found below belongs to this key.
        caller_.TakeSent();
        caller_.PressLocal(Extended(scanCode));
        // Stays -1 if the read returns without ending the visit, which the check for code 1 then
        // reports.
        int code = -1;
        try {
            (void)ReadNumber(100);
        } catch (const ProgramEnded& ended) {
            code = ended.code;
        }
        EXPECT_EQ(code, 1);
        EXPECT_NE(caller_.SentText().find("INTERRUPT"), std::string::npos);
    }
}

TEST_F(SysopKeys, ChatEchoesBothSidesWithTheirColours)
{
    SetSysopNameSource([] { return std::string("Sy"); });
    Caller() << "Your choice? ";
    caller_.PressLocal(Extended(SysopKey::F10));
    // The string holds Ctrl-P followed by the digit 5, and it is split there so that the 5 is not
    // read as part of the hex escape. Escape ends the chat, and the z goes to the read that the
    // chat interrupted.
    TypeInChat("hi\r\x10" "5x\x1b" "z");
    EXPECT_EQ(Keys().GetKey(), 'z');
    // After the chat the unfinished prompt is written again, so the caller can see what is being
    // asked.
    EXPECT_EQ(caller_.Screen(), "Your choice?\nSy comes to chat with you!\nChat mode:  ESC to exit\n"
                                "CONTROL-P + a number to change colors\nhi\nx\nChat mode ended.\nYour choice?");
    // Each letter of the name is drawn in 8, 7, 14 and then 15.
    EXPECT_NE(caller_.Sent().find("S\b"), std::string::npos);
    ScreenModel& screen = Screen();
    int row = screen.WindowTop();
    // The row is searched for because it depends on how far the greeting has scrolled the window.
    // The greeting's first line is three rows above "hi".
    while (row < screen.WindowBottom() && screen.RowText(row).substr(0, 2) != "hi")
        ++row;
    ASSERT_EQ(screen.RowText(row).substr(0, 2), "hi");
    EXPECT_EQ(screen.At(row, 1).attribute, MakeAttribute(3, 0));
    // The caller's typing starts in colour 3, and the Ctrl-P sequence with 5 turned the x to 14.
    EXPECT_EQ(screen.At(row + 1, 1).attribute, MakeAttribute(14, 0));
    EXPECT_EQ(screen.At(row - 3, 1).attribute, MakeAttribute(15, 0));  // the name's last drawing
}

// The name is drawn four times over per letter (8, 7, 14, 15), the greeting
// in 7, 15 and 3; the sysop types in 7 and the caller in 3 until control-P
// and a digit pick one of 4, 7, 9, 11, 3, 14, 15, 13, 12, 10; any other key
// after control-P leaves the colour and is not shown. The end is in 15.
TEST_F(SysopKeys, ChatDrawsEachSideAndEachColourDigitInItsColour)
{
    SetSysopNameSource([] { return std::string("S"); });
    caller_.PressLocal(Extended(SysopKey::F10));
    caller_.PressLocal('s');
    TypeInChat("c\x10" "0a\x10" "1b\x10" "2c\x10" "3d\x10" "4e\x10" "5f\x10" "6g\x10" "7h\x10" "8i\x10"
               "9j\x10" "kl\x10" "/m\x10" ":n\x1b" "z");
    EXPECT_EQ(Keys().GetKey(), 'z');
    // Less the input cursor, drawn and taken away at every key.
    std::string sent = caller_.Sent();
    for (std::string_view cursor : {std::string_view("\xDB\x1b[D"), std::string_view(" \b")})
        for (std::size_t at = sent.find(cursor); at != std::string::npos; at = sent.find(cursor))
            sent.erase(at, cursor.size());
    const std::string seen = test::ColoredText(sent);
    const std::string expected = "\n{8}S{7}S{14}S{15}S{7} comes to chat with you!\n{15}Chat mode:  {3}ESC to exit\n"
                                 "CONTROL-P + a number to change colors\n"
                                 "{7}s{3}c{4}a{7}b{9}c{11}d{3}e{14}f{15}g{13}h{12}i{10}jlmn\n{15}Chat mode ended.\n";
    EXPECT_NE(seen.find(expected), std::string::npos) << seen;
}

// Only F3 switches the caller's typing; another extended key of the sysop
// (an arrow) is passed over. A backspace rubs out the character before it.
TEST_F(SysopKeys, ChatTogglesCallerTypingOnlyWithF3AndRubsOutBackspaces)
{
    caller_.PressLocal(Extended(SysopKey::AltC));
    caller_.PressLocal(Extended(72));
    TypeInChat("abc\bd\b\x1a" "z");
    EXPECT_EQ(Keys().GetKey(), 'z');
    EXPECT_NE(caller_.Screen().find("\nab\n"), std::string::npos) << caller_.Screen();
    // The backspace goes out as backspace, space, backspace, after the
    // input cursor is taken away.
    EXPECT_NE(caller_.Sent().find("c\xDB\x1b[D \b\b \b"), std::string::npos);
}

TEST_F(SysopKeys, SysopEndsChatAndNoChatStartsInsideAnother)
{
    caller_.PressLocal(Extended(SysopKey::F10));
    caller_.PressLocal('o');
    caller_.PressLocal(Extended(SysopKey::F10));
    caller_.PressLocal('k');
    caller_.PressLocal(Extended(SysopKey::F3));  // caller typing off
    caller_.PressLocal(27);
    caller_.PressLocal('q');
    EXPECT_EQ(Keys().GetKey(), 'q');
    std::string text = caller_.SentText();
    // Both searches give the same place when the greeting occurs no more than once, so the second
    // F10 opened no nested chat.
    EXPECT_EQ(text.find("comes to chat"), text.rfind("comes to chat"));
    EXPECT_NE(caller_.Screen().find("ok\nChat mode ended."), std::string::npos);
}

TEST_F(SysopKeys, CallerTypingCanBeSwitchedOff)
{
    caller_.PressLocal(Extended(SysopKey::AltC));
    caller_.PressLocal(Extended(SysopKey::F3));
    TypeInChat("ab\x1a" "z");
    EXPECT_EQ(Keys().GetKey(), 'z');
    std::string text = caller_.SentText();
    EXPECT_EQ(text.find("ab"), std::string::npos);
    // Nor on the caller's screen, where the input cursor comes between keys.
    EXPECT_EQ(caller_.Screen().find("ab"), std::string::npos) << caller_.Screen();
    EXPECT_NE(text.find("Chat mode ended."), std::string::npos);
}

TEST_F(SysopKeys, IdleRoutineRefreshesPanelClockAndMarket)
{
    int market = 0;
    SetMarketIdleHook([&] { ++market; });
    DrawStatusBars("Bob", "", ' ');
    std::string clock = Screen().RowText(1).substr(60, 18);
    RunSysopIdle();
    // Exactly 1000 ms is not enough for the market hook; one millisecond more sets it off.
    caller_.Clock().Advance(1000);
    RunSysopIdle();
    EXPECT_EQ(market, 0);
    caller_.Clock().Advance(1);
    RunSysopIdle();
    EXPECT_EQ(market, 1);
    // The total is now 60,001 ms and the bar keeps its old minute; at 61,001 ms it shows 8:01am.
    caller_.Clock().Advance(59'000);
    RunSysopIdle();
    EXPECT_EQ(Screen().RowText(1).substr(60, 18), clock);
    caller_.Clock().Advance(1'000);
    RunSysopIdle();
    EXPECT_EQ(Screen().RowText(1).substr(60, 18), "12-Jul-1994 8:01am");
    // The panel is redrawn from the empire's current figures.
    std::int64_t score = 10;
    SetPanelEmpireSource([&] {
        PanelEmpire e;
        e.score = score;
        return std::optional<PanelEmpire>(e);
    });
    SetPanelMode(PanelMode::Overall);
    // The source reads `score` by reference, so the new value is there at once, but the panel
    // still shows 10 until another second has passed.
    score = 20;
    RunSysopIdle();
    EXPECT_NE(Screen().RowText(23).find("Score:  10"), std::string::npos);
    caller_.Clock().Advance(1'000);
    RunSysopIdle();
    EXPECT_NE(Screen().RowText(23).find("Score:  20"), std::string::npos);
}

// Idle at a prompt the reader sleeps until the idle routine has work: with a
// panel open that is every 2 seconds, and with the planet market active
// every second. The panel, the clock and the market still come on time, and
// so does the inactivity warning.
TEST_F(SysopKeys, IdleWakesAtMostOnceASecondAndRedrawsOnTime)
{
    struct Case {
        bool market;
        int mostWaits;
    } cases[] = {{false, 130 / 2 + 3}, {true, 130 + 1}};
    for (const Case& c : cases) {
        ResetSysopKeys();
        test::WaitCountingClock clock(caller_.Clock());
        SetClock(&clock);
        Terminal().inactivitySeconds = 110;
        const std::int64_t start = clock.MonotonicMs();
        const auto since = [&] { return clock.MonotonicMs() - start; };
        std::vector<std::int64_t> panel;
        SetPanelEmpireSource([&] {
            panel.push_back(since());
            return std::optional<PanelEmpire>(PanelEmpire{});
        });
        std::vector<std::int64_t> marketSeconds;
        if (c.market)
            SetMarketIdleHook([&] { marketSeconds.push_back(since() / 1000); });
        DrawStatusBars("Bob", "", ' ');
        SetPanelMode(PanelMode::Overall);
        std::vector<std::int64_t> clockChanged;
        std::string clockText = Screen().RowText(1).substr(60, 18);
        std::int64_t warnedAt = -1;
        SetIdleRoutine(
            [&] {
                RunSysopIdle();
                if (Screen().RowText(1).substr(60, 18) != clockText) {
                    clockText = Screen().RowText(1).substr(60, 18);
                    clockChanged.push_back(since());
                }
                if (warnedAt < 0 && caller_.Sent().find("Warning!") != std::string::npos)
                    warnedAt = since();
                if (since() >= 130'000 && caller_.KeysLeft() == 0)
                    caller_.Type("k");
            },
            SysopIdleDueMs);
        const int waitsBefore = clock.waits;
        EXPECT_EQ(Keys().GetKey(), 'k');
        const int waits = clock.waits - waitsBefore;
        EXPECT_LE(waits, c.mostWaits) << c.market;
        for (std::int64_t at = 2'000; at <= 130'000; at += 2'000)
            EXPECT_NE(std::find(panel.begin(), panel.end(), at), panel.end()) << "panel at " << at;
        EXPECT_EQ(clockChanged, (std::vector<std::int64_t>{61'000, 122'000})) << c.market;
        EXPECT_EQ(warnedAt, 111'000) << c.market;
        if (c.market) {
            ASSERT_FALSE(marketSeconds.empty());
            for (std::int64_t second = 2; second <= 130; ++second)
                EXPECT_NE(std::find(marketSeconds.begin(), marketSeconds.end(), second), marketSeconds.end())
                    << "market at second " << second;
        }
        SetIdleRoutine(nullptr);
        SetPanelMode(PanelMode::None);
        SetPanelEmpireSource(nullptr);
        SetMarketIdleHook(nullptr);
        SetClock(&caller_.Clock());
        caller_.TakeSent();
    }
}

TEST_F(SysopKeys, ShellFailureIsReported)
{
    const char* was = std::getenv("SHELL");
    std::string saved = was ? was : "";
    setenv("SHELL", "/nonexistent/shell", 1);
    caller_.PressLocal(Extended(SysopKey::AltJ));
    Press({});
    if (was)
        setenv("SHELL", saved.c_str(), 1);
    else
        unsetenv("SHELL");
    EXPECT_NE(caller_.SentText().find("\nfailed:  no such file or directory.\n"), std::string::npos);
    // "failed:" in 14, the reason in 7.
    EXPECT_NE(test::ColoredText(caller_.Sent()).find("{14}failed:  {7}no such file or directory."), std::string::npos)
        << test::ColoredText(caller_.Sent());
}

} // namespace
} // namespace qel
