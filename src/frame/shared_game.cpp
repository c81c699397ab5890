#include "frame/shared_game.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <iterator>
#include <vector>

#include "config/resource.h"
#include "config/settings.h"
#include "covert/event.h"
#include "messages/arrival_notices.h"
#include "messages/message.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "platform/durable_file.h"
#include "platform/exit_hooks.h"
#include "platform/files.h"
#include "platform/plain_file.h"
#include "platform/turn_lock.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/presence.h"
#include "storage/galaxy/system_record.h"
#include "storage/stream_file.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/system_log.h"
#include "terminal/system_log_line.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

using SteadyClock = std::chrono::steady_clock;

// What a stream file looked like when this process last looked (nothing
// while there is none): another process's append or rewrite changes it.
using FileStamp = std::optional<FileIdentity>;

// True when the file changed since `last`, which becomes its stamp now.
bool ChangedSince(const std::string& path, FileStamp& last)
{
    const FileStamp now = RegularFileIdentity(path);
    const bool changed = now != last;
    last = now;
    return changed;
}

// A wait for the lock: after a second the caller hears whom for, after
// ten the system log names the holder; the run's last step waits only a
// moment (a stopped node may hold the lock for ever).
constexpr std::int64_t kTellCallerAfterMs = 1000;
constexpr std::int64_t kLogWaitAfterMs = 10'000;
constexpr std::int64_t kLastStepWaitMs = 500;

struct SharedGame {
    TurnLock lock;
    bool started = false;
    // The run's end has begun (EndSharedGame runs once) and its last step
    // has begun (no step begins after).
    bool ending = false;
    bool ended = false;
    // A step could not read or write the lock's counter: nothing more is
    // stored.
    bool broken = false;
    // The lock file's counter as this process last knew it: another
    // process's step that wrote anything moved it on.
    std::uint64_t known = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t diskChangesAtBegin = 0;
    SystemRecord::Bytes systemStored{};
    SteadyClock::time_point begun;
    // "Nodes.Timing": where the steps' lock times go; empty for nowhere.
    std::string timingPath;
    std::vector<std::int64_t> heldMicros;
    FileStamp reports;
    FileStamp events;
    FileStamp arrivals[3];
};

SharedGame& Shared()
{
    static auto* shared = new SharedGame;
    return *shared;
}

// Another process wrote since this one last held the lock: what it holds
// in memory is taken from the files again.
void CatchUp(SharedGame& shared)
{
    const bool readOnly = System().saveStamp == 0;
    (void)LoadSystemRecord();
    if (readOnly)
        System().saveStamp = 0;
    ReloadGalaxy();
    // What this process knows of the streams holds as long as nobody else
    // touched them: the sweeps it spares stay spared.
    if (ChangedSince(LiveFileName(kReportFile), shared.reports))
        SetNewReportsWaiting(true);
    if (ChangedSince(LiveFileName(kDelayedEventFile), shared.events))
        ResetNextDueTime(0);
    ForgetStreamLengths();
    bool arrived = false;
    const char* const watched[] = {kBattlesFile, kCovertOpFile, kMessageFile};
    for (std::size_t i = 0; i < std::size(watched); ++i)
        arrived = ChangedSince(LiveFileName(watched[i]), shared.arrivals[i]) || arrived;
    if (arrived)
        CheckArrivals();
}

// Lines of their own above the prompt that is already on its line, which
// is written again below them.
void WriteAbovePrompt(const std::vector<std::string>& lines)
{
    UserStream& out = Caller();
    const SavedLine line = out.CurrentLine();
    const ColorPair color = out.WantedColor();
    out << "\n";
    for (const std::string& text : lines)
        out << ColorPair(14) << text << "\n";
    out.RewriteLine(line);
    out.SetColor(color.foreground, color.background);
}

// The notices for the caller's next prompt.
void WriteNotices()
{
    // A raw prompt (the pause) cannot be written again after them: they
    // wait for the next prompt.
    if (Caller().Raw())
        return;
    const std::vector<std::string> notices = TakeArrivalNotices();
    if (!notices.empty())
        WriteAbovePrompt(notices);
}

