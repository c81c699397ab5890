// Reading the news back: stamps against a moment, the space that stops the
// display, and the export files.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/resource.h"
#include "messages/news_reader.h"
#include "messages/news_settings.h"
#include "screens/screens_fixture.h"
#include "sysop/temp_game.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

// Members are constructed before SetUp runs, so the game exists by the time NEWS is created, and
// each test can write its day files straight into that directory.
class NewsReaderTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory("NEWS"); }
    test::ScriptedCaller caller;
    test::TempGame game;
};

TEST_F(NewsReaderTest, RecordsStampedAtOrAfterTheMomentAreShown)
{
    // The line ahead of any stamp is shown for every moment. The comma does not end the number in
    // "3,00": the record is shown from 200 and hidden from 301, as a stamp of 300 would be, while
    // a stamp of 3 would already be hidden from 200.
    game.Write("NEWS/NEWS0.MSG", "free\r\n#date 100\r\none\r\n#date 200\r\ntwo\r\n#date 3,00\r\nthree\r\n");
    struct Case {
        DateTime since;
        const char* shown;
    } cases[] = {{200, "free\ntwo\nthree\n"}, {0, "free\none\ntwo\nthree\n"}, {301, "free\n"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(ShowNews(Caller(), nullptr, NewsFileOfDay(0), c.since));
        EXPECT_EQ(test::ScreenText(caller.TakeSent()), c.shown) << c.since;
    }
}

// The news starts in grey and leaves the stream in grey; an empty line
// in the middle is shown like any other.
TEST_F(NewsReaderTest, NewsIsShownFromGreyToGreyWithItsEmptyLines)
{
    game.Write("NEWS/NEWS0.MSG", "#date 100\r\nplain\r\n\r\n^\\0Eyellow\r\n");
    test::ColorTrace out;
    // A colour other than grey is set first, so the {7} before "plain" can only come from ShowNews
    // itself.
    out << ColorPair(4) << "before ";
    EXPECT_TRUE(ShowNews(out, nullptr, NewsFileOfDay(0), 0));
    out << "after";
    EXPECT_EQ(out.Text(), "{4}before {7}plain\r\n\r\n{14}yellow\r\n{7}after");
}

TEST_F(NewsReaderTest, AMissingFileAnswersNoAndWritesNothing)
{
    EXPECT_FALSE(ShowNews(Caller(), nullptr, NewsFileOfDay(4), 0));
    EXPECT_EQ(caller.Sent(), "");
}

TEST_F(NewsReaderTest, ASpaceStopsBeforeTheLineJustReadAndOtherKeysAreSwallowed)
{
    game.Write("NEWS/NEWS0.MSG", "one\r\ntwo\r\nthree\r\n");
    // An ordinary key is taken from the queue without ending the display. With the space, "one"
    // has already been read from the file but is not shown, and the answer is still true because
    // the file was there.
    caller.Type("x");
    EXPECT_TRUE(ShowNews(Caller(), &Keys(), NewsFileOfDay(0), 0));
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_EQ(test::ScreenText(caller.TakeSent()), "one\ntwo\nthree\n");
    caller.Type(" ");
    EXPECT_TRUE(ShowNews(Caller(), &Keys(), NewsFileOfDay(0), 0));
    EXPECT_EQ(test::ScreenText(caller.TakeSent()), "");
}

TEST_F(NewsReaderTest, LongColouredLinesAreShownWhole)
{
    std::string line;
    // Each round adds a four-character code and two letters, so the line is 180 characters in the
    // file but 60 on the screen. Neighbouring codes always differ, which makes each one a real
    // colour change.
    for (int i = 0; i < 30; ++i)
        line += "^\\0" + std::string(1, "9ABCDEF"[i % 7]) + "ab";
    game.Write("NEWS/NEWS0.MSG", "#date 1\r\n" + line + "\r\n");
    EXPECT_TRUE(ShowNews(Caller(), nullptr, NewsFileOfDay(0), 0));
    std::string expected;
    for (int i = 0; i < 30; ++i)
        expected += "ab";
    EXPECT_EQ(test::ScreenText(caller.Sent()), expected + "\n");
}

TEST_F(NewsReaderTest, ExportWritesOnlyTheNamedFormsWithoutStamps)
{
    game.Write("NEWS/NEWS0.MSG", "#date 100\r\n^\\0EYellow news\r\n");
    game.Write("RESOURCE.DAT", "News0.File.Text \"today.txt\"\n");
    WriteDaysNewsFiles();
    EXPECT_EQ(game.Read("today.txt"), "Yellow news\r\n");
    EXPECT_FALSE(game.Exists("today.ans"));

    // Resources already read must be dropped before the rewritten RESOURCE.DAT can take effect.
    ResetResources();
    game.Write("RESOURCE.DAT", "News3.File.ANSI \"day3.ans\"\n");
    // Day 3 has no news file, so the old text can only vanish if the export is emptied anyway.
    game.Write("day3.ans", "old contents");
    ExportAllNews();
    EXPECT_EQ(game.Read("day3.ans"), "") << "a missing day leaves its export empty";

    // The daily export covers today and the ninth day back.
    ResetResources();
    // NEWS0.MSG is still the one written at the top of this test, which is where day0.txt gets its
    // line.
    game.Write("NEWS/NEWS9.MSG", "#date 100\r\nOld news\r\n");
    game.Write("RESOURCE.DAT", "News0.File.Text \"day0.txt\"\nNews9.File.Text \"day9.txt\"\n");
    ExportAllNews();
    EXPECT_EQ(game.Read("day0.txt"), "Yellow news\r\n");
    EXPECT_EQ(game.Read("day9.txt"), "Old news\r\n");
}

TEST_F(NewsReaderTest, TheColouredExportCarriesAnsiColours)
{
    game.Write("NEWS/NEWS0.MSG", "#date 100\r\n^\\0EYellow\r\n");
    game.Write("RESOURCE.DAT", "News0.File.ANSI \"today.ans\"\n");
    ExportNews(0);
    const std::string text = game.Read("today.ans");
    // Only the start of an escape sequence is looked for, leaving the exact codes open.
    EXPECT_NE(text.find("\x1b["), std::string::npos);
    EXPECT_NE(text.find("Yellow\r\n"), std::string::npos);
    EXPECT_EQ(text.find("#date"), std::string::npos);
}

TEST_F(NewsReaderTest, NewsSettingsComeFromTheResources)
{
    // No RESOURCE.DAT has been written yet, so these are the defaults. The file below then
    // reverses two of them, one in each direction.
    ReloadNewsSettings();
    EXPECT_TRUE(TheNewsSettings().failedCovertOps);
    EXPECT_TRUE(TheNewsSettings().attackVictim);
    EXPECT_FALSE(TheNewsSettings().pirateRaids);
    EXPECT_TRUE(TheNewsSettings().civilWar);
    game.Write("RESOURCE.DAT", "News.PirateRaids 1\nNews.CivilWar 0\n");
    ResetResources();
    ReloadNewsSettings();
    EXPECT_TRUE(TheNewsSettings().pirateRaids);
    EXPECT_FALSE(TheNewsSettings().civilWar);
    ResetResources();
    ReloadNewsSettings();
}

} // namespace
} // namespace qel
