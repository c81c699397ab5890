/*
 * Lets processes take turns through an exclusive flock on a shared file, whose first eight bytes
 * hold a counter and next eight the process id of a holder. Open comes first, then Take, the work,
 * and Give; reading or setting the counter takes no lock itself, so a read followed by a write is
 * one step only between Take and Give. The directory functions at the end use flock the other way
 * round, probing other files to tell those in use from leftovers.
 */
#include "platform/turn_lock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/locked_file.h"
#include "platform/wake_timer.h"

namespace qel {

namespace {

constexpr off_t kHolderAt = 8;

void PutLittleEndian(std::uint64_t value, unsigned char (&bytes)[8])
{
    // Low byte first whatever the processor: 258 is stored as 2, 1 and six zeros.
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

std::uint64_t LittleEndian(const unsigned char* bytes)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

bool WriteWord(int fd, std::uint64_t value, off_t at)
{
    unsigned char bytes[8];
    PutLittleEndian(value, bytes);
    // A short write counts as failure, since half a word would read back as another number.
    return fd >= 0 && ::pwrite(fd, bytes, sizeof bytes, at) == static_cast<ssize_t>(sizeof bytes);
}

// Blocks in flock until the lock comes or a signal (the wake timer's or
// another) cuts the wait short: true when it came.
bool BlockForLock(int fd, bool& failed)
{
    WakeTimer timer;
    if (::flock(fd, LOCK_EX) == 0)
        return true;
    // An interrupted wait is no failure: Take loops and asks its watch again. On success `failed`
    // is left untouched, so the caller must start it at false.
    failed = errno != EINTR;
    return false;
}

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TurnLock::~TurnLock() { Close(); }

TurnLock::Opened TurnLock::Open(const std::string& path)
{
    Close();
    fd_ = OpenRegularByName(path, O_RDWR | O_CREAT);
    if (fd_ >= 0)
        return Opened::Done;
    return errno == EINVAL ? Opened::NotAFile : Opened::Failed;
}

void TurnLock::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    held_ = false;
}

bool TurnLock::Take(const WaitWatch& watch)
{
    if (fd_ < 0)
        return false;
    // Takes do not nest: a second one succeeds at once, and a single Give releases the lock.
    if (held_)
        return true;
    // The first try does not block, so an uncontested turn never calls the watch or sets a timer.
    bool taken = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (!taken && errno != EWOULDBLOCK && errno != EINTR)
        return false;
    const std::int64_t start = NowMs();
    bool failed = false;
    while (!taken) {
        // Asked before each blocking wait, first at about 0 ms; false gives up without the lock.
        // With an empty watch the wait has no limit.
        if (watch && !watch(NowMs() - start))
            return false;
        taken = BlockForLock(fd_, failed);
        if (failed)
            return false;
    }
    held_ = true;
    // Who holds it, for the others' waits; the counter's own write tells
    // whether the file can be written. A file cut short inside the counter
    // stays so: written past it, it would read as a counter again.
    if (Counter())
        (void)WriteWord(fd_, static_cast<std::uint64_t>(::getpid()), kHolderAt);
    return true;
}

void TurnLock::Give()
{
    if (fd_ < 0 || !held_)
        return;
    held_ = false;
    (void)::flock(fd_, LOCK_UN);
}

std::optional<std::uint64_t> TurnLock::Counter() const
{
    unsigned char bytes[8] = {};
    if (fd_ < 0)
        return std::nullopt;
    const ssize_t got = ::pread(fd_, bytes, sizeof bytes, 0);
    // An empty file is a counter at 0, so Take goes on to write its process id; one of 1 to 7
    // bytes has no counter.
    if (got == 0)
        return 0;
    if (got != static_cast<ssize_t>(sizeof bytes))
        return std::nullopt;
    return LittleEndian(bytes);
}

bool TurnLock::SetCounter(std::uint64_t value) const { return WriteWord(fd_, value, 0); }

// Give leaves the id in place, so this may name a process whose turn is over. A file under sixteen
// bytes gives 0.
long TurnLock::Holder() const
{
    unsigned char bytes[8] = {};
    if (fd_ < 0 || ::pread(fd_, bytes, sizeof bytes, kHolderAt) != static_cast<ssize_t>(sizeof bytes))
        return 0;
    return static_cast<long>(LittleEndian(bytes));
}

namespace {

bool EndsWith(const std::string& name, const std::string& suffix)
{
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::string> FilesEndingIn(const std::string& directory, const std::string& suffix)
{
    std::vector<std::string> paths;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return paths;
    while (const dirent* entry = ::readdir(dir))
        if (EndsWith(entry->d_name, suffix))
            paths.push_back(directory + "/" + entry->d_name);
    ::closedir(dir);
    return paths;
}

// Whether another open file description holds the file's flock. A shared
// lock is refused exactly while someone holds it exclusively.
bool HeldElsewhere(int fd)
{
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        (void)::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

bool OwnedBy(int fd, uid_t owner)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_uid == owner;
}

} // namespace

std::vector<HeldFile> HeldFilesIn(const std::string& directory, const std::string& suffix, uid_t owner)
{
    std::vector<HeldFile> held;
    for (const std::string& path : FilesEndingIn(directory, suffix)) {
        // A fresh open has its own lock identity, so a file this very process holds through
        // another descriptor shows as held too.
        int fd = OpenRegularToRead(path, Links::Refuse);
        if (fd < 0)
            continue;
        if (OwnedBy(fd, owner) && HeldElsewhere(fd))
            held.push_back(HeldFile{path, ReadFirstKiB(fd)});
        ::close(fd);
    }
    return held;
}

std::vector<HeldFile> HeldFilesIn(const std::string& directory, const std::string& suffix)
{
    return HeldFilesIn(directory, suffix, ::geteuid());
}

void RemoveUnheldFilesIn(const std::string& directory, const std::string& suffix)
{
    // The names are all gathered before the first unlink, so removals cannot disturb the directory
    // scan.
    for (const std::string& path : FilesEndingIn(directory, suffix)) {
        int fd = OpenRegularToRead(path, Links::Refuse);
        if (fd < 0)
            continue;
        if (!HeldElsewhere(fd))
            (void)::unlink(path.c_str());
        ::close(fd);
    }
}

} // namespace qel
