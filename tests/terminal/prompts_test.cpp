#include "terminal/prompts.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

#include "colored_text.h"
#include "config/resource.h"
#include "platform/clock.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ScriptedCaller;

// max is passed to the call, while the stored maximum and default are set on Keys() beforehand,
// with -1 for none. shown is what remains on the line after editing.
struct NumberCase {
    const char* keys;
    std::int64_t max;
    std::int64_t storedMax;
    std::int64_t storedDefault;
    std::int64_t result;
    const char* shown;
};

TEST(ReadNumber, DigitsMaximumsAndShortcuts)
{
    const NumberCase cases[] = {
        {"600\r", 2147483647, 500, -1, 60, "60"},
        {"5K\r", 2147483647, 500, -1, 500, "500"},
        {">\r", 2147483647, 500, -1, 500, "500"},
        {"12>\r", 300, 500, -1, 300, "300"},
        {"\r", 2147483647, -1, 0, 0, "0"},
        {"\r", 2147483647, -1, -1, -1, ""},
        {"07\r", 2147483647, -1, -1, 7, "7"},
        {"2K\r", 2147483647, -1, -1, 2000, "2000"},
        {"1m\r", 2147483647, -1, -1, 1000000, "1000000"},
        {"K5\r", 2147483647, -1, -1, 5, "5"},
        {"12\b3\r", 2147483647, -1, -1, 13, "13"},
        {"9\b\r", 2147483647, -1, 4, 4, "4"},
        {"3x4\r", 2147483647, -1, -1, 34, "34"},
        {"999\r", 255, -1, -1, 99, "99"},
        {"4294967296\r", 2147483647, -1, -1, 429496729, "429496729"},
        {">\r", 2147483647, -1, -1, -1, ""},
        // Backspace takes the last digit off: 1234 is 123, 10 is 1; after a
        // lone 9 went the next digit starts afresh; with nothing shown it
        // does nothing.
        {"1234\b\r", 2147483647, -1, -1, 123, "123"},
        {"10\b\r", 2147483647, -1, -1, 1, "1"},
        {"9\b5\r", 2147483647, -1, -1, 5, "5"},
        {"\b5\r", 2147483647, -1, -1, 5, "5"},
        // A stored maximum of 0 counts; ">" then takes it.
        {">\r", 2147483647, 0, -1, 0, "0"},
        {"5\r", 2147483647, 0, -1, -1, ""},
        // A first digit equal to the maximum is taken, one digit more than
        // the maximum is refused (50 then 1 against 500 is 501).
        {"5\r", 5, -1, -1, 5, "5"},
        {"501\r", 500, -1, -1, 50, "50"},
        // A digit that replaces a lone 0 must itself be within the maximum.
        {"07\r", 5, -1, -1, -1, ""},
    };
    for (const NumberCase& c : cases) {
        ScriptedCaller caller;
        caller.Type(c.keys);
        Keys().SetMaxNumber(c.storedMax);
        Keys().SetDefaultNumber(c.storedDefault);
        EXPECT_EQ(Keys().ReadNumber(c.max), c.result) << c.keys;
        EXPECT_EQ(caller.Screen(), std::string(c.shown) + "\n") << c.keys;
        EXPECT_EQ(Keys().MaxNumber(), -1);
        EXPECT_EQ(Keys().DefaultNumber(), -1);
    }
}

// A fresh key reader has no default, no maximum and no line length; ">"
// erases exactly the digits shown before it.
TEST(ReadNumber, FreshReaderAndMaximumOverTypedDigits)
{
    {
        ScriptedCaller caller;
        caller.Type("\r");
        EXPECT_EQ(Keys().ReadNumber(2147483647), -1);
        EXPECT_EQ(caller.Screen(), "\n");
        caller.Type(std::string(200, 'z') + "\r");
        EXPECT_EQ(Keys().ReadLine().size(), 127u);
    }
    ScriptedCaller caller;
    Caller() << "Amount? ";
    caller.Type("12>\r");
    Keys().SetMaxNumber(500);
    EXPECT_EQ(Keys().ReadNumber(2147483647), 500);
    EXPECT_EQ(caller.Screen(), "Amount? 500\n");
}

// A number read without a maximum of its own is a 32-bit one: 2147483647
// is taken, one more is refused at its last digit.
TEST(ReadNumber, LargestThirtyTwoBitNumber)
{
    ScriptedCaller caller;
    caller.Type("2147483647\r");
    EXPECT_EQ(ReadNumber(), 2147483647);
    caller.Type("2147483648\r");
    EXPECT_EQ(ReadNumber(), 214748364);
}

