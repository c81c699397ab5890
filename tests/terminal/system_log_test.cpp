// The system log's line writer.
#include <gtest/gtest.h>

#include "storage/storage_test_support.h"
#include "terminal/refused_switches.h"
#include "terminal/system_log.h"
#include "terminal/system_log_line.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

TEST(SystemLogFile, LinesAreAppendedWithCrLfAndKeptForThePanel)
{
    testing::ScratchDirectory directory;
    std::string shown;
    SetSystemLogPanelHook([&shown](std::string_view line) { shown = line; });
    WriteSystemLogLine("first");
    WriteSystemLogLine("second line");
    // The hook holds a reference to the local `shown`, so it is removed before that string goes
    // away. The hook and LastSystemLogLine() both get the line without its CR LF.
    SetSystemLogPanelHook(nullptr);
    EXPECT_EQ(testing::ReadText(kSystemLogPath), "first\r\nsecond line\r\n");
    EXPECT_EQ(LastSystemLogLine(), "second line");
    EXPECT_EQ(shown, "second line");
}

// A refused file is told on the local console and in the system log;
// a refused system log only on standard error.
TEST(SystemLogFile, RefusedWritesAreToldWhereTheyCanBe)
{
    testing::ScratchDirectory directory;
    test::ScriptedCaller caller(test::CallerOptions{.remote = false});
    ReportRefusedWrite("game.log", "game.log is no regular file.");
    EXPECT_EQ(caller.ShownText(), "game.log is no regular file.\n");
    ReportRefusedWrite(kSystemLogFile, "SYSOP.LOG is no regular file.");
    EXPECT_EQ(caller.ShownText(), "game.log is no regular file.\n");
    const std::string log = testing::ReadText(kSystemLogPath);
    EXPECT_NE(log.find("game.log is no regular file."), std::string::npos);
    EXPECT_EQ(log.find("SYSOP.LOG is no regular file."), std::string::npos);
}

// One line per call: the message's own line ends are taken off.
TEST(SystemLogFile, AppendedLineLosesItsOwnLineEnds)
{
    testing::ScratchDirectory directory;
    test::ScriptedCaller caller;
    AppendSystemLogLine("first\n");
    AppendSystemLogLine("second\r\n");
    EXPECT_EQ(testing::ReadText(kSystemLogPath), "12-Jul-1994 8:00am:  first\r\n12-Jul-1994 8:00am:  second\r\n");
}

TEST(SystemLogFile, ALogThatCannotBeOpenedLosesTheLineButStillShowsIt)
{
    testing::ScratchDirectory directory;
    // A directory under the log's own name makes opening it for writing fail, and the last check
    // shows that it was not replaced.
    std::filesystem::create_directory(kSystemLogPath);
    WriteSystemLogLine("nowhere");
    EXPECT_EQ(LastSystemLogLine(), "nowhere");
    EXPECT_TRUE(std::filesystem::is_directory(kSystemLogPath));
}

} // namespace
} // namespace qel

namespace qel {
namespace {

TEST(SystemLogStream, RecordsEveryLineInYellowWhateverColourIsAsked)
{
    testing::ScratchDirectory directory;
    SystemLog log;
    EXPECT_EQ(log.CurrentColor(), SystemLog::kColor);
    log << ColorPair(12) << "13-Jul-1994 9:31pm:  " << ColorPair(9) << "Game data files corrupt!" << '\n';
    EXPECT_EQ(testing::ReadText(kSystemLogPath), "13-Jul-1994 9:31pm:  Game data files corrupt!\r\n");
    ASSERT_EQ(log.LastLine().size(), 45u);
    for (const LineCell& cell : log.LastLine())
        EXPECT_EQ(cell.color, SystemLog::kColor);
    EXPECT_EQ(SystemLog::kColor, ColorPair(14, 0)) << "yellow on black";
    EXPECT_EQ(LastSystemLogLine(), "13-Jul-1994 9:31pm:  Game data files corrupt!");
}

// A word that the width moves on leaves the first line whole: 31 words of
// eight characters fill 248 columns, the 32nd would end past 255.
TEST(SystemLogStream, WordMovedByTheWidthLeavesNothingBehind)
{
    testing::ScratchDirectory directory;
    SystemLog log;
    const std::string word = "abcdefg ";
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += word;
    log << text << '\n';
    std::string first, second;
    for (int i = 0; i < 31; ++i)
        first += word;
    for (int i = 0; i < 29; ++i)
        second += word;
    EXPECT_EQ(testing::ReadText(kSystemLogPath), first + "\r\n" + second + "\r\n");
}

// A line of 255 characters is one line: 51 words of five, the last space
// in the 255th column, move nothing.
TEST(SystemLogStream, TwoHundredFiftyFiveColumnsMakeOneLine)
{
    testing::ScratchDirectory directory;
    SystemLog log;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "word ";
    log << text << '\n';
    const std::string file = testing::ReadText(kSystemLogPath);
    EXPECT_EQ(file.find("\r\n"), 255u) << file;
}

TEST(SystemLogStream, LinesLongerThanTheWidthReachTheLogAsSeveral)
{
    testing::ScratchDirectory directory;
    SystemLog log;
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word ";
    // Sixty times five characters make 300, more than the 255 of one line, so at least two line
    // ends must appear in the file.
    log << words << '\n';
    const std::string file = testing::ReadText(kSystemLogPath);
    std::size_t first = file.find("\r\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LE(first, 255u);
    EXPECT_NE(file.find("\r\n", first + 2), std::string::npos);
    // Nothing is lost in the break.
    std::string joined;
    // Removing only the line ends joins the pieces again, so a word split by the break would still
    // be counted, and a lost one would make the count less than 60.
    for (char c : file)
        if (c != '\r' && c != '\n')
            joined += c;
    EXPECT_EQ(joined.find("word word"), 0u);
    std::size_t count = 0;
    for (std::size_t at = joined.find("word"); at != std::string::npos; at = joined.find("word", at + 1))
        ++count;
    EXPECT_EQ(count, 60u);
}

} // namespace
} // namespace qel
