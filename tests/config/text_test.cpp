/*
 * Pins the edge behaviour of the text helpers: positions outside a string, byte classes, number
 * conversion, name comparison and line splitting. Most tests walk a table of cases and print the
 * failing input. The helpers clamp or ignore bad positions, so callers can pass them without a
 * check of their own. Some case types serve several tests, so a change to one of them reaches
 * further than a single table.
 */
#include "config/text.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Reading outside the text gives a zero byte. Writing at the length appends, so position 5 of
// "abcde" takes the "f", while position 7 of the six-byte result would leave a gap and is ignored.
TEST(StringAccess, ReadingAndWritingAtTheEdges)
{
    String s = "abcde";
    EXPECT_EQ(CharAt(s, 0), 'a');
    EXPECT_EQ(CharAt(s, 4), 'e');
    EXPECT_EQ(CharAt(s, 5), '\0');
    EXPECT_EQ(CharAt(s, -1), '\0');
    SetCharAt(s, 5, 'f');
    EXPECT_EQ(s, "abcdef");
    SetCharAt(s, 7, 'x');
    SetCharAt(s, -1, 'x');
    EXPECT_EQ(s, "abcdef");
    SetCharAt(s, 0, 'A');
    EXPECT_EQ(s, "Abcdef");
    SetCharAt(s, 1, '\0');  // a text holds no zero byte
    EXPECT_EQ(s, "Abcdef");
}

TEST(StringAccess, ClampedSubstringEraseInsertFind)
{
    // A count of -1 means up to the end, unlike 0, which takes nothing. A count that is too large
    // is cut to what is left.
    EXPECT_EQ(Substring("abcdef", 3, -1), "def");
    EXPECT_EQ(Substring("abcdef", 10, 2), "");
    EXPECT_EQ(Substring("abcdef", 4, 10), "ef");
    EXPECT_EQ(Substring("abcdef", -3, 2), "ab");
    EXPECT_EQ(Substring("abcdef", -1, 2), "ab");  // any position before 0 is 0
    EXPECT_EQ(Substring("abcdef", 1, 2), "bc");
    EXPECT_EQ(Substring("abcdef", 1, 0), "");     // a count of 0 takes nothing
    EXPECT_EQ(Substring("abcdef", 3), "def");     // no count: to the end
    String s = "abcdef";
    // The same convention as for Substring: -1 removes everything from position 2 on.
    Erase(s, 2, -1);
    EXPECT_EQ(s, "ab");
    s = "abcdef";
    Erase(s, 1, 0);
    EXPECT_EQ(s, "abcdef");
    Erase(s, 4);
    EXPECT_EQ(s, "abcd");
    s = "abcdef";
    Erase(s, 1, 100);
    EXPECT_EQ(s, "a");
    // A position past the end is pulled back to the end, so the text is appended.
    Insert(s, 99, "xyz");
    EXPECT_EQ(s, "axyz");
    // The search includes its start position and returns an index into the whole text: from 3 on,
    // the next "n" of "banana" is at 4.
    EXPECT_EQ(FindChar("banana", 'n', 3), 4);
    EXPECT_EQ(FindChar("banana", 'q'), -1);
    EXPECT_EQ(FindChar("banana", 'b'), 0);
    EXPECT_EQ(FindText("banana", "ba"), 0);
    EXPECT_EQ(FindText("banana", "an", 2), 3);
    // A start past the end finds nothing and is no error.
    EXPECT_EQ(FindText("banana", "an", 99), -1);
    EXPECT_TRUE(EqualsIgnoreCase("Dark Star", "DARK STAR"));
    EXPECT_FALSE(EqualsIgnoreCase("Dark Star", "DARK STARS"));
}

// Digits are 0-9 and letters A-Z and a-z, both ends in; the bytes just
// outside belong to neither. Upper-casing moves a-z only.
TEST(CharacterClasses, TheEndsOfTheDigitsAndLetters)
{
    const struct {
        char c;
        bool digit;
        bool letter;
        char upper;
    } cases[] = {
        {'/', false, false, '/'}, {'0', true, false, '0'},  {'9', true, false, '9'},
        {':', false, false, ':'}, {'@', false, false, '@'}, {'A', false, true, 'A'},
        {'Z', false, true, 'Z'},  {'[', false, false, '['}, {'`', false, false, '`'},
        {'a', false, true, 'A'},  {'z', false, true, 'Z'},  {'{', false, false, '{'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDigit(static_cast<unsigned char>(c.c)), c.digit) << c.c;
        EXPECT_EQ(IsLetter(static_cast<unsigned char>(c.c)), c.letter) << c.c;
        EXPECT_EQ(IsLetterOrDigit(static_cast<unsigned char>(c.c)), c.digit || c.letter) << c.c;
        // Moving one byte too many would show here: "{" is 123, and 32 less is 91, the code of
        // "[".
        EXPECT_EQ(ToUpper(c.c), c.upper) << c.c;
    }
}

TEST(CharacterClasses, HighBytesBelongToNoClass)
{
    // Where char is signed these bytes are negative, so the casts to unsigned char keep the class
    // functions on 128 to 255.
    for (int c = 128; c < 256; ++c) {
        EXPECT_FALSE(IsSpace(static_cast<unsigned char>(c)));
        EXPECT_FALSE(IsDigit(static_cast<unsigned char>(c)));
        EXPECT_FALSE(IsLetter(static_cast<unsigned char>(c)));
        EXPECT_EQ(ToUpper(static_cast<char>(c)), static_cast<char>(c));
    }
    EXPECT_TRUE(IsSpace('\t') && IsSpace('\r') && IsSpace(' ') && IsSpace(11));
    // The bytes 8 and 14 lie just outside the run from 9 to 13.
    EXPECT_FALSE(IsSpace(8) || IsSpace(14));
}