TEST(ReadNumber, TypedInInputColourThenColourRestored)
{
    ScriptedCaller caller;
    Caller() << ColorPair(3);
    caller.Type("4\r");
    EXPECT_EQ(ReadNumber(), 4);
    Caller() << "x";
    EXPECT_EQ(Caller().CurrentColor(), ColorPair(3, 0));
    // The typed digit is brighter than the text around it, so only 1 is added to colour 3.
    EXPECT_NE(caller.Sent().find("\x1b[1m4"), std::string::npos) << caller.Sent();
}

TEST(ReadLine, MaximumLengthTabsAndEditing)
{
    ScriptedCaller caller;
    Keys().SetMaxLineLength(10);
    caller.Type("abcdefghijK\bX\ty\x01\r");
    String line = Keys().ReadLine();
    EXPECT_EQ(line, "abcdefghiX");
    EXPECT_EQ(caller.Screen(), "abcdefghiX\n");

    Keys().SetMaxLineLength(0);
    caller.Type(std::string(200, 'z') + "\n");
    EXPECT_EQ(Keys().ReadLine().size(), 127u);

    Keys().SetMaxLineLength(1);
    caller.Type("ab\r");
    EXPECT_EQ(Keys().ReadLine(), "a");

    // Only the bytes 32 to 254 go into the line (a caller's DEL is a
    // backspace).
    Keys().SetMaxLineLength(0);
    caller.Type("a\x1f b~c\x7f\xfe\xff\x80\r");
    EXPECT_EQ(Keys().ReadLine(), "a b~\xfe\x80");
}

TEST(AskYesNo, ChoicesAndEnterByKind)
{
    struct Case {
        Enter enter;
        const char* keys;
        bool result;
        const char* screen;
    };
    // The capital letter shows what Enter will answer. Where Enter is no answer, it and q are
    // passed over until 1, which means yes as 0 means no.
    const Case cases[] = {
        {Enter::MeansYes, "\r", true, "Continue?  [Y/n]  Yes\n"},
        {Enter::MeansNo, "\r", false, "Continue?  [y/N]  No\n"},
        {Enter::NotAnAnswer, "\rq1", true, "Continue?  [y/n]  Yes\n"},
        {Enter::MeansYes, "n", false, "Continue?  [Y/n]  No\n"},
        {Enter::MeansNo, "0", false, "Continue?  [y/N]  No\n"},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(c.keys);
        // A width left over from earlier output must neither pad the question nor remain set after
        // it.
        Caller().Width(20);
        EXPECT_EQ(AskYesNo("Continue", c.enter), c.result) << c.keys;
        EXPECT_EQ(caller.Screen(), c.screen);
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_EQ(Caller().FieldWidth(), 0);
    }
}

TEST(AskYesNo, BracketAndBoldColours)
{
    ScriptedCaller caller;
    caller.Type("y");
    AskYesNo("Go", Enter::MeansNo);
    // Brackets and letters are all bright, so the 1 is sent once and only the colour number
    // changes until the reset.
    const std::string expected = "Go?  \x1b[1;34m[\x1b[36my/N\x1b[34m]\x1b[0m  ";
    EXPECT_EQ(caller.Sent().substr(0, expected.size()), expected);
}

TEST(AskYesNo, InternationalAnswersWithDigits)
{
    ResetResources();
    SetCommandLine({"-Output.InternationalAsk"});
    ScriptedCaller caller;
    caller.Type("\r");
    EXPECT_TRUE(AskYesNo("Go", Enter::MeansYes));
    EXPECT_EQ(caller.Screen(), "Go?  [1/0]  1\n");
    // The other choice is dimmed: the bold colour's low three bits.
    EXPECT_TRUE(test::ColoredText(caller.Sent()).starts_with("{7}Go?  {9}[{11}1{3}/0{9}]"))
        << test::ColoredText(caller.Sent());
    ResetResources();
}

TEST(AskYesNo, LogDoesNotRecordTheAnswer)
{
    ScriptedCaller caller;
    class Log final : public OutputStream {
    public:
        void PutDevice(char c) override { bytes += c; }
        std::string bytes;
    } log;
    // Without colours the log holds plain text. The question is captured, but capture is paused
    // while the answer is echoed and must be on again afterwards.
    log.SetNoColor(true);
    Caller().SetCapture(&log);
    caller.Type("y");
    AskYesNo("Go", Enter::MeansNo);
    EXPECT_EQ(log.bytes, "Go?  [y/N]  ");
    EXPECT_FALSE(Caller().CapturePaused());
}

