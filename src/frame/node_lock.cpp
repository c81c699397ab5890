#include "frame/node_lock.h"

#include "config/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/locked_file.h"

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

NodeLock::Result NodeLock::Acquire(const std::string& caller, char separator)
{
    caller_ = caller;
    separator_ = separator;
    // A few rounds cover a lock file that another node removes or replaces
    // while this one looks at it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        LockedFile file;
        LockedFile::Open opened = file.CreateNew(path_);
        // Another node may have taken the file this one just created before
        // this one got its flock (it found it empty, so stale): then it is
        // that node's lock now.
        if (opened == LockedFile::Open::Opened && !file.ReadAll().empty())
            continue;
        if (opened == LockedFile::Open::AlreadyExists) {
            opened = file.OpenExisting(path_);
            if (opened == LockedFile::Open::Failed)
                continue; // removed in between: try to create it again
            std::int64_t age = static_cast<std::int64_t>(UtcNow()) - NodeLockTime(file.ReadAll());
            if (age <= kStaleLockSeconds && age >= -kStaleLockSeconds)
                return Result::InUse;
        }
        if (opened == LockedFile::Open::Failed)
            return Result::Failed;
        if (!file.IsStill(path_))
            continue;
        lastWritten_ = UtcNow();
        if (!file.Rewrite(NodeLockText(caller_, lastWritten_, separator_)))
            return Result::Failed;
        held_ = true;
        return Result::Acquired;
    }
    return Result::Failed;
}

bool NodeLock::WriteNow()
{
    LockedFile file;
    if (file.OpenExisting(path_) != LockedFile::Open::Opened)
        return false;
    lastWritten_ = UtcNow();
    return file.Rewrite(NodeLockText(caller_, lastWritten_, separator_));
}

void NodeLock::RefreshIfDue(DateTime interval)
{
    if (held_ && UtcNow() - lastWritten_ >= interval)
        (void)WriteNow();
}

void NodeLock::Release()
{
    if (held_)
        RemoveFile(path_);
    held_ = false;
}

} // namespace qel
