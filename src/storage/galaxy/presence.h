#pragma once
// Who is playing now, when callers on several nodes share one game: every
// process holds a small file in "Nodes" under an flock for as long as it
// lives, naming its node, its caller and the empire the caller rules. The
// kernel drops the flock of a process that dies, so a dead node stops
// counting at once, whatever killed it.
#include <optional>
#include <string>
#include <vector>

namespace qel {

inline constexpr const char* kNodesDirectory = "Nodes";

struct OnlineCaller {
    int node = 0;
    std::string user;    // the caller's name from the drop file
    std::string empire;  // the empire the caller rules; empty before joining
    bool self = false;   // this process
    long pid = 0;        // the process, from the file's name

    // The name the others see: the empire's, else the caller's.
    const std::string& Shown() const { return empire.empty() ? user : empire; }
};

// This process's file, created (and files of dead processes cleared away)
// while the caller holds the turn lock. False when it cannot be written.
[[nodiscard]] bool EnterPresence(int node, const std::string& user);
bool InPresence();
// Removes this process's file (at the end of the run).
void LeavePresence();
// Names the empire this process's caller rules (empty for none).
void SetPresenceEmpire(const std::string& empire);
// Every live process's entry, in node order.
std::vector<OnlineCaller> OnlineCallers();
// Another live process whose caller has this name (any case).
std::optional<OnlineCaller> OtherNodeOf(const std::string& user);
// "Basalt (node 2), Cobalt (node 3)" for the callers of other processes
// (sysop runs, with no caller, left out); empty when there are none.
std::string OthersPlayingText();

// The file's text and its reading, one field a line. What it names is
// shown to other callers: control and escape bytes are left out.
std::string PresenceText(int node, const std::string& user, const std::string& empire);
std::optional<OnlineCaller> ParsePresence(const std::string& text);

} // namespace qel