TEST(Pause, PromptWaitsThenErasesItself)
{
    ScriptedCaller caller(CallerOptions{.ibm = false});
    // The key is typed only once the prompt has been sent, because a key already waiting would
    // make Pause return without showing anything.
    SetIdleRoutine([&] {
        if (caller.KeysLeft() == 0 && caller.Sent().find("Paused") != std::string::npos)
            caller.Type("x");
    });
    Caller() << "Text";
    Pause();
    EXPECT_EQ(caller.Screen(), "Text");
    EXPECT_NE(caller.SentText().find("----Paused----  "), std::string::npos) << caller.SentText();
    EXPECT_FALSE(Caller().Raw());
}

TEST(Pause, IbmPromptColours)
{
    ScriptedCaller caller;
    Terminal().statusBackground = 2;
    caller.Type("x");
    Terminal().lineCounter = 9;
    SetIdleRoutine(nullptr);
    // A key typed ahead is taken at once and nothing is shown.
    Pause();
    EXPECT_EQ(caller.Sent(), "");
    // The line counter starts again even when no prompt was shown.
    EXPECT_EQ(Terminal().lineCounter, 0);
    SetIdleRoutine([&] {
        if (caller.KeysLeft() == 0 && caller.Sent().find("PAUSED") != std::string::npos)
            caller.Type("x");
    });
    Pause();
    // Status background 2 is green, which gives 32 for the blocks and 42 behind the word. The
    // backspaces at the end begin the erasing.
    const std::string expected =
        "\x1b[32m\xB0\xB1\xB2\xDB\x1b[1;37;42mPAUSED\x1b[0;32m\xDB\xB2\xB1\xB0\x1b[1;35m  \x1b[0m\b \b";
    EXPECT_EQ(caller.Sent().substr(0, expected.size()), expected);
}

// With the output gathered, an animated prompt is still seen frame by
// frame: each frame reaches the caller before the program sleeps for it.
TEST(SpecialEffects, EachFrameGoesOutBeforeItsSleep)
{
    class FrameClock final : public Clock {
    public:
        FrameClock(ManualClock& time, const ScriptedLine& line) : time_(time), line_(line) {}
        std::int64_t UtcSeconds() override { return time_.UtcSeconds(); }
        std::int64_t LocalSeconds() override { return time_.LocalSeconds(); }
        int Hundredths() override { return time_.Hundredths(); }
        std::int64_t MonotonicMs() override { return time_.MonotonicMs(); }
        void SleepMs(int ms) override
        {
            shown += line_.Sent().empty() ? '?' : line_.Sent().back();
            time_.SleepMs(ms);
        }
        std::string shown;

    private:
        ManualClock& time_;
        const ScriptedLine& line_;
    };
    ScriptedCaller caller;
    FrameClock clock(caller.Clock(), caller.Line());
    SetClock(&clock);
    SetCallerOutputGathered(true);
    Terminal().specialEffects = true;
    int frames = 0;
    SetIdleRoutine([&] {
        if (++frames == 6)
            caller.Type("y");
    });
    EXPECT_TRUE(AskYesNo("Go", Enter::MeansNo));
    // The key came in the second round, which plays to its end.
    EXPECT_EQ(clock.shown, "<v>^<v>^");
    SetIdleRoutine(nullptr);
    SetClock(&caller.Clock());
}

// Records each frame of an animation as it sleeps: its last byte, the
// colour it was written in and how long it stays.
class AnimationClock final : public Clock {
public:
    AnimationClock(ManualClock& time, const ScriptedLine& line) : time_(time), line_(line) {}
    std::int64_t UtcSeconds() override { return time_.UtcSeconds(); }
    std::int64_t LocalSeconds() override { return time_.LocalSeconds(); }
    int Hundredths() override { return time_.Hundredths(); }
    std::int64_t MonotonicMs() override { return time_.MonotonicMs(); }
    void SleepMs(int ms) override
    {
        if (frames.size() < 8)
            frames.push_back(std::string(1, line_.Sent().back()) + std::to_string(Caller().CurrentColor().foreground) +
                             ":" + std::to_string(ms));
        ++count;
        time_.SleepMs(ms);
    }
    // The key reader's waits are no frames.
    void WaitForInput(std::span<const int>, int timeoutMs) override { time_.Advance(timeoutMs); }
    std::vector<std::string> frames;  // the first eight
    int count = 0;

private:
    ManualClock& time_;
    const ScriptedLine& line_;
};

