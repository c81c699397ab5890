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

} // namespace
} // namespace qel
