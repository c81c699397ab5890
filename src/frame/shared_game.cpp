#include "frame/shared_game.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <iterator>
#include <sys/stat.h>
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
#include "platform/turn_lock.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/presence.h"
#include "storage/galaxy/system_record.h"
#include "storage/stream_file.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/system_log.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

using SteadyClock = std::chrono::steady_clock;

// What a stream file looked like when this process last looked: another
// process's append or rewrite changes it.
struct FileStamp {
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modifiedNs = -1;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return {status.st_ino, status.st_size,
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// True when the file changed since `last`, which becomes its stamp now.
bool ChangedSince(const std::string& path, FileStamp& last)
{
    const FileStamp now = StampOf(path);
    const bool changed = !(now == last);
    last = now;
    return changed;
}

struct SharedGame {
    TurnLock lock;
    bool started = false;
    bool ended = false;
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

// The notices for the caller's next prompt, on lines of their own above
// the prompt that is already on its line.
void WriteNotices()
{
    UserStream& out = Caller();
    // A raw prompt (the pause) cannot be written again after them: they
    // wait for the next prompt.
    if (out.Raw())
        return;
    const std::vector<std::string> notices = TakeArrivalNotices();
    if (notices.empty())
        return;
    const SavedLine line = out.CurrentLine();
    const ColorPair color = out.WantedColor();
    out << "\n";
    for (const std::string& notice : notices)
        out << ColorPair(14) << notice << "\n";
    out.RewriteLine(line);
    out.SetColor(color.foreground, color.background);
}

// Saves what the step changed and tells the others that it wrote.
void StoreStep(SharedGame& shared)
{
    // A saved galaxy wrote the system record with it (its galaxy check is
    // new); otherwise the record goes alone when this step changed it.
    const bool galaxySaved = GalaxyChangedSinceStored() && SaveGalaxy();
    if (!galaxySaved && System().Encoded() != shared.systemStored)
        (void)SaveSystemRecord();
    shared.systemStored = System().Encoded();
    if (DiskChangeCount() == shared.diskChangesAtBegin)
        return;
    if (shared.lock.SetCounter(shared.known + 1))
        ++shared.known;
    // This process's own writes to the streams are no news to it.
    shared.reports = StampOf(LiveFileName(kReportFile));
    shared.events = StampOf(LiveFileName(kDelayedEventFile));
}

// The lock goes back first; what the step wrote reaches the disk after,
// before the caller sees the answer.
void GiveLock(SharedGame& shared)
{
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
    if (std::FILE* file = std::fopen(path.c_str(), "a")) {
        (void)std::fwrite(line.data(), 1, line.size(), file);
        (void)std::fclose(file);
    }
}

} // namespace

bool NodesShared() { return Resource(Setting::NodesShared).AsBool(); }

void BeginStep()
{
    SharedGame& shared = Shared();
    if (!shared.started || shared.ended || shared.lock.Held())
        return;
    if (!shared.lock.Take())
        return;
    shared.begun = SteadyClock::now();
    DeferSyncs();
    SetCallerOutputDeferred(true);
    const std::uint64_t counter = shared.lock.Counter();
    if (counter != shared.known) {
        shared.known = counter;
        CatchUp(shared);
        shared.systemStored = System().Encoded();
    }
    shared.diskChangesAtBegin = DiskChangeCount();
}

void EndStep()
{
    SharedGame& shared = Shared();
    if (!shared.started || shared.ended || !shared.lock.Held())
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
    if (!shared.started || shared.ended)
        return;
    BeginStep();
    shared.ended = true;
    StoreStep(shared);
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
    (void)::mkdir(kNodesDirectory, 0777);
    if (!shared.lock.Open(kTurnLockFile))
        return SharedStart::Failed;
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
