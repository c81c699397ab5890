#pragma once
// The node lock "InUse.VX": only one node plays the game at a time. The
// holder's file names the caller and the time it was taken, and the holder
// keeps an advisory lock on it for the whole run: a lock file whose
// advisory lock nobody holds was left by a run that is gone (killed,
// crashed, the machine restarted) and is taken over at once. Where no
// advisory lock can be taken, the file's time decides: the holder
// refreshes it while the visit lasts, and a lock file more than an hour
// old is stale.
#include <string>

#include "platform/locked_file.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr const char* kNodeLockFile = "InUse.VX";
inline constexpr DateTime kStaleLockSeconds = 3600;

// The file's contents for a caller and a time in UTC seconds since 1970
// (CR LF line ends).
std::string NodeLockText(const std::string& caller, DateTime taken, char thousandsSeparator);

// The time line of a lock file read back as a number; separators and other
// non-digits are skipped. 0 when there is no such line.
DateTime NodeLockTime(const std::string& text);

// True when a lock file taken at `taken` still keeps others out at `now`:
// no more than an hour old (either way, for a clock set back).
bool NodeLockFresh(DateTime taken, DateTime now);

class NodeLock {
public:
    // Failed: the lock could not be written (disk full, a quota); NotAFile:
    // something that is no regular file lies at the lock's name.
    enum class Result { Acquired, InUse, Failed, NotAFile };

    explicit NodeLock(std::string path = kNodeLockFile) : path_(std::move(path)) {}

    // Takes the lock unless another live run holds it (or, where no
    // advisory lock can be had, unless its file is no more than an hour
    // old). A failed write leaves no lock file behind.
    Result Acquire(const std::string& caller, char thousandsSeparator);
    // Writes the current time into the held lock once `intervalSeconds` passed.
    void RefreshIfDue(DateTime intervalSeconds = 300);
    // Deletes the lock file if this process holds it and it is still the
    // file this process wrote.
    void Release();
    bool Held() const { return held_; }

private:
    bool WriteNow(LockedFile::Mode mode);

    std::string path_;
    LockedFile file_;
    std::string caller_;
    char separator_ = ',';
    DateTime lastWritten_ = 0;
    bool held_ = false;
};

} // namespace qel
