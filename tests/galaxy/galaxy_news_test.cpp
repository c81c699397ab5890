/*
 * Runs the news viewer against a scripted caller and news files written by each test, then
 * compares what reached the screen. Files and key presses must be in place before ShowDailyNews or
 * ShowNewNews is called, since both finish within that call. Where a test shows news more than
 * once, it takes the sent output in between so that earlier text cannot satisfy a later check.
 */
#include "galaxy/galaxy_news.h"

#include <gtest/gtest.h>

#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

class DailyNewsTest : public ::testing::Test {
protected:
    test::ScriptedCaller caller;
    test::TempGame game;
};

TEST_F(DailyNewsTest, QuitKeysLeaveAndOtherKeysAreIgnored)
{
    // Each string ends in a key that leaves. In "xq" the x must be swallowed without an echo, and
    // zero keys left shows that the q was read.
    for (const char* keys : {"xq", "\x1b", "\r", "aQ"}) {
        caller.Type(keys);
        ShowDailyNews();
        EXPECT_EQ(caller.KeysLeft(), 0u) << keys;
        EXPECT_EQ(test::ScreenText(caller.TakeSent()),
                  "See news from how many days ago?  [0=Today, or 1-9]  Quit\n")
            << keys;
    }
}

TEST_F(DailyNewsTest, AMissingDayIsReported)
{
    caller.Type("z5");
    ShowDailyNews();
    EXPECT_EQ(caller.Screen(), "See news from how many days ago?  [0=Today, or 1-9]  5 days\n"
                               "The news file from 5 days ago is missing.\n");
    caller.TakeSent();
    caller.Type("1");
    ShowDailyNews();
    EXPECT_NE(caller.Screen().find("  1 day\nThe news file from 1 days ago is missing.\n"),
              std::string::npos);
}

TEST_F(DailyNewsTest, ADayIsShownWholeWithItsColours)
{
    std::filesystem::create_directory("NEWS");
    // Stamp lines are dropped, the blank line stays, and text ahead of the first stamp still
    // shows. The code before "Red" must vanish from the screen.
    game.Write("NEWS/NEWS2.MSG", "before any stamp\r\n#date 100\r\n^\\0ERed\r\n\r\n#date 200\r\nBlue\r\n");
    caller.Type("2");
    ShowDailyNews();
    EXPECT_EQ(caller.Screen(), "See news from how many days ago?  [0=Today, or 1-9]  2 days\n"
                               "before any stamp\nRed\n\nBlue\n");
    EXPECT_NE(caller.Sent().find("Red"), std::string::npos);
    EXPECT_EQ(caller.Sent().find("^\\"), std::string::npos) << "colour codes are not shown";
}

TEST_F(DailyNewsTest, NewNewsShowsWhatCameSinceTheEmpireLastLookedOldestDayFirst)
{
    std::filesystem::create_directory("NEWS");
    game.Write("NEWS/NEWS1.MSG", "#date 100\r\nold\r\n#date 200\r\nexactly then\r\n");
    // With 200 as the last look, stamps 100 and 150 are skipped and 200 itself counts as new.
    // Files run from the highest day number down, so day 5's stamp 250 precedes day 1's 200.
    game.Write("NEWS/NEWS0.MSG", "#date 150\r\nmissed\r\n#date 300\r\ntoday\r\n");
    game.Write("NEWS/NEWS5.MSG", "#date 250\r\nlong ago but new\r\n");
    Empire empire;
    empire.Reset(0);
    empire.newsSeenTime = 200;
    empire.newsSeenTime = ShowNewNews(empire.newsSeenTime);
    const std::string text = caller.Screen();
    EXPECT_EQ(text.substr(text.find(":\n") + 2), "long ago but new\nexactly then\ntoday\n");
    EXPECT_EQ(empire.newsSeenTime, Now());
}

TEST_F(DailyNewsTest, TodayAndTheNinthDayAreBothInReach)
{
    std::filesystem::create_directory("NEWS");
    game.Write("NEWS/NEWS0.MSG", "#date 300\r\ntoday\r\n");
    game.Write("NEWS/NEWS9.MSG", "#date 250\r\nnine days ago\r\n");
    caller.Type("0");
    ShowDailyNews();
    EXPECT_EQ(caller.Screen(), "See news from how many days ago?  [0=Today, or 1-9]  0 days\ntoday\n");
    caller.TakeSent();
    caller.Type("9");
    ShowDailyNews();
    EXPECT_NE(caller.Screen().find("  9 days\nnine days ago\n"), std::string::npos);
    caller.TakeSent();
    (void)ShowNewNews(200);
    const std::string text = caller.Screen();
    EXPECT_EQ(text.substr(text.find(":\n") + 2), "nine days ago\ntoday\n");
}

TEST_F(DailyNewsTest, ASpaceStopsTheNews)
{
    std::filesystem::create_directory("NEWS");
    game.Write("NEWS/NEWS0.MSG", "#date 1\r\none\r\ntwo\r\nthree\r\n");
    // The 0 picks today; the space is still waiting when output begins, so not even the first line
    // appears.
    caller.Type("0 ");
    ShowDailyNews();
    EXPECT_EQ(caller.Screen().find("one"), std::string::npos);
}

} // namespace
} // namespace qel
