/*
 * Keeps one locked file per running process and reads the others' files to tell who is online.
 * EnterPresence installs this process's file, SetPresenceEmpire replaces it when the empire
 * changes, and LeavePresence removes it; all three work on the single state behind Own(). The
 * queries keep no list of their own: OnlineCallers scans the directory on each call, and
 * OtherNodeOf and OthersPlayingText filter its result.
 */
#include "storage/galaxy/presence.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "platform/files.h"
#include "platform/locked_file.h"
#include "platform/turn_lock.h"
#include "config/text.h"
#include "terminal/drop_files.h"

namespace qel {

namespace {

constexpr const char* kSuffix = ".ON";

struct Presence {
    LockedFile file;
    std::string path;
    int node = 0;
    std::string user;
    std::string empire;
};

Presence& Own()
{
    // Never deleted, so no destructor closes the file at exit; LeavePresence has to be called to
    // remove it.
    static auto* own = new Presence;
    return *own;
}

// The process a presence file belongs to: its name is the process id.
long PidOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // strtol stops at the first character that is not a digit, so "Nodes/4711.ON" gives 4711.
    return std::strtol(path.c_str() + (slash == std::string::npos ? 0 : slash + 1), nullptr, 10);
}

std::string OwnPath() { return std::string(kNodesDirectory) + "/" + std::to_string(::getpid()) + kSuffix; }

} // namespace

std::string PresenceText(int node, const std::string& user, const std::string& empire)
{
    // The names go in as given; ParsePresence filters them on reading.
    return std::to_string(node) + "\n" + user + "\n" + empire + "\n";
}

std::optional<OnlineCaller> ParsePresence(const std::string& text)
{
    const std::vector<std::string_view> lines = TextLines(text);
    // Digits only, so a text whose node is negative is rejected as a whole.
    if (lines.size() < 3 || lines[0].empty() ||
        !std::all_of(lines[0].begin(), lines[0].end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    OnlineCaller caller;
    // Six digits at most keep stoi within int: "1234567" is read as 123456 instead of throwing.
    caller.node = std::stoi(std::string(lines[0].substr(0, 6)));
    caller.user = NameCharacters(lines[1]);
    caller.empire = NameCharacters(lines[2]);
    return caller;
}

bool EnterPresence(int node, const std::string& user)
{
    Presence& own = Own();
    (void)MakeDirectories(kNodesDirectory);
    RemoveUnheldFilesIn(kNodesDirectory, kSuffix);
    own.path = OwnPath();
    own.node = node;
    own.user = user;
    return own.file.Install(own.path, PresenceText(node, user, own.empire), LockedFile::Mode::Replace) ==
           LockedFile::Put::Done;
}

bool InPresence() { return Own().file.IsOpen(); }

void LeavePresence()
{
    Presence& own = Own();
    if (!own.file.IsOpen())
        return;
    own.file.RemoveAndClose(own.path);
}

void SetPresenceEmpire(const std::string& empire)
{
    Presence& own = Own();
    // An empire named before EnterPresence is dropped, not remembered for later.
    if (!own.file.IsOpen() || own.empire == empire)
        return;
    own.empire = empire;
    // The new text goes in whole under a new name, locked before it takes
    // the old one's place: a reader finds one or the other, never a part.
    (void)own.file.Install(own.path, PresenceText(own.node, own.user, own.empire), LockedFile::Mode::Replace);
}

std::vector<OnlineCaller> OnlineCallers()
{
    std::vector<OnlineCaller> callers;
    // With no file of its own open the path is empty, and no entry is marked as self.
    const std::string own = Own().file.IsOpen() ? Own().path : std::string();
    for (const HeldFile& held : HeldFilesIn(kNodesDirectory, kSuffix))
        if (std::optional<OnlineCaller> caller = ParsePresence(held.text)) {
            caller->self = held.path == own;
            caller->pid = PidOfPath(held.path);
            callers.push_back(*caller);
        }
    // Entries with the same node number keep the order in which the scan found them.
    std::stable_sort(callers.begin(), callers.end(),
                     [](const OnlineCaller& a, const OnlineCaller& b) { return a.node < b.node; });
    return callers;
}

std::optional<OnlineCaller> OtherNodeOf(const std::string& user)
{
    // Entries without a user are skipped, so an empty name finds nobody.
    for (const OnlineCaller& caller : OnlineCallers())
        if (!caller.self && !caller.user.empty() && EqualsIgnoreCase(caller.user, user))
            return caller;
    return std::nullopt;
}

std::string OthersPlayingText()
{
    std::string text;
    for (const OnlineCaller& caller : OnlineCallers()) {
        if (caller.self || caller.user.empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += caller.Shown() + " (node " + std::to_string(caller.node) + ")";
    }
    return text;
}

} // namespace qel
