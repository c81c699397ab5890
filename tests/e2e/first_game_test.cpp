// The whole road of a new user: the sysop resets a game, a remote caller
// joins over the serial line, plays the day's five turns, is refused a
// sixth and leaves; a second visit the same day is told the turns are used.
#include <gtest/gtest.h>

#include <string>

#include "pty_caller.h"
#include "run_qel.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

struct Step {
    const char* waitFor;
    const char* keys;
};

// Types each step's keys once its text has arrived; false (with what the
// caller saw) when a text never came.
::testing::AssertionResult Play(PtyCaller& caller, std::initializer_list<Step> steps)
{
    for (const Step& step : steps) {
        if (!caller.Next(step.waitFor))
            return ::testing::AssertionFailure() << "never saw \"" << step.waitFor << "\"\n"
                                                 << caller.Seen();
        caller.Type(step.keys);
    }
    return ::testing::AssertionSuccess();
}

class FirstGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
        ASSERT_EQ(reset.exitCode, 0) << reset.output;
        dir_.Write("DOORFILE.VX", "Test Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
    }

    // A caller on a fresh line; the resource file names its device.
    void Connect(PtyCaller& caller)
    {
        ASSERT_TRUE(caller.Ready());
        dir_.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\nRandom.Seed 4242\n");
        ASSERT_TRUE(caller.Start(dir_.Path(), {}));
    }

    TempGameDir dir_;
};

// After feeding, a ruler who gave too little is asked to reconsider; one who
// gave enough goes on to the bank. True when the question came (and was
// answered no).
bool AnswerReconsiderIfAsked(PtyCaller& caller)
{
    for (int tries = 0; tries < 200; ++tries) {
        if (caller.Next("Do you wish to reconsider your actions?", 25)) {
            caller.Type("n");
            return true;
        }
        if (caller.Next("Welcome to First Intergalactic Bank", 25))
            return false;
    }
    return false;
}

// One year with every question answered by its default, the markets and
// the spending left at once.
::testing::AssertionResult PlayTurn(PtyCaller& caller, bool last)
{
    if (auto result = Play(caller, {{"PAUSED", " "},
                                    {"Pay everything automatically?", "\r"},
                                    {"Welcome to the Solar Food Market", ""},
                                    {"or [C]ontinue?", "c"},
                                    {"How much will you give?", "\r"}});
        !result)
        return result;
    AnswerReconsiderIfAsked(caller);
    if (auto result = Play(caller, {{"or [Q]uit?", "q"},
                                    {"[Government Spending]", ""},
                                    {"Which one?", "\r"},
                                    {"Donate to the Galactic Coordinator?", "n"},
                                    {"Deposit the rest of your funds into the bank?", "n"}});
        !result)
        return result;
    return last ? Play(caller, {{"PAUSED", " "}}) : Play(caller, {{"Continue?", "\r"}});
}

TEST_F(FirstGame, NewRulerPlaysTheDaysTurnsAndIsRefusedMore)
{
    {
        PtyCaller caller;
        Connect(caller);
        ASSERT_TRUE(Play(caller, {
                                     {"PAUSED", " "},
                                     {"Which one?", "2"},
                                     {"Join this Game", ""},
                                     {"Which one?", "4"},
                                     {"join this game?", "y"},
                                     {"Enter the name of your ruler:", "Captain Tester\r"},
                                     {"ale?", "m"},
                                     {"Is this correct?", "y"},
                                     {"view the instructions?", "n"},
                                     {"Which one would you like?", "\r"},
                                     {"Choose a name for your new empire:", "Testoria\r"},
                                     {"Name your empire Testoria?", "y"},
                                     {"and you now rule Testoria.", ""},
                                     {"Which one?", "4"},
                                     {"[Diplomacy]", ""},
                                     {"What would you like to do?", "\r"},
                                 }));
        for (int turn = 1; turn <= 5; ++turn)
            ASSERT_TRUE(PlayTurn(caller, turn == 5)) << "turn " << turn;
        ASSERT_TRUE(Play(caller, {{"Which one?", "4"}, {"You have used all of your turns for today.", ""},
                                  {"Which one?", "q"}, {"Which one?", "q"}}));
        EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
        EXPECT_EQ(caller.Seen().find("Continuing previously interrupted turn"), std::string::npos);
    }
    EXPECT_FALSE(dir_.Exists("InUse.VX"));

    QelRun list = RunQel(dir_.Path(), {"Userlist"});
    EXPECT_EQ(list.exitCode, 0) << list.output;
    EXPECT_EQ(dir_.Read("Text/Userlist.TXT"), "Test Caller\r\n");

    PtyCaller again;
    Connect(again);
    ASSERT_TRUE(Play(again, {{"PAUSED", " "},
                             {"Which one?", "2"},
                             {"Which one?", "4"},
                             {"You have used all of your turns for today.", ""},
                             {"Which one?", "q"},
                             {"Which one?", "q"}}));
    EXPECT_EQ(again.Wait(), 0) << again.Seen();
}

// A caller who drops the line in the middle of the bills (an interactive
// step) finds the same step waiting on the next visit.
TEST_F(FirstGame, TurnCutOffAtTheBillsResumesThere)
{
    {
        PtyCaller caller;
        Connect(caller);
        ASSERT_TRUE(Play(caller, {{"PAUSED", " "},
                                  {"Which one?", "2"},
                                  {"Which one?", "4"},
                                  {"join this game?", "y"},
                                  {"Enter the name of your ruler:", "Captain Tester\r"},
                                  {"ale?", "f"},
                                  {"Is this correct?", "y"},
                                  {"view the instructions?", "n"},
                                  {"Which one would you like?", "\r"},
                                  {"Choose a name for your new empire:", "Testoria\r"},
                                  {"Name your empire Testoria?", "y"},
                                  {"Which one?", "4"},
                                  {"What would you like to do?", "\r"},
                                  {"PAUSED", " "},
                                  {"Pay everything automatically?", ""}}));
        caller.HangUp();
        // 1 when the program was waiting for the answer, 2 when it was still
        // sending the question as the line went.
        int code = caller.Wait();
        EXPECT_TRUE(code == 1 || code == 2) << code;
    }
    EXPECT_FALSE(dir_.Exists("InUse.VX"));

    PtyCaller again;
    Connect(again);
    ASSERT_TRUE(Play(again, {{"PAUSED", " "},
                             {"Which one?", "2"},
                             {"Which one?", "4"},
                             {"Continuing previously interrupted turn...", ""},
                             {"Pay everything automatically?", "\r"}}));
    const std::string seen = PlainText(again.Seen());
    const std::size_t resumed = seen.find("Continuing previously interrupted turn...");
    EXPECT_EQ(seen.find("PAUSED", resumed), seen.find("PAUSED", seen.find("Pay everything")))
        << "the status and production steps ran again:\n" << seen;
    EXPECT_EQ(seen.find("megatons of food grown", resumed), std::string::npos) << seen;
}

} // namespace
} // namespace qel::test
