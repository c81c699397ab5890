#pragma once
// The node lock "InUse.VX": only one node plays the game at a time. The
// holder's file names the caller and the time it was taken, and the holder
// refreshes that time while the visit lasts so that a long visit is never
// mistaken for a stale lock.
#include <string>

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

class NodeLock {
public:
    enum class Result { Acquired, InUse, Failed };

    explicit NodeLock(std::string path = kNodeLockFile) : path_(std::move(path)) {}

    // Takes the lock unless another node holds a lock no more than an hour old.
    Result Acquire(const std::string& caller, char thousandsSeparator);
    // Writes the current time into the held lock once `intervalSeconds` passed.
    void RefreshIfDue(DateTime intervalSeconds = 300);
    // Deletes the lock file if this process holds it.
    void Release();
    bool Held() const { return held_; }

private:
    bool WriteNow();

    std::string path_;
    std::string caller_;
    char separator_ = ',';
    DateTime lastWritten_ = 0;
    bool held_ = false;
};

} // namespace qel
