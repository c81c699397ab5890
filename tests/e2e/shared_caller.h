#pragma once
// Callers of one shared game ("Nodes.Shared" on), each on a pseudo-terminal
// as the program's standard I/O with a DOOR32.SYS of its own node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "play_steps.h"
#include "pty_caller.h"

namespace qel::test {

struct SharedCaller {
    std::string user;   // the drop file's name, e.g. "Amber Caller"
    std::string ruler;  // e.g. "Amber Ruler"
    std::string empire; // e.g. "Amber"
    int node = 1;
    std::unique_ptr<PtyCaller> line;
};

// The caller of `name` ("Amber") on `node`: "Amber Caller", who rules
// Amber as "Amber Ruler"; the line is not started.
SharedCaller Named(const std::string& name, int node);

// A game reset with the defaults and shared by its nodes, with `resources`
// more lines for its RESOURCE.DAT.
::testing::AssertionResult PrepareSharedGame(const std::string& directory, const std::string& resources = "");

// Starts the caller's visit on its node (its own DOOR32.SYS in
// "node<n>/"), with `arguments` more.
::testing::AssertionResult StartShared(SharedCaller& caller, const std::string& directory,
                                       const std::vector<std::string>& arguments = {});

// StartShared and EnterGalaxy, then into the play of the caller's empire.
::testing::AssertionResult StartPlaying(SharedCaller& caller, const std::string& directory);

// From the title to the galaxy menu.
::testing::AssertionResult EnterGalaxy(SharedCaller& caller);
// At the galaxy menu: joins as the caller's ruler and empire, taking the
// first free slot, and is back at the galaxy menu's prompt.
::testing::AssertionResult JoinShared(SharedCaller& caller);
// Past the pauses of a long screen to a menu's "Which one?".
::testing::AssertionResult ToMenuPrompt(SharedCaller& caller);
// At the galaxy menu's prompt (already seen): leaves the galaxy and the
// program (code 0).
::testing::AssertionResult LeaveShared(SharedCaller& caller);

// The questions of a year answered quietly, no weapon bought from the
// arms traders, the start of the day's questions, and no message or other
// choice at the end of a turn.
std::vector<Step> SharedYearAnswers();

// As AnswerUntil of play_steps.h, for a caller that may hear of arrivals:
// the question a notice interrupts and writes again is answered once, and
// 200 texts are allowed.
::testing::AssertionResult AnswerUntilShared(PtyCaller& line, const Step& until, const std::vector<Step>& answers);

// Callers named after `names` ("Amber", "Basalt"...) on nodes 1, 2, ...,
// joined one after the other and left at the galaxy menu.
::testing::AssertionResult JoinAll(const std::string& directory, std::vector<SharedCaller>& callers,
                                   const std::vector<std::string>& names);

} // namespace qel::test
