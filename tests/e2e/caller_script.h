#pragma once
// Scripts for a remote caller of the real binary: texts to wait for and
// the keys to type once each has arrived.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "pty_caller.h"

namespace qel::test {

struct Step {
    const char* waitFor;
    const char* keys;
};

// The questions of the first play of a day, before the years: the
// diplomacy menu left, no lottery tickets.
std::vector<Step> StartOfDay();

// Types each step's keys once its text has arrived; false (with what the
// caller saw) when a text never came.
::testing::AssertionResult Play(PtyCaller& caller, std::initializer_list<Step> steps);
::testing::AssertionResult Play(PtyCaller& caller, const std::vector<Step>& steps);

// From the question whether to join, at the galaxy menu's join item, to
// the new ruler's greeting: Captain Tester, male, takes the first slot for
// Testoria.
std::vector<Step> JoinAsCaptainTester();

// From the title to the play of the caller's empire.
::testing::AssertionResult EnterPlay(PtyCaller& caller);

// Answers the questions of a year (every default, the markets and the
// spending left at once), in whatever order they come, until `until`
// arrives and its keys are typed; false (with what the caller saw) when
// something else was asked.
::testing::AssertionResult AnswerUntil(PtyCaller& caller, const Step& until);

// The same with more answers than a year's, giving up without a failure
// once `timeoutMs` have passed: Arrived when `until` came (and its keys
// were typed), TimeUp when the time ran out first.
enum class Answered { Arrived, TimeUp, Failed };
Answered AnswerFor(PtyCaller& caller, const Step& until, const std::vector<Step>& moreAnswers, int timeoutMs);

// Names the caller's line in the resource file `resourceFile` of the game
// (with `moreResources`, lines of the file's form) and starts qel there
// with the arguments.
::testing::AssertionResult Connect(PtyCaller& caller, const std::string& directory,
                                   const std::string& moreResources = "",
                                   const std::vector<std::string>& arguments = {},
                                   const std::string& resourceFile = "RESOURCE.DAT");

// Resets a game in `directory` with the defaults and has "Test Caller" join
// it as Captain Tester, the ruler of Testoria, and leave before playing;
// `slot` is the empire's slot.
::testing::AssertionResult PrepareJoinedGame(const std::string& directory, int& slot);

// One year; the last of the day ends at the galaxy menu.
::testing::AssertionResult PlayTurn(PtyCaller& caller, bool last);

} // namespace qel::test