// A step that cannot tell the others what it did, or learn what they did,
// would play on with a galaxy it cannot check: the run ends, saving
// nothing more.
[[noreturn]] void FailStep(SharedGame& shared, const char* what)
{
    shared.broken = true;
    const std::string line = std::string("Could not ") + what + " the turn lock " + kTurnLockFile +
                             ": the run ends without saving.";
    AppendSystemLogLine(line);
    Local() << "Error:  " << line << "\n";
    EndProgram(1);
}

// Saves what the step changed and tells the others that it wrote.
void StoreStep(SharedGame& shared)
{
    const bool galaxyChanged = GalaxyChangedSinceStored();
    const bool wrote = galaxyChanged || System().Encoded() != shared.systemStored ||
                       DiskChangeCount() != shared.diskChangesAtBegin;
    // The counter moves on before the save: a step whose counter cannot
    // be written saves nothing.
    if (wrote && !shared.lock.SetCounter(shared.known + 1))
        FailStep(shared, "write");
    if (wrote)
        ++shared.known;
    // A saved galaxy wrote the system record with it (its galaxy check is
    // new); otherwise the record goes alone when this step changed it.
    const bool galaxySaved = galaxyChanged && SaveGalaxy();
    if (!galaxySaved && System().Encoded() != shared.systemStored)
        (void)SaveSystemRecord();
    shared.systemStored = System().Encoded();
    if (!wrote)
        return;
    // This process's own writes to the streams are no news to it.
    shared.reports = RegularFileIdentity(LiveFileName(kReportFile));
    shared.events = RegularFileIdentity(LiveFileName(kDelayedEventFile));
}

// The caller of the process holding the lock, from its presence file.
std::optional<OnlineCaller> HolderOf(const SharedGame& shared)
{
    const long holder = shared.lock.Holder();
    if (holder == 0)
        return std::nullopt;
    for (const OnlineCaller& caller : OnlineCallers())
        if (caller.pid == holder)
            return caller;
    return std::nullopt;
}

std::string WaitingText(const std::optional<OnlineCaller>& holder)
{
    if (!holder)
        return "Waiting for another node...";
    const std::string node = "node " + std::to_string(holder->node);
    return holder->Shown().empty() ? "Waiting for " + node + "..."
                                   : "Waiting for " + holder->Shown() + " (" + node + ")...";
}

// Above the prompt, as the notices are (a raw prompt gets nothing), and
// sent at once: the caller is to read it while the wait goes on.
void TellCallerOfWait(const std::string& text)
{
    if (Caller().Raw())
        return;
    WriteAbovePrompt({text});
    SendCallerOutput();
}

void LogLongWait(const SharedGame& shared, std::int64_t waitedMs)
{
    const long pid = shared.lock.Holder();
    const std::optional<OnlineCaller> holder = HolderOf(shared);
    std::string by = pid == 0 ? std::string("another program") : "pid " + std::to_string(pid);
    if (holder)
        by = "node " + std::to_string(holder->node) + " (" + by + ")";
    AppendSystemLogLine("Waited " + std::to_string(waitedMs / 1000) + " seconds for the turn lock " + kTurnLockFile +
                        ", held by " + by + ".");
}

// What a wait for the lock watches: everything that ends a wait for a key
// ends it too, and it is told once to the caller and once to the log.
struct WaitNotes {
    bool told = false;
    bool logged = false;
};

bool KeepWaiting(const SharedGame& shared, WaitNotes& notes, std::int64_t waitedMs)
{
    if (shared.ending)
        return waitedMs < kLastStepWaitMs;
    EndVisitIfWaitIsOver(waitedMs);
    if (waitedMs >= kTellCallerAfterMs && !notes.told) {
        notes.told = true;
        TellCallerOfWait(WaitingText(HolderOf(shared)));
    }
    if (waitedMs >= kLogWaitAfterMs && !notes.logged) {
        notes.logged = true;
        LogLongWait(shared, waitedMs);
    }
    return true;
}

// The lock goes back first; what the step wrote reaches the disk after,
// before the caller sees the answer.
void GiveLock(SharedGame& shared)
{
    if (!shared.lock.Held())
        return;
    shared.lock.Give();
    if (!shared.timingPath.empty())
        shared.heldMicros.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - shared.begun).count());
    if (!FlushDeferredSyncs())
        WriteSystemLogLine("The game's files could not be flushed to the disk.");
}