// With no key coming the animations play to their end: 20000 frames of the
// yes/no question, 100 rounds of the pause prompt; each frame in its colour
// and for its time. The key is typed once the reader waits for it.
TEST(SpecialEffects, FramesColoursTimesAndRounds)
{
    struct Case {
        const char* what;
        bool ibm;
        bool pause;
        std::vector<std::string> frames;
        int count;
    };
    const Case cases[] = {
        {"yes/no", true, false, {"<11:50", "v14:50", ">10:50", "^9:50", "<11:50", "v14:50", ">10:50", "^9:50"}, 20'000},
        {"pause, IBM set", true, true, {"/11:50", "X1:50", "\\14:50", "X4:50", "/11:50", "X1:50", "\\14:50", "X4:50"}, 400},
        {"pause, plain", false, true, {".14:36", "o12:50", "O4:50", ".14:36", "o12:50", "O4:50", ".14:36", "o12:50"}, 300},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller(CallerOptions{.ibm = c.ibm});
        AnimationClock clock(caller.Clock(), caller.Line());
        SetClock(&clock);
        Terminal().specialEffects = true;
        Terminal().inactivitySeconds = 100'000;
        SetIdleRoutine([&] {
            if (caller.KeysLeft() == 0 && (c.pause || caller.Sent().ends_with("\x1b[D")))
                caller.Type("y");
        });
        if (c.pause) {
            // The pause reads its key in raw mode, with no cursor: the key
            // comes at the first look after the animation.
            SetIdleRoutine(nullptr);
            Terminal().specialEffects = true;
            SetKeyWaitHooks([&] { caller.Type("y"); }, nullptr);
            Pause();
            SetKeyWaitHooks(nullptr, nullptr);
        } else {
            EXPECT_TRUE(AskYesNo("Go", Enter::MeansNo)) << c.what;
        }
        EXPECT_EQ(clock.frames, c.frames) << c.what;
        EXPECT_EQ(clock.count, c.count) << c.what;
        SetIdleRoutine(nullptr);
        SetClock(&caller.Clock());
    }
}

// The plain pause prompt: two line characters in b, two in b + 8, "Paused"
// in 15, two in b + 8, two in b, two spaces in 13; while it waits the
// caller stream is in 15.
TEST(Pause, PlainPromptColoursAndWhiteWhileWaiting)
{
    ScriptedCaller caller(CallerOptions{.ibm = false});
    Terminal().statusBackground = 2;
    ColorPair waiting(-9, -9);
    SetIdleRoutine([&] {
        if (caller.KeysLeft() == 0 && caller.Sent().find("Paused") != std::string::npos) {
            waiting = Caller().WantedColor();
            caller.Type("x");
        }
    });
    Pause();
    EXPECT_TRUE(test::ColoredText(caller.Sent()).starts_with("{2}--{10}--{15}Paused{10}--{2}--{13}  "))
        << test::ColoredText(caller.Sent());
    EXPECT_EQ(waiting, ColorPair(15, 0));
    SetIdleRoutine(nullptr);
}

// A zero key while input still comes (an unassigned local extended key) is
// no answer; the question waits for one.
TEST(AskYesNo, ZeroKeyIsNoAnswer)
{
    ScriptedCaller caller;
    caller.PressLocal(72 * 256);
    SetIdleRoutine([&] {
        if (!caller.Console().KeyWaiting() && caller.KeysLeft() == 0)
            caller.Type("n");
    });
    EXPECT_FALSE(AskYesNo("Go", Enter::MeansYes));
    SetIdleRoutine(nullptr);
}

// With no input to come the first letter is the answer, or none (0) for a
// set without a default; a zero key while input still comes is passed over.
TEST(ChooseKey, WithoutInputTheDefault)
{
    {
        ScriptedCaller caller(CallerOptions{.remote = false});
        SetConsole(nullptr);
        EXPECT_EQ(ChooseKey("QAB"), 'Q');
        EXPECT_EQ(ChooseKey(std::string_view("\0AB", 3)), 0);
    }
    ScriptedCaller caller;
    caller.PressLocal(72 * 256);
    SetIdleRoutine([&] {
        if (!caller.Console().KeyWaiting() && caller.KeysLeft() == 0)
            caller.Type("b");
    });
    EXPECT_EQ(ChooseKey("QAB"), 'B');
    SetIdleRoutine(nullptr);
}

TEST(ChooseKey, EnterGivesTheFirstLetter)
{
    ScriptedCaller caller;
    // The x is not among the choices and is skipped.
    caller.Type("x\r");
    EXPECT_EQ(ChooseKey("QAB"), 'Q');
    caller.Type("b");
    EXPECT_EQ(ChooseKey("QAB"), 'B');
    // With false, case matters: b is passed over and B is taken.
    caller.Type("b" "B");
    EXPECT_EQ(ChooseKey("QAB", false), 'B');
    caller.Type("\r" "a");
    // A zero byte as the first choice leaves Enter without an answer. The length is given because
    // the text would otherwise end at that byte.
    EXPECT_EQ(ChooseKey(std::string_view("\0AB", 3)), 'A');
    EXPECT_EQ(caller.Screen(), "");
}

struct DateCase {
    const char* keys;
    int year, month, day;  // 0: no date, entry goes on
};

TEST(ReadDate, MaskYearsAndInvalidDates)
{
    const DateCase cases[] = {
        {"12/31/99\r", 1999, 12, 31},
        {"010105\r", 2005, 1, 1},
        {"1/2/1995\r", 1995, 1, 2},
        {"02301995\r" "03011995\r", 1995, 3, 1},
        {"123\b\b\b0704\r" "1990\r", 1990, 7, 4},
        // 91 is 1991, 90 is 2090, which a date value cannot hold (it ends
        // in 2038): refused; 37 is 2037.
        {"010191\r", 1991, 1, 1},
        {"010190\r" "010137\r", 2037, 1, 1},
        // Dates a date value cannot hold do not come back as made: refused.
        {"01199999\r" "010105\r", 2005, 1, 1},
        {"12121901\r" "010105\r", 2005, 1, 1},
        // A ninth digit is passed over.
        {"123119995\r", 1999, 12, 31},
    };
    for (const DateCase& c : cases) {
        ScriptedCaller caller;
        caller.Type(c.keys);
        DateTime date = ReadDate();
        EXPECT_EQ(date, MakeDate(c.year, c.month, c.day)) << c.keys;
        EXPECT_EQ(caller.KeysLeft(), 0u) << c.keys;
    }
}

// The picture after each digit (the cursor stands on the next place): the
// mask, the month, "/dd" after it, the day, "/yyyy" after it, the year.
TEST(ReadDate, PictureAfterEachDigit)
{
    ScriptedCaller caller;
    const std::string keys = "12311999";
    std::vector<std::string> seen;
    SetIdleRoutine([&] {
        if (caller.KeysLeft() == 0 && seen.size() <= keys.size()) {
            seen.push_back(caller.Screen());
            caller.Type(seen.size() <= keys.size() ? keys.substr(seen.size() - 1, 1) : std::string("\r"));
        }
    });
    EXPECT_EQ(ReadDate(), MakeDate(1999, 12, 31));
    SetIdleRoutine(nullptr);
    const std::vector<std::string> expected = {
        "\xDB" "m/dd/yyyy", "1\xDB", "12/\xDB" "d", "12/3\xDB", "12/31/\xDB" "yyy",
        "12/31/1\xDB", "12/31/19\xDB", "12/31/199\xDB", "12/31/1999\xDB",
    };
    EXPECT_EQ(seen, expected);
}

TEST(ReadDate, ScreenShowsHints)
{
    ScriptedCaller caller;
    std::string seen;
    SetIdleRoutine([&] {
        if (caller.KeysLeft() == 0 && seen.empty()) {
            seen = caller.Screen();
            // The zero byte is added as a string of its own because a literal would end there.
            caller.Type(std::string("3\b\b", 3) + std::string(1, '\0'));
        }
    });
    caller.Type("1");
    caller.Type("2");
    // The zero byte ends the entry without a date.
    EXPECT_EQ(ReadDate(), 0);
    // While waiting for the day, the day's hint (under the cursor) follows
    // the month; taking
    // back digits brings the hints back.
    EXPECT_EQ(seen, "12/\xDB" "d");
    // The backspaces took back the 3 and then the 2, so the 1 is left, and the hints are gone once
    // the entry ends.
    EXPECT_EQ(caller.Screen(), "1\n");
}

} // namespace
} // namespace qel
