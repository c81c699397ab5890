#include "terminal/output_stream.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// A stream whose device is a string.
class StringStream final : public OutputStream {
public:
    explicit StringStream(int wrap = 0) : OutputStream(wrap) {}
    void PutDevice(char c) override { bytes += c; }
    std::string bytes;
};

// Sets the thousands separator for one scope. The old value is read in the initializer list,
// before the body overwrites it, so it comes back even when the test sets other separators in
// between.
class SeparatorGuard {
public:
    explicit SeparatorGuard(char c) : was_(ThousandsSeparator()) { SetThousandsSeparator(c); }
    ~SeparatorGuard() { SetThousandsSeparator(was_); }

private:
    char was_;
};

TEST(NumberOutput, SeparatorsLeaveFourDigitsAlone)
{
    SeparatorGuard comma(',');
    // Grouping starts at five digits, so 9999 stays whole and 10000 becomes 10,000. The minus sign
    // is not counted as a digit, so -1234 stays whole too.
    const std::pair<std::int64_t, const char*> cases[] = {
        {999, "999"},     {1000, "1000"},       {9999, "9999"},           {10000, "10,000"},
        {-1234, "-1234"}, {-12345, "-12,345"},  {1234567, "1,234,567"},   {0, "0"},
        {-999999, "-999,999"},
    };
    for (auto [value, text] : cases) {
        StringStream out;
        out << value;
        EXPECT_EQ(out.bytes, text) << value;
    }
    // A zero character switches grouping off.
    SetThousandsSeparator('\0');
    StringStream off;
    off << 1234567;
    EXPECT_EQ(off.bytes, "1234567");
    SetThousandsSeparator('.');
    StringStream period;
    period << 12345;
    EXPECT_EQ(period.bytes, "12.345");
}

TEST(FieldWidth, PadsStringsAndNumbers)
{
    SeparatorGuard comma(',');
    struct Case {
        int width;
        const char* text;
        const char* expected;
    };
    const Case strings[] = {{5, "ab", "ab   "}, {-5, "ab", "   ab"}, {1, "ab", "ab"}, {0, "ab", "ab"},
                             // One space short of the width; an empty text in a width of 1.
                             {5, "abcd", "abcd "}, {-5, "abcd", " abcd"}, {1, "", " "}, {-1, "", " "}};
    for (const Case& c : strings) {
        StringStream out;
        out.Width(c.width) << c.text;
        EXPECT_EQ(out.bytes, c.expected) << c.width;
    }
    // A stream starts with no width: an empty text writes nothing.
    StringStream fresh;
    fresh << "" << "x";
    EXPECT_EQ(fresh.bytes, "x");
    StringStream numbers;
    numbers.Width(8) << 12345;
    numbers.RightWidth(8) << 7;
    EXPECT_EQ(numbers.bytes, "  12,345       7");
    // Only the low byte of the width counts for numbers: 0x105 is 5.
    StringStream lowByte;
    lowByte.Width(0x105) << 1;
    EXPECT_EQ(lowByte.bytes, "    1");
}

TEST(FieldWidth, MissingTextIsNamed)
{
    StringStream out;
    out << static_cast<const char*>(nullptr);
    EXPECT_EQ(out.bytes, "(NULL POINTER!!!)");
}

TEST(ColorSequence, OnlyWhatChanges)
{
    struct Case {
        ColorPair from, to;
        const char* expected;
    };
    const Case cases[] = {
        {ColorPair(15, 0), ColorPair(7, 0), "\x1b[0m"},
        {ColorPair(2, 0), ColorPair(10, 0), "\x1b[1m"},
        {ColorPair(10, 1), ColorPair(4, 1), "\x1b[0;31;44m"},
        {ColorPair(7, 0), ColorPair(14, 1), "\x1b[1;33;44m"},
        {ColorPair(3, 4), ColorPair(3, 4), ""},
        {ColorPair(12, 0), ColorPair(9, 0), "\x1b[34m"},
        // Dark grey (8) is bright: to 3 it resets, to 12 it only changes
        // hue; from bright 12 to 8 no reset either; to 7 on blue it resets.
        {ColorPair(8, 0), ColorPair(3, 0), "\x1b[0;36m"},
        {ColorPair(8, 0), ColorPair(12, 0), "\x1b[31m"},
        {ColorPair(12, 0), ColorPair(8, 0), "\x1b[30m"},
        {ColorPair(15, 0), ColorPair(7, 1), "\x1b[0;44m"},
    };
    for (const Case& c : cases) {
        ColorPair current = c.from;
        EXPECT_EQ(AnsiColorSequence(current, c.to), c.expected);
        if (*c.expected) {
            EXPECT_EQ(current, c.to);
        }
    }
}

TEST(ColorSequence, SentBeforeTextAndKeptBackground)
{
    StringStream out;
    // ColorPair(12) names no background, so the 1 set earlier stays. The text is bright already,
    // so only 31 is sent, and repeating the same colour sends nothing.
    out << ColorPair(14, 1) << "a" << ColorPair(12) << "b" << ColorPair(12) << "c";
    EXPECT_EQ(out.bytes, "\x1b[1;33;44ma\x1b[31mbc");
    EXPECT_EQ(out.CurrentColor(), ColorPair(12, 1));

    StringStream plain;
    plain.SetNoColor(true);
    plain << ColorPair(14, 1) << "a" << NormalColor << "b";
    EXPECT_EQ(plain.bytes, "ab");
}