// The answer, then the space of the files the step replaced.
void SendAnswer()
{
    SetCallerOutputDeferred(false);
    SendDeferredOutput();
    FreeReplacedFiles();
}

void AppendTimes(const SharedGame& shared)
{
    const std::string& path = shared.timingPath;
    if (path.empty() || shared.heldMicros.empty())
        return;
    std::string line;
    for (std::int64_t micros : shared.heldMicros)
        line += (line.empty() ? "" : " ") + std::to_string(micros);
    line += "\n";
    (void)AppendToFile(path, line);
}

} // namespace

bool NodesShared() { return Resource(Setting::NodesShared).AsBool(); }

void BeginStep()
{
    SharedGame& shared = Shared();
    if (!shared.started || shared.ended || shared.broken || shared.lock.Held())
        return;
    WaitNotes notes;
    const bool taken =
        shared.lock.Take([&shared, &notes](std::int64_t waitedMs) { return KeepWaiting(shared, notes, waitedMs); });
    // Only the run's last step may give up waiting.
    if (!taken && !shared.ending)
        FailStep(shared, "take");
    if (!taken)
        return;
    const std::optional<std::uint64_t> counter = shared.lock.Counter();
    if (!counter)
        FailStep(shared, "read");
    shared.begun = SteadyClock::now();
    DeferSyncs();
    SetCallerOutputDeferred(true);
    if (*counter != shared.known) {
        shared.known = *counter;
        CatchUp(shared);
        shared.systemStored = System().Encoded();
    }
    shared.diskChangesAtBegin = DiskChangeCount();
}

void EndStep()
{
    SharedGame& shared = Shared();
    if (!shared.started || shared.ended || shared.broken || !shared.lock.Held())
        return;
    WriteNotices();
    // A sweep still open here would lose under its rewrite whatever
    // another process appended meanwhile, so the step, lock and all, goes
    // on over the wait; its prompt still has to go out. The game's own
    // sweeps never ask the caller anything while they are open.
    if (OpenSweepCount() > 0) {
        SendDeferredOutput();
        return;
    }
    StoreStep(shared);
    GiveLock(shared);
    SendAnswer();
}

void EndSharedGame()
{
    SharedGame& shared = Shared();
    if (!shared.started || shared.ending)
        return;
    shared.ending = true;
    BeginStep();
    shared.ended = true;
    if (shared.lock.Held() && !shared.broken)
        StoreStep(shared);
    else if (!shared.broken && (GalaxyChangedSinceStored() || System().Encoded() != shared.systemStored))
        AppendSystemLogLine(std::string("The turn lock ") + kTurnLockFile +
                            " stayed held elsewhere: the run's last changes were not saved.");
    while (IsGalaxyOpen())
        CloseGalaxyUnsaved();
    LeavePresence();
    GiveLock(shared);
    shared.lock.Close();
    SendAnswer();
    AppendTimes(shared);
}

SharedStart StartSharedGame(const std::string& caller, int node, bool visit, int& otherNode)
{
    SharedGame& shared = Shared();
    (void)MakeDirectories(kNodesDirectory);
    switch (shared.lock.Open(kTurnLockFile)) {
    case TurnLock::Opened::Done: break;
    case TurnLock::Opened::NotAFile: return SharedStart::NotAFile;
    case TurnLock::Opened::Failed: return SharedStart::Failed;
    }
    shared.timingPath = std::string(Resource(Setting::NodesTiming).AsText());
    shared.started = true;
    BeginStep();
    if (!shared.lock.Held())
        return SharedStart::Failed;
    if (visit) {
        const std::optional<OnlineCaller> other = OtherNodeOf(caller);
        if (other || !EnterPresence(node, caller)) {
            // This run ends without a step of its own: nothing to store.
            shared.lock.Give();
            (void)FlushDeferredSyncs();
            FreeReplacedFiles();
            shared.started = false;
            SetCallerOutputDeferred(false);
            otherNode = other ? other->node : 0;
            return other ? SharedStart::SamePlayer : SharedStart::Failed;
        }
    }
    AddExitHandler(EndSharedGame);
    SetLineClosingHook(EndSharedGame);
    SetKeyWaitHooks(EndStep, BeginStep);
    return SharedStart::Started;
}

} // namespace qel
