// Today's news: how finished lines become records of the news file.
#include <gtest/gtest.h>

#include "messages/news_stream.h"
#include "storage/storage_test_support.h"

namespace qel {
namespace {

// Checks the path from a line of news to its stored record: layout into screen lines of 75 visible
// characters, the date stamp with CR LF line ends, and the stream that collects text and colours
// until a line feed. Layout is tested as plain string functions, and the file tests then use the
// same functions to build their expected records. The file tests also depend on the scratch clock,
// whose starting time appears as the stamp 1710496800.
const std::string kLine(1, static_cast<char>(196));
// Four visible characters, each behind its own colour code, then a return to colour 7. They leave
// 75 - 4 = 71 columns for the item's text.
const std::string kItemMarker = "^\\01" + kLine + "^\\09" + kLine + "^\\03" + kLine + "^\\0B" + kLine + "^\\07";
// Also four visible characters wide, so continued text starts in the same column and has the same
// 71 columns.
const std::string kContinuation = std::string("^\\01 ") + static_cast<char>(250) + "  ^\\07";

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// The visible text is 29 characters, so 75 - 4 - 29 = 42 blanks follow; the codes take no width.
// NewsRecordText adds an empty line after the item, which LayOutNewsItem alone does not.
TEST(NewsLayout, ColouredItemFitsOnOneLinePaddedToTheWidth)
{
    const std::string line = "^\\0FZorgon^\\07 raided ^\\0CArcadian Gangs^\\07.";
    const std::string visible = "Zorgon raided Arcadian Gangs.";
    EXPECT_EQ(NewsRecordText(line),
              kItemMarker + line + Repeat(' ', 75 - 4 - visible.size()) + "\n\n");
}

TEST(NewsLayout, ItemsBreakAtTheLastBlankInTheSecondHalf)
{
    // 120 characters with blanks only at 30 and 50.
    std::string item = Repeat('a', 30) + " " + Repeat('b', 19) + " " + Repeat('c', 69);
    ASSERT_EQ(item.size(), 120u);
    // The blank at 50 is preferred to the one at 30 and is dropped at the break. The broken line
    // is not padded, but the last one is: 69 + 2 = 71.
    EXPECT_EQ(LayOutNewsItem(item), kItemMarker + item.substr(0, 50) + "\n" + kContinuation +
                                        Repeat('c', 69) + "  \n");
}

TEST(NewsLayout, AWordTooLongForALineIsCutHard)
{
    const std::string word = Repeat('w', 100);
    EXPECT_EQ(LayOutNewsItem(word),
              kItemMarker + Repeat('w', 71) + "\n" + kContinuation + Repeat('w', 29) + Repeat(' ', 42) + "\n");
    // The boundary: 71 characters fill one line exactly, and the 72nd alone starts a continuation.
    EXPECT_EQ(LayOutNewsItem(Repeat('x', 71)), kItemMarker + Repeat('x', 71) + "\n");
    EXPECT_EQ(LayOutNewsItem(Repeat('y', 72)),
              kItemMarker + Repeat('y', 71) + "\n" + kContinuation + "y" + Repeat(' ', 70) + "\n");
}

// The continuation marker ends by setting colour 7, so a code left at the end of the first line
// would be overridden before "tail" is reached.
TEST(NewsLayout, ACutAtAColourCodeCarriesTheCodeOntoTheNextLine)
{
    // The colour change falls exactly where the line is full.
    const std::string item = Repeat('a', 71) + "^\\0E" + "tail";
    EXPECT_EQ(LayOutNewsItem(item),
              kItemMarker + Repeat('a', 71) + "\n" + kContinuation + "^\\0Etail" + Repeat(' ', 67) + "\n");
}

TEST(NewsLayout, HeadingsAndEmptyLinesAreStoredAsTheyStand)
{
    const std::string rule = Repeat('_', 75);
    EXPECT_EQ(NewsRecordText("\\" + rule), rule + "\n");
    EXPECT_EQ(NewsRecordText("^\\0E\\" + rule), "^\\0E" + rule + "\n");
    EXPECT_EQ(NewsRecordText(""), "\n");
    // A colour code and the backslash with nothing after them.
    EXPECT_EQ(NewsRecordText("^\\0E\\"), "^\\0E\n");
}

TEST(NewsLayout, EveryKindOfBlankIsABreak)
{
    for (char blank : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        const NewsSplit split = SplitNewsText(std::string("abcdef") + blank + "ghijkl", 10);
        EXPECT_EQ(split.first, "abcdef") << int(blank);
        EXPECT_EQ(split.rest, "ghijkl") << int(blank);
    }
}

// A break may fall at index 37 (half of 75) or later, at a blank or at a
// colour code; a blank at 36 is passed over and the word cut hard.
TEST(NewsLayout, BreaksFallInTheSecondHalfOfTheLine)
{
    struct Case {
        std::string text;
        std::string first;
        std::string rest;
    };
    const Case cases[] = {
        {Repeat('a', 36) + " " + Repeat('b', 80), Repeat('a', 36) + " " + Repeat('b', 38), Repeat('b', 42)},
        {Repeat('a', 37) + " " + Repeat('b', 80), Repeat('a', 37), Repeat('b', 80)},
        {Repeat('a', 37) + "^\\0E" + Repeat('b', 80), Repeat('a', 37), "^\\0E" + Repeat('b', 80)},
    };
    for (const Case& c : cases) {
        const NewsSplit split = SplitNewsText(c.text, 75);
        EXPECT_EQ(split.first, c.first) << c.text;
        EXPECT_EQ(split.rest, c.rest) << c.text;
    }
}

TEST(NewsLayout, AColourCodeEndingTheTextCountsAsNothing)
{
    struct Case {
        std::string text;
        std::size_t blanks;  // padding up to the width of 10
    };
    const Case cases[] = {{"abc^\\0E", 7}, {"abc^\\0", 4}};  // the second is three characters of text
    for (const Case& c : cases)
        EXPECT_EQ(SplitNewsText(c.text, 10).first, c.text + std::string(c.blanks, ' ')) << c.text;
}

TEST(NewsLayout, SplittingCountsOnlyVisibleCharacters)
{
    NewsSplit split = SplitNewsText("^\\01ab^\\02cd", 4);
    EXPECT_EQ(split.first, "^\\01ab^\\02cd");
    EXPECT_TRUE(split.rest.empty());
    // An incomplete code at the end is text.
    split = SplitNewsText("ab^\\", 4);
    EXPECT_EQ(split.first, "ab^\\");
}

TEST(NewsFile, EachLineIsARecordWithItsDateInCrLfLines)
{
    testing::ScratchDirectory directory;
    WriteNewsLine("\\The Daily Planet");
    // The clock advances in milliseconds, so the second stamp is 61 seconds later.
    directory.Clock().Advance(61'000);
    WriteNewsLine("");
    const std::string expected = "#date 1710496800\r\nThe Daily Planet\r\n"
                                 "#date 1710496861\r\n\r\n";
    EXPECT_EQ(testing::ReadText(kTodaysNewsPath), expected);
}

TEST(NewsFile, AMissingNewsDirectoryIsReportedAndTheLineLost)
{
    testing::ScratchDirectory directory;
    testing::ProblemLog problems;
    std::filesystem::remove("NEWS");
    WriteNewsLine("lost");
    EXPECT_EQ(problems.messages, std::vector<std::string>{"File 'NEWS/NEWS0.MSG' not openable for output.\n"});
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// Written through a fresh stream, as the game's writers do.
class NewsStreamTest : public ::testing::Test {
protected:
    std::string File() const { return testing::ReadText(kTodaysNewsPath); }
    // Builds the expected file text from text with plain line feeds. The stamp is fixed, so it
    // matches only while the test leaves the clock alone.
    static std::string Record(const std::string& text)
    {
        std::string crlf;
        for (char c : "#date 1710496800\n" + text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return crlf;
    }

    // Declared before the stream, so the directory is set up first and removed last.
    testing::ScratchDirectory directory;
    NewsStream news;
};

// The stream remembers its colour from one line to the next. The first entry ends in colour 7, so
// the second needs no code.
TEST_F(NewsStreamTest, ColourChangesBecomeCodesOnlyWhereTheColourChanges)
{
    news << ColorPair(15) << "Zorgon" << ColorPair(7) << " raided " << ColorPair(12) << "Arcadian Gangs"
         << ColorPair(7) << ".\n";
    const std::string line = "^\\0FZorgon^\\07 raided ^\\0CArcadian Gangs^\\07.";
    EXPECT_EQ(File(), Record(LayOutNewsItem(line) + "\n"));
    // The next entry in the same colour carries no code.
    std::filesystem::remove(kTodaysNewsPath);
    news << "Quiet day.\n";
    EXPECT_EQ(File(), Record(LayOutNewsItem("Quiet day.") + "\n"));
    EXPECT_TRUE(news.LineText().empty());
}

// The stream starts at black on black: blue is a change, black on black
// is none; a background goes into the code as its first digit.
TEST_F(NewsStreamTest, TheStreamStartsAtBlackOnBlack)
{
    news << ColorPair(1) << "blue" << ColorPair(14, 1) << "on blue";
    EXPECT_EQ(news.LineText(), "^\\01blue^\\1Eon blue");
    NewsStream fresh;
    fresh << ColorPair(0, 0) << "dark";
    EXPECT_EQ(fresh.LineText(), "dark");
}

TEST_F(NewsStreamTest, EveryLineFeedFinishesARecord)
{
    news << '\n';
    EXPECT_EQ(File(), Record("\n"));
    std::filesystem::remove(kTodaysNewsPath);
    // One insertion with two line feeds gives two complete records, each with its own stamp.
    news << "The heir was seen.\nRumours spread.\n";
    EXPECT_EQ(File(), Record(LayOutNewsItem("The heir was seen.") + "\n") +
                          Record(LayOutNewsItem("Rumours spread.") + "\n"));
}

TEST_F(NewsStreamTest, AnUnfinishedLineWritesNothing)
{
    news << "not yet";
    EXPECT_FALSE(std::filesystem::exists(kTodaysNewsPath));
    EXPECT_EQ(news.LineText(), "not yet");
}

} // namespace
} // namespace qel