TEST(LineEnds, CarriageReturnsDroppedLineFeedsDoubled)
{
    StringStream out;
    out << "one\r\ntwo\n";
    EXPECT_EQ(out.bytes, "one\r\ntwo\r\n");
    StringStream raw;
    raw.SetRaw(true);
    raw << "a\rb\n";
    EXPECT_EQ(raw.bytes, "ab\r\n");
}

TEST(Wrapping, LongWordBreaksAtTheEdge)
{
    StringStream out(79);
    // With no space to break at, the word is cut after 79 characters, and the current line then
    // holds just the 11 that follow.
    out << std::string(90, 'x');
    EXPECT_EQ(out.bytes, std::string(79, 'x') + "\r\n" + std::string(11, 'x'));
    EXPECT_EQ(out.CurrentLine().size(), 11u);
}

// Control bytes (below 32, and 127) take no place in the line; every other
// byte does: 76 letters, two tildes and "b" fill the 79 columns.
TEST(Wrapping, ControlBytesTakeNoColumn)
{
    StringStream out(79);
    out << std::string(76, 'a') + "~~\x7f\x1f" + "bc";
    EXPECT_EQ(out.bytes, std::string(76, 'a') + "~~\x7f\x1f" + "b\r\nc");
}

TEST(Wrapping, WordAfterLateSpaceMovesWhole)
{
    StringStream out(79);
    std::string text = std::string(65, 'a') + " " + std::string(20, 'b');
    out << text;
    // The space is at column 65: the 13 b's on the full line are rubbed out
    // and sent again on the next line, followed by the rest of the word.
    std::string rubOut;
    for (int i = 0; i < 13; ++i)
        rubOut += "\b \b";
    EXPECT_EQ(out.bytes, std::string(65, 'a') + " " + std::string(13, 'b') + rubOut + "\r\n" +
                             std::string(20, 'b'));
    EXPECT_EQ(out.CurrentLine().size(), 20u);
}

TEST(Wrapping, SpaceBeforeLastQuarterDoesNotMoveTheWord)
{
    StringStream out(79);
    // The space at column 59 comes too early for the word to move, so 19 b's fill the line and the
    // other 11 follow without any backspace.
    out << std::string(59, 'a') + " " + std::string(30, 'b');
    EXPECT_EQ(out.bytes.find('\b'), std::string::npos);
    EXPECT_EQ(out.bytes, std::string(59, 'a') + " " + std::string(19, 'b') + "\r\n" + std::string(11, 'b'));
}

TEST(Wrapping, MovedWordKeepsItsColoursAndBlackBackgroundForTheLineEnd)
{
    StringStream out(10);
    // Eight a's, a space and the b make ten characters, so the wrap comes as soon as the line is
    // full, not with the next character.
    out << ColorPair(7, 1) << "aaaaaaaa " << ColorPair(14) << "b";
    // Line of 10: the b moves; the background goes black for the line end
    // and the word is sent again in its own colour.
    EXPECT_EQ(out.bytes, "\x1b[44maaaaaaaa \x1b[1;33mb\x1b[40m\b \b\r\n\x1b[44mb");
    EXPECT_EQ(out.CurrentColor(), ColorPair(14, 1));
}

TEST(Wrapping, BackspaceTakesBackACharacter)
{
    StringStream out(10);
    out << "abcdefghi\b\bXY";
    // Nine characters, two taken back, two more: the line holds nine, no wrap.
    EXPECT_EQ(out.bytes.find("\r\n"), std::string::npos);
    EXPECT_EQ(out.CurrentLine().size(), 9u);
}

TEST(Translation, AppliedOnceToStringsNeverToNumbers)
{
    int calls = 0;
    SetTranslationHook([&](std::string_view text) {
        ++calls;
        std::string s(text);
        if (s == "Credits")
            return std::string("Gold Credits");
        return s;
    });
    StringStream out;
    // The hook sees one string: the number and the untranslated text pass it by, so the count
    // stays at 1.
    out << "Credits" << 1234;
    out.PutUntranslated("Credits");
    // The hook refers to the local counter, so it must be gone before this function returns.
    SetTranslationHook(nullptr);
    EXPECT_EQ(out.bytes, "Gold Credits1234Credits");
    EXPECT_EQ(calls, 1);
}

TEST(Rule, LineCharactersThenNormalColour)
{
    StringStream out;
    out.Rule(3, ColorPair(8));
    EXPECT_EQ(out.bytes, "\x1b[1;30m\xC4\xC4\xC4\x1b[0m\r\n");
    StringStream one;
    one.Rule(1, ColorPair(8));
    EXPECT_EQ(one.bytes, "\x1b[1;30m\xC4\x1b[0m\r\n");
}

TEST(SavedLine, RewrittenInItsColours)
{
    StringStream out(79);
    out << ColorPair(14) << "ab" << ColorPair(3) << "c";
    // Copied before the newline, which ends the current line.
    SavedLine line = out.CurrentLine();
    out << ColorPair(12) << "\n";
    out.bytes.clear();
    out.RewriteLine(line);
    out << "d";
    // The stream is in bright red (12) when the rewrite starts, so yellow (14) needs only 33.
    // Colour 3 is dim and needs the reset, and the stream is back in 12, with 1;31, before the d.
    EXPECT_EQ(out.bytes, "\x1b[33mab\x1b[0;36mc\x1b[1;31md");
}

} // namespace
} // namespace qel
