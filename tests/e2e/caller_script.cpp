/*
 * Drives a remote caller's session with qel over a pseudo-terminal, pairing each prompt with the
 * keys to type. Fixed scripts suit stretches where the order of questions is known, while
 * AnswerFor handles a year of play, where it isn't. Connect has to come first, since it writes the
 * resource file and starts the program the scripts talk to. PrepareJoinedGame chains these pieces
 * into a reset game that one ruler has joined.
 */
#include "caller_script.h"

#include "game_files.h"
#include "run_qel.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace qel::test {

using Clock = std::chrono::steady_clock;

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

// The empire's name is also part of the expected prompts, so the script advances only if the
// program echoes it exactly as typed.
std::vector<Step> JoinSteps(const std::string& ruler, const std::string& empire)
{
    return {
        {"join this game?", "y"},
        {"Enter the name of your ruler:", ruler + "\r"},
        {"ale?", "m"},
        {"Is this correct?", "y"},
        {"view the instructions?", "n"},
        {"Which one would you like?", "\r"},
        {"Choose a name for your new empire:", empire + "\r"},
        {"Name your empire " + empire + "?", "y"},
        {"and you now rule " + empire + ".", ""},
    };
}

Answered AnswerFor(PtyCaller& caller, const Step& until, const std::vector<Step>& moreAnswers, int timeoutMs)
{
    // One deadline covers the whole exchange, so answering a question doesn't extend the time.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<Step> answers = QuietYearAnswers();
    answers.push_back({"Do you wish to send a message?", "\r"});
    answers.push_back({"or [N]one? ", "n"});
    answers.insert(answers.end(), moreAnswers.begin(), moreAnswers.end());
    // `until` takes index 0 and the answers follow in order, so a match at index 3 belongs to
    // answers[2].
    std::vector<std::string> texts{until.waitFor};
    for (const Step& answer : answers)
        texts.emplace_back(answer.waitFor);
    // The cap ends a run that keeps asking known questions without ever reaching `until`; it
    // counts as Failed.
    for (int questions = 0; questions < 1000; ++questions) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Answered::TimeUp;
        // A question waits 10 seconds at most; a shorter wait is the rest of
        // the time given.
        const int wait = static_cast<int>(std::min<long long>(left + 1, 10000));
        const int found = caller.NextOf(texts, wait);
        // With 4000 ms left the wait is 4001, and silence means the time ran out. With 25000 left
        // it is capped at 10000, and silence means an unexpected question or a stall.
        if (found < 0)
            return wait < 10000 ? Answered::TimeUp : Answered::Failed;
        if (found == 0) {
            caller.Type(until.keys);
            return Answered::Arrived;
        }
        caller.Type(answers[static_cast<std::size_t>(found - 1)].keys);
    }
    return Answered::Failed;
}

::testing::AssertionResult Connect(PtyCaller& caller, const std::string& directory,
                                   const std::string& moreResources, const std::vector<std::string>& arguments,
                                   const std::string& resourceFile)
{
    if (!caller.Ready())
        return ::testing::AssertionFailure() << "no pseudo-terminal";
    // The temporary stream closes at the end of this statement, so the file is complete before qel
    // starts.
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
        joined = Play(caller, JoinSteps("Captain Tester", "Testoria"));
    if (joined)
        joined = Play(caller, {{"Which one?", "q"}, {"Which one?", "q"}});
    if (!joined)
        return joined;
    // The program must have exited before its stored game is read below.
    if (int code = caller.Wait(); code != 0)
        return ::testing::AssertionFailure() << "the visit ended with " << code << "\n" << caller.Seen();
    std::optional<StoredGame> game = ReadStoredGame(directory);
    if (!game)
        return ::testing::AssertionFailure() << "the stored game does not unseal";
    // The loop counts in the caller's variable, which therefore holds the empire's index on
    // success. If no name matches, it is left at the number of empires; earlier failures leave it
    // untouched.
    for (slot = 0; slot < static_cast<int>(game->empires.size()); ++slot)
        if (game->empires[static_cast<std::size_t>(slot)].Name() == "Testoria")
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Testoria was not stored";
}

} // namespace qel::test
