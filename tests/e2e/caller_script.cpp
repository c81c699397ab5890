#include "caller_script.h"

#include "game_files.h"
#include "run_qel.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace qel::test {

namespace {

// What a ruler answers to each question a year may ask. Which questions
// come depends on how the year goes (a shortage of food, a civil war).
const std::vector<Step> kYearAnswers = {
    {"PAUSED", " "},
    {"Pay everything automatically?", "\r"},
    {"or [C]ontinue?", "c"},
    {"How much will you give?", "\r"},
    {"Do you wish to reconsider your actions?", "n"},
    {"or [Q]uit?", "q"},
    {" turns.\nWhich one?", "\r"},
    {"Do you wish to send a message?", "\r"},
    {"or [N]one? ", "n"},
    {"Donate to the Galactic Coordinator?", "n"},
    {"Deposit the rest of your funds into the bank?", "n"},
    {"Display hints to avoid civil wars?", "n"},
};

using Clock = std::chrono::steady_clock;

// Answers until `until` arrives or the deadline passes; `failure` says
// what went wrong when something else was asked.
Answered Answer(PtyCaller& caller, const Step& until, const std::vector<Step>& moreAnswers,
                Clock::time_point deadline, std::string& failure)
{
    std::vector<Step> answers = kYearAnswers;
    answers.insert(answers.end(), moreAnswers.begin(), moreAnswers.end());
    std::vector<std::string> texts{until.waitFor};
    for (const Step& answer : answers)
        texts.emplace_back(answer.waitFor);
    for (int questions = 0; questions < 1000; ++questions) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Answered::TimeUp;
        // A question waits 10 seconds at most; a shorter wait is the rest of
        // the time given.
        const int wait = static_cast<int>(std::min<long long>(left + 1, 10000));
        int found = caller.NextOf(texts, wait);
        if (found < 0) {
            if (wait < 10000)
                return Answered::TimeUp;
            failure = "never saw \"" + std::string(until.waitFor) + "\"\n" + caller.Seen();
            return Answered::Failed;
        }
        if (found == 0) {
            caller.Type(until.keys);
            return Answered::Arrived;
        }
        caller.Type(answers[static_cast<std::size_t>(found - 1)].keys);
    }
    failure = "too many questions\n" + caller.Seen();
    return Answered::Failed;
}

} // namespace

std::vector<Step> StartOfDay()
{
    return {
        {"What would you like to do?", "\r"},
        {"buy a lottery ticket for", "n"},
        {"buy Super Daily Lottery Tickets?", "n"},
    };
}

::testing::AssertionResult EnterPlay(PtyCaller& caller)
{
    return Play(caller, {{"PAUSED", " "}, {"Which one?", "2"}, {"Which one?", "4"}});
}

::testing::AssertionResult Play(PtyCaller& caller, std::initializer_list<Step> steps)
{
    return Play(caller, std::vector<Step>(steps));
}

std::vector<Step> JoinAsCaptainTester()
{
    return {
        {"join this game?", "y"},
        {"Enter the name of your ruler:", "Captain Tester\r"},
        {"ale?", "m"},
        {"Is this correct?", "y"},
        {"view the instructions?", "n"},
        {"Which one would you like?", "\r"},
        {"Choose a name for your new empire:", "Testoria\r"},
        {"Name your empire Testoria?", "y"},
        {"and you now rule Testoria.", ""},
    };
}

::testing::AssertionResult Play(PtyCaller& caller, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        if (!caller.Next(step.waitFor))
            return ::testing::AssertionFailure() << "never saw \"" << step.waitFor << "\"\n"
                                                 << caller.Seen();
        caller.Type(step.keys);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AnswerUntil(PtyCaller& caller, const Step& until)
{
    std::string failure;
    if (Answer(caller, until, {}, Clock::now() + std::chrono::hours(1), failure) == Answered::Arrived)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failure;
}

Answered AnswerFor(PtyCaller& caller, const Step& until, const std::vector<Step>& moreAnswers, int timeoutMs)
{
    std::string failure;
    return Answer(caller, until, moreAnswers, Clock::now() + std::chrono::milliseconds(timeoutMs), failure);
}

::testing::AssertionResult Connect(PtyCaller& caller, const std::string& directory,
                                   const std::string& moreResources, const std::vector<std::string>& arguments,
                                   const std::string& resourceFile)
{
    if (!caller.Ready())
        return ::testing::AssertionFailure() << "no pseudo-terminal";
    std::ofstream(directory + "/" + resourceFile, std::ios::trunc)
        << "Serial.Device \"" << caller.Device() << "\"\nRandom.Seed 4242\n" << moreResources;
    if (!caller.Start(directory, arguments))
        return ::testing::AssertionFailure() << "qel did not start";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrepareJoinedGame(const std::string& directory, int& slot)
{
    QelRun reset = RunQel(directory, {"Reset", "-Reset.Defaults"});
    if (reset.exitCode != 0)
        return ::testing::AssertionFailure() << "the reset ended with " << reset.exitCode << "\n" << reset.output;
    std::ofstream(directory + "/DOORFILE.VX", std::ios::trunc)
        << "Test Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n";
    PtyCaller caller;
    ::testing::AssertionResult joined = Connect(caller, directory);
    if (joined)
        joined = Play(caller, {{"PAUSED", " "}, {"Which one?", "2"}, {"Which one?", "4"}});
    if (joined)
        joined = Play(caller, JoinAsCaptainTester());
    if (joined)
        joined = Play(caller, {{"Which one?", "q"}, {"Which one?", "q"}});
    if (!joined)
        return joined;
    if (int code = caller.Wait(); code != 0)
        return ::testing::AssertionFailure() << "the visit ended with " << code << "\n" << caller.Seen();
    std::optional<StoredGame> game = ReadStoredGame(directory);
    if (!game)
        return ::testing::AssertionFailure() << "the stored game does not unseal";
    for (slot = 0; slot < static_cast<int>(game->empires.size()); ++slot)
        if (game->empires[static_cast<std::size_t>(slot)].Name() == "Testoria")
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Testoria was not stored";
}

::testing::AssertionResult PlayTurn(PtyCaller& caller, bool last)
{
    return last ? AnswerUntil(caller, {"[Galaxy Menu]", ""}) : AnswerUntil(caller, {"Continue?", "\r"});
}

} // namespace qel::test
