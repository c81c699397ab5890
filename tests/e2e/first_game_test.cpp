// The whole road of a new user: the sysop resets a game, a remote caller
// joins over the serial line, plays the day's five turns, is refused a
// sixth and leaves; a second visit the same day is told the turns are used.
#include <gtest/gtest.h>

#include <string>

#include "caller_script.h"
#include "play_steps.h"
#include "pty_caller.h"
#include "run_qel.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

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

// The quiet answers, and no message sent at the end of a turn.
const std::vector<Step> kYearAnswers = [] {
    std::vector<Step> answers = QuietYearAnswers();
    answers.push_back({"Do you wish to send a message?", "\r"});
    answers.push_back({"or [N]one? ", "n"});
    return answers;
}();

// Answers the year's questions until `until` arrives.
::testing::AssertionResult AnswerUntil(PtyCaller& caller, const Step& until)
{
    return AnswerUntil(caller, until, kYearAnswers);
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// One year; the last of the day ends at the galaxy menu.
::testing::AssertionResult PlayTurn(PtyCaller& caller, bool last)
{
    return last ? AnswerUntil(caller, {"[Galaxy Menu]", ""}) : AnswerUntil(caller, {"Continue?", "\r"});
}

TEST_F(FirstGame, NewRulerPlaysTheDaysTurnsAndIsRefusedMore)
{
    {
        PtyCaller caller;
        Connect(caller);
        ASSERT_TRUE(Play(caller, {{"PAUSED", " "}, {"Which one?", "2"}, {"Join this Game", ""}, {"Which one?", "4"}}));
        ASSERT_TRUE(Play(caller, JoinSteps("Captain Tester", "Testoria")));
        ASSERT_TRUE(Play(caller, {
                                     {"Which one?", "4"},
                                     {"[Diplomacy]", ""},
                                     {"What would you like to do?", "\r"},
                                     {"buy a lottery ticket for", "n"},
                                     {"buy Super Daily Lottery Tickets?", "n"},
                                 }));
        for (int turn = 1; turn <= 5; ++turn)
            ASSERT_TRUE(PlayTurn(caller, turn == 5)) << "turn " << turn;
        // "Continue" is asked after each of the first four years, not the fifth.
        EXPECT_EQ(Occurrences(PlainText(caller.Seen()), "Continue?  [Y/n]"), 4);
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
                                  {"buy a lottery ticket for", "n"},
                                  {"buy Super Daily Lottery Tickets?", "n"},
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
