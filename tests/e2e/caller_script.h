#pragma once
// More scripts for a remote caller of the real binary, on top of the steps
// of play_steps.h: a prepared game, the start of play, and answering a
// year's questions for a while (so that a test can kill the program at a
// moment of its choosing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_steps.h"
#include "pty_caller.h"

namespace qel::test {

// The questions of the first play of a day, before the years: the
// diplomacy menu left, no lottery tickets.
std::vector<Step> StartOfDay();

// From the question whether to join, at the galaxy menu's join item, to
// the new ruler's greeting: `ruler`, male, takes the first free slot for
// `empire`.
std::vector<Step> JoinSteps(const std::string& ruler, const std::string& empire);

// From the title to the play of the caller's empire.
::testing::AssertionResult EnterPlay(PtyCaller& caller);

// Answers a year's quiet questions, no message sent, and `moreAnswers`, in
// whatever order they come, until `until` arrives and its keys are typed
// (Arrived), or until `timeoutMs` have passed (TimeUp); Failed when
// something else was asked.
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

} // namespace qel::test
