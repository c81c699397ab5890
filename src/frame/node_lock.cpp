#include "frame/node_lock.h"

#include "config/text.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace qel {

namespace {

// The lock's times are UTC seconds: in local time a daylight-saving change
// would make a live lock look an hour older (and be taken over) or keep a
// stale one an hour longer.
DateTime UtcNow() { return static_cast<DateTime>(GetClock().UtcSeconds()); }

} // namespace

std::string NodeLockText(const std::string& caller, DateTime taken, char separator)
{
    return caller + "\r\n" + NumberWithSeparators(taken, separator) + "\r\n" +
           "\r\nThis file tells QEL that this user is still playing QEL." +
           "\r\nIf you delete this file, another user will be able to play." +
           "\r\nThis is to prevent multiple nodes from playing simultaneously.\r\n";
}

DateTime NodeLockTime(const std::string& text)
{
    auto lineEnd = text.find_first_of("\r\n");
    if (lineEnd == std::string::npos)
        return 0;
    std::size_t start = text.find_first_not_of("\r\n", lineEnd);
    if (start == std::string::npos)
        return 0;
    std::int64_t value = 0;
    bool negative = false;
    for (std::size_t i = start; i < text.size() && text[i] != '\r' && text[i] != '\n'; ++i) {
        char c = text[i];
        if (c == '-' && value == 0)
            negative = true;
        if (IsDigit(static_cast<unsigned char>(c)) && value < INT32_MAX)
            value = value * 10 + (c - '0');
    }
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<DateTime>(negative ? -value : value);
}

bool NodeLockFresh(DateTime taken, DateTime now)
{
    std::int64_t age = static_cast<std::int64_t>(now) - taken;
    return age <= kStaleLockSeconds && age >= -kStaleLockSeconds;
}

NodeLock::Result NodeLock::Acquire(const std::string& caller, char separator)
{
    caller_ = caller;
    separator_ = separator;
    // A few rounds cover a lock file that another node creates, removes or
    // replaces while this one looks at it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        LockedFile existing;
        LockedFile::Mode mode = LockedFile::Mode::Replace;
        switch (existing.OpenExisting(path_)) {
        case LockedFile::Found::Missing: mode = LockedFile::Mode::CreateOnly; break;
        case LockedFile::Found::Held: return Result::InUse;
        case LockedFile::Found::Unlockable:
            if (NodeLockFresh(NodeLockTime(existing.ReadAll()), UtcNow()))
                return Result::InUse;
            break;
        case LockedFile::Found::Free: break;
        case LockedFile::Found::NotAFile: return Result::NotAFile;
        case LockedFile::Found::Failed: return Result::Failed;
        }
        // The file this run looked at must still be the one at the name,
        // or another node got there first.
        if (mode == LockedFile::Mode::Replace && !existing.IsStill(path_))
            continue;
        if (WriteNow(mode)) {
            held_ = true;
            return Result::Acquired;
        }
        if (!FileExists(path_) || mode == LockedFile::Mode::Replace)
            return Result::Failed;
    }
    return Result::Failed;
}

bool NodeLock::WriteNow(LockedFile::Mode mode)
{
    DateTime now = UtcNow();
    if (file_.Install(path_, NodeLockText(caller_, now, separator_), mode) != LockedFile::Put::Done)
        return false;
    lastWritten_ = now;
    return true;
}

// The new time goes into a new file that replaces the old one whole, so a
// full disk leaves the old lock as it was. A lock file that is no longer
// this run's (the sysop removed it, another node took its place) is left
// alone.
void NodeLock::RefreshIfDue(DateTime interval)
{
    if (!held_ || UtcNow() - lastWritten_ < interval)
        return;
    if (!file_.IsStill(path_)) {
        lastWritten_ = UtcNow();
        return;
    }
    (void)WriteNow(LockedFile::Mode::Replace);
}

void NodeLock::Release()
{
    if (held_)
        file_.RemoveAndClose(path_);
    held_ = false;
}

} // namespace qel