// Used in both directions: the first test below turns text into value, the second value into text.
struct NumberCase {
    const char* text;
    std::int64_t value;
};

TEST(TextToNumber, CommasRemovedAndBaseChosenAutomatically)
{
    // The prefix picks the base: 0x1F is 31, and 017 is octal, 1 * 8 + 7 = 15. Reading stops at
    // the first byte that doesn't fit, text without a number gives 0, and a number too large stops
    // at INT64_MAX.
    const NumberCase cases[] = {
        {"1,234,567", 1234567}, {"abc", 0},   {"  -42", -42}, {"0x1F", 31},
        {"017", 15},            {"+8 rest", 8}, {"", 0},      {"99999999999999999999", INT64_MAX},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(TextToNumber(c.text), c.value) << c.text;
    EXPECT_EQ(NumberToText(-305), "-305");
    EXPECT_EQ(NumberToText(0), "0");
}

TEST(NumberWithSeparators, FourDigitsStayPlain)
{
    // Separators start at five digits, and the sign is no digit: -1234 stays plain while -12345
    // gets a comma. INT64_MIN is listed because its positive counterpart does not fit in the same
    // type.
    const NumberCase cases[] = {
        {"999", 999},       {"1000", 1000},        {"9999", 9999},           {"10,000", 10000},
        {"-1234", -1234},   {"-12,345", -12345},   {"1,234,567", 1234567},   {"0", 0},
        {"-9,223,372,036,854,775,808", INT64_MIN}, {"-1", -1},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(NumberWithSeparators(c.value, ','), c.text);
    // A zero byte as separator means none at all.
    EXPECT_EQ(NumberWithSeparators(1234567, '\0'), "1234567");
    EXPECT_EQ(NumberWithSeparators(1234567, '.'), "1.234.567");
}

struct NormaliseCase {
    const char* text;
    int level;
    const char* expected;
};

TEST(Normalise, Levels)
{
    // Level 0 changes nothing, 1 trims the ends and upper-cases, 2 also shrinks inner gaps to one
    // space and treats byte 255 as a space, and 3 drops spaces, the hyphen and high bytes. The
    // literal with \xff is split because a "b" right after it would be read as another hex digit.
    const NormaliseCase cases[] = {
        {"  ab  cd ", 0, "  ab  cd "}, {"  ab  cd ", 1, "AB  CD"},
        {"  ab  cd ", 2, "AB CD"},     {"A-B c", 3, "ABC"},
        {"a\xff\xff" "b", 2, "A B"},  {"\xe9\xe8\xe7", 3, ""},
        {" \xe9 ", 1, "\xe9"},
    };
    for (const NormaliseCase& c : cases)
        EXPECT_EQ(Normalise(c.text, c.level), c.expected) << c.text << " level " << c.level;
}

// Grade 1 is the same name apart from case and outer spaces, 2 differs only in inner spacing, 3 is
// similar and 0 different. Similar means that ten times the differing positions is below the sum
// of both lengths: Empire and Empyre differ in one, and 10 is below 12. Lengths more than 2 apart,
// such as 8 and 11, are different at once.
struct SimilarityCase {
    const char* a;
    const char* b;
    int grade;
};

TEST(SimilarityGrade, SameSpacedSimilarDifferent)
{
    const SimilarityCase cases[] = {
        {"Dark Star", " dark star", 1}, {"Dark  Star", "DARK STAR", 2},
        {"Darkstar", "Dark Stars", 3},  {"Alpha", "Omega", 0},
        {"Empire", "Empyre", 3},        {"Abcdefgh", "Abcdefghijk", 0},
        {"Abcd", "Wxyz", 0},
        // Lengths 6 and 8 differ by 2, no more: compared, no position differs.
        {"Abcdef", "Abcdefgh", 3},         {"Abcdefgh", "Abcdef", 3},
        // The same name with the same two spaces is the same name.
        {"Dark  Star", "Dark  Star", 1},
        // The first position counts too: one of 5 + 5 differs.
        {"Xbcde", "Abcde", 0},
        // One position differs in 5 + 5 letters: 10 * 1 is not below 10.
        {"Abcde", "Abcdz", 0},
        // One in 5 + 6 letters: 10 * 1 is below 11.
        {"Abcde", "Abcdzf", 3},
    };
    for (const SimilarityCase& c : cases)
        EXPECT_EQ(SimilarityGrade(c.a, c.b), c.grade) << c.a << " / " << c.b;
}

TEST(StringList, AddressedFromOne)
{
    StringList list;
    list.Add("one");
    list.Add("two");
    EXPECT_EQ(list.Item(0), nullptr);
    // ASSERT rather than EXPECT, since the next line dereferences the pointer and must not run on
    // null.
    ASSERT_NE(list.Item(2), nullptr);
    EXPECT_EQ(*list.Item(2), "two");
    EXPECT_EQ(list.Item(3), nullptr);
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// A final line feed opens no further line, so empty text has none while "\r\n" has one empty line.
// A carriage return is dropped only right before the line feed; elsewhere it stays part of the
// line.
TEST(TextLines, SplitAtLineFeedsDroppingTheCarriageReturn)
{
    using Lines = std::vector<std::string_view>;
    struct Case {
        std::string_view text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\n", {"one", "two"}},
        {"a\n\nb", {"a", "", "b"}},
        {"cr\ronly\n", {"cr\ronly"}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLines(c.text), c.lines) << c.text;
}

} // namespace
} // namespace qel
