#include "platform/locked_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor_io.h"
#include "platform/files.h"

namespace qel {

namespace {

constexpr std::size_t kMostRead = 4096;

// Never waits for another holder; only an interrupted call is repeated. The reason goes out
// through `error`, because EWOULDBLOCK (held) means something else to the callers than a failure
// to lock.
bool TryLock(int fd, int& error)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            error = errno;
            return false;
        }
    }
    return true;
}

// The temporary name is this process's own, so that two nodes never write
// the same one; one left by a crashed process of the same number is
// simply replaced.
std::string TemporaryName(const std::string& path) { return path + "." + std::to_string(::getpid()) + ".new"; }

// Written, not flushed to the disk: what guards is the flock and the name's
// atomic link or rename, never the bytes on the disk. After a power cut
// nobody holds a lock any more, so whatever the file then holds (its old
// time, nothing at all) is taken over, as a stale or unreadable lock is; a
// flush would only keep the caller's first screen waiting for the disk.
bool WriteWhole(int fd, std::string_view data) { return WriteAllBytes(fd, data); }

} // namespace

LockedFile::~LockedFile() { Close(); }

// The source gives up its descriptor, or its destructor would close it and drop the lock.
LockedFile::LockedFile(LockedFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void LockedFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_); // closing drops the flock
    fd_ = -1;
}

std::string ReadFirstKiB(int fd)
{
    char buffer[kMostRead];
    std::size_t got = 0;
    while (got < sizeof buffer) {
        // Reading by offset leaves the file position alone, so each call starts at the first byte
        // again.
        ssize_t n = ::pread(fd, buffer + got, sizeof buffer - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return std::string(buffer, got);
}

LockedFile::Found LockedFile::OpenExisting(const std::string& path)
{
    // A lock held before is given up even when the new path turns out to be missing.
    Close();
    int fd = OpenRegularToRead(path, Links::Refuse);
    if (fd < 0) {
        if (errno == ENOENT)
            return Found::Missing;
        return errno == ELOOP || errno == EINVAL ? Found::NotAFile : Found::Failed;
    }
    // Stored before the lock is tried, so that a Held or Unlockable file can still be read.
    fd_ = fd;
    int error = 0;
    if (TryLock(fd, error))
        return Found::Free;
    return error == EWOULDBLOCK ? Found::Held : Found::Unlockable;
}

LockedFile::Put LockedFile::Install(const std::string& path, std::string_view data, Mode mode)
{
    const std::string temporary = TemporaryName(path);
    int fd = CreateFreshFile(temporary);
    if (fd < 0)
        return Put::Failed;
    int lockError = 0;
    // A file system without advisory locks still gets its lock file; the
    // other nodes then go by its time.
    bool locked = TryLock(fd, lockError) || lockError != EWOULDBLOCK;
    bool written = locked && WriteWhole(fd, data);
    Put put = Put::Failed;
    if (written && mode == Mode::Replace)
        put = ::rename(temporary.c_str(), path.c_str()) == 0 ? Put::Done : Put::Failed;
    else if (written)
        put = ::link(temporary.c_str(), path.c_str()) == 0 ? Put::Done : errno == EEXIST ? Put::Exists : Put::Failed;
    (void)::unlink(temporary.c_str());
    if (put != Put::Done) {
        ::close(fd);
        return put;
    }
    Close();
    fd_ = fd;
    return Put::Done;
}

std::string LockedFile::ReadAll() const { return fd_ < 0 ? std::string() : ReadFirstKiB(fd_); }

bool LockedFile::IsStill(const std::string& path) const
{
    struct stat mine{}, named{};
    // lstat looks at a link itself, so a link put at `path` does not count as this file.
    if (fd_ < 0 || ::fstat(fd_, &mine) != 0 || ::lstat(path.c_str(), &named) != 0)
        return false;
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

void LockedFile::RemoveAndClose(const std::string& path)
{
    // The name goes while the lock is still held; closing first would let another process lock a
    // file about to vanish.
    if (IsStill(path))
        (void)::unlink(path.c_str());
    Close();
}

} // namespace qel
