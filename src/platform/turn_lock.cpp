/*
 * Lets processes take turns through an exclusive flock on a file whose first eight bytes hold a
 * counter. Open comes first, then Take, the counter calls and Give; the counter calls do not check
 * that the lock is held, so that order is the caller's duty. The free functions at the end use the
 * same kind of lock to tell files still held by someone from leftovers, which they list or delete.
 */
#include "platform/turn_lock.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/locked_file.h"

namespace qel {

TurnLock::~TurnLock() { Close(); }

bool TurnLock::Open(const std::string& path)
{
    Close();
    // A flock belongs to the open file description, so a program started by exec that inherited
    // the descriptor could keep the lock alive after Close.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

void TurnLock::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    held_ = false;
}

bool TurnLock::Take()
{
    if (fd_ < 0)
        return false;
    // Takes do not nest: after two of them a single Give releases the lock.
    if (held_)
        return true;
    // Waits without limit; a signal that interrupts the wait only restarts it.
    while (::flock(fd_, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    held_ = true;
    return true;
}

void TurnLock::Give()
{
    if (fd_ < 0 || !held_)
        return;
    held_ = false;
    (void)::flock(fd_, LOCK_UN);
}

std::uint64_t TurnLock::Counter() const
{
    unsigned char bytes[8] = {};
    // A new or short file reads as 0, the same as a stored zero or a failed read.
    if (fd_ < 0 || ::pread(fd_, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return 0;
    std::uint64_t value = 0;
    // The lowest byte is stored first, so the loop starts from the last: bytes 2, 1 and six zeros
    // give 1 * 256 + 2 = 258.
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

bool TurnLock::SetCounter(std::uint64_t value) const
{
    unsigned char bytes[8];
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
    return fd_ >= 0 && ::pwrite(fd_, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
}

namespace {

bool EndsWith(const std::string& name, const std::string& suffix)
{
    // The name must be longer than the suffix, so a file named just ".lck" does not match the
    // suffix ".lck".
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::string> FilesEndingIn(const std::string& directory, const std::string& suffix)
{
    // The names are collected and the directory closed before any file is touched, so deleting
    // cannot disturb the scan. A directory that cannot be opened gives an empty list.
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
    // LOCK_NB makes the probe return at once instead of waiting for the holder, and a lock it gets
    // is given straight back.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        (void)::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

} // namespace

std::vector<HeldFile> HeldFilesIn(const std::string& directory, const std::string& suffix)
{
    std::vector<HeldFile> held;
    for (const std::string& path : FilesEndingIn(directory, suffix)) {
        int fd = OpenRegularToRead(path, Links::Refuse);
        if (fd < 0)
            continue;
        if (HeldElsewhere(fd))
            held.push_back(HeldFile{path, ReadFirstKiB(fd)});
        ::close(fd);
    }
    return held;
}

void RemoveUnheldFilesIn(const std::string& directory, const std::string& suffix)
{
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
