/*
 * Checks the numeric prompt by queuing keystrokes on a scripted caller before each call, then
 * comparing the returned number and, in most cases, the text that reached the screen. The keys
 * must be queued first because AskSetting reads them during the call.
 */
#include "sysop/ask_setting.h"

#include <gtest/gtest.h>

#include "terminal/test_caller.h"

namespace qel {
namespace {

TEST(AskSetting, ShowsDefaultAndMaximumAndTakesEnterAsTheDefault)
{
    test::ScriptedCaller caller;
    caller.Type("\r");
    EXPECT_EQ(AskSetting("How many days before maintenance runs", 1, 14, 1), 1);
    EXPECT_EQ(caller.Screen(), "How many days before maintenance runs?  [1, MAX=14] 1\n");
    // A default of 0 is a default: shown, and Enter gives it.
    caller.TakeSent();
    caller.Type("\r");
    EXPECT_EQ(AskSetting("How many turns of protection", 0, 30, 0), 0);
    EXPECT_EQ(caller.Screen(), "How many turns of protection?  [0, MAX=30] 0\n");
}

// With -1 as the default the bracket omits it, and Enter returns -1, which stays distinct from a
// typed 0.
TEST(AskSetting, WithoutDefaultShowsOnlyTheMaximumAndEnterGivesMinusOne)
{
    test::ScriptedCaller caller;
    caller.Type("\r");
    EXPECT_EQ(AskSetting("How many planets per turn can be bought", -1, 25000, -1), -1);
    EXPECT_EQ(caller.Screen(), "How many planets per turn can be bought?  [MAX=25000]\n");
    caller.TakeSent();
    caller.Type("0\r");
    EXPECT_EQ(AskSetting("How many planets per turn can be bought", -1, 25000, -1), 0);
}

TEST(AskSetting, AnAnswerBelowTheMinimumIsAskedAgain)
{
    test::ScriptedCaller caller;
    // 0 is under the minimum of 1, so the whole prompt is printed again and 7 answers it.
    caller.Type("0\r7\r");
    EXPECT_EQ(AskSetting("How many days before maintenance runs", 1, 14, 1), 7);
    EXPECT_EQ(caller.Screen(),
              "How many days before maintenance runs?  [1, MAX=14] 0\n"
              "How many days before maintenance runs?  [1, MAX=14] 7\n");
}

TEST(AskSetting, DigitsBeyondTheMaximumCannotBeTyped)
{
    test::ScriptedCaller caller;
    // The 1 is taken, the 5 would make 15 and is dropped, so Enter submits 1.
    caller.Type("15\r");
    EXPECT_EQ(AskSetting("How many days before maintenance runs", 1, 14, 1), 1);
    EXPECT_EQ(caller.Screen(), "How many days before maintenance runs?  [1, MAX=14] 1\n");
    caller.TakeSent();
    // A single > answers with the maximum, here 14.
    caller.Type(">\r");
    EXPECT_EQ(AskSetting("How many days before maintenance runs", 1, 14, 1), 14);
}

TEST(AskSetting, ColoursTheBracketsDefaultAndMaximum)
{
    test::ScriptedCaller caller;
    caller.Type("\r");
    (void)AskSetting("Q", 0, 30, 20);
    // Bracket colour 9, bold 11 for the default, 9 for ", MAX=", 3 for the maximum.
    const std::string& sent = caller.Sent();
    // Bold carries over from 1;34 into 36 and 34; 0;36 drops it, so the closing bracket has to set
    // it again.
    EXPECT_NE(sent.find("\x1b[1;34m[\x1b[36m20\x1b[34m, MAX=\x1b[0;36m30\x1b[1;34m]\x1b[0m "),
              std::string::npos)
        << test::PlainText(sent) << "\n" << sent;
}

} // namespace
} // namespace qel
