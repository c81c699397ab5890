#pragma once
// Several callers in one galaxy at once ("Nodes.Shared"). Each process
// plays in steps: a step runs from one key to the next wait for a key and
// holds the turn lock "Nodes/Turn.LCK" all the while; it begins on the
// state the last step of any process left (the galaxy is loaded again in
// place when another process wrote since) and ends by saving what it
// changed, giving the lock back and only then sending what it wrote to the
// caller. No lock is held while a caller thinks or while output goes out.
//
// Off (the default) the node lock "InUse.VX" keeps to one node at a time
// as before, and nothing here runs.
#include <string>

namespace qel {

inline constexpr const char* kTurnLockFile = "Nodes/Turn.LCK";

// The resource "Nodes.Shared".
bool NodesShared();

// NotAFile: something that is no regular file lies at the turn lock's name.
enum class SharedStart { Started, SamePlayer, NotAFile, Failed };
// Opens the turn lock and begins the first step; for a caller's visit
// also refuses a caller already playing on another node (SamePlayer,
// `otherNode` names it) and enters the caller in the presence list.
SharedStart StartSharedGame(const std::string& caller, int node, bool visit, int& otherNode);

// The edges of a step; the key reader runs them around every wait.
void EndStep();
void BeginStep();

// The last step of the run: saves what is left, leaves the presence list
// and gives the lock back for good. Runs once; the program's end calls it.
// With "Nodes.Timing" naming a file, it appends one line to it: how long
// each step of the run held the lock, in microseconds (for the benchmark).
void EndSharedGame();

} // namespace qel
