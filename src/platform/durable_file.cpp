/*
 * Does locked file access, renames and removals, and controls when their results are forced to
 * disk. Normally Sync and SyncDirectoryOf flush at once; after DeferSyncs they only note paths,
 * which FlushDeferredSyncs later flushes together. Renames and removals keep the notes in step
 * with the names on disk. Meanwhile the files they displace are held open until FreeReplacedFiles.
 * The notes, the hooks and the change counter are process-wide and have no lock of their own.
 */
#include "platform/durable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <algorithm>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace qel {

namespace {

std::function<void()>& DiskChangeHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<int(std::size_t)>& ReadFaultHook()
{
    static std::function<int(std::size_t)> hook;
    return hook;
}

std::uint64_t& DiskChanges()
{
    static std::uint64_t changes = 0;
    return changes;
}

// Runs ahead of the system call, so a hook sees the disk as it was before the change. The count
// therefore includes attempts that then fail.
void BeforeDiskChange()
{
    ++DiskChanges();
    if (DiskChangeHook())
        DiskChangeHook()();
}

int OpenFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::ReadCreate: return O_RDONLY | O_CREAT;
    case OpenMode::ReadWrite: return O_RDWR | O_CREAT;
    case OpenMode::AppendCreate: return O_WRONLY | O_CREAT | O_APPEND;
    // O_TRUNC is left out because Open empties the file itself, after taking the lock.
    case OpenMode::WriteTruncate: return O_WRONLY | O_CREAT;
    case OpenMode::FreshTemporary: break;
    }
    return O_RDONLY;
}

// "data/a.dat" gives "data", "/a.dat" gives "/", and a bare "a.dat" gives ".".
std::string DirectoryOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What the deferred syncs still owe the disk.
struct DeferredSyncs {
    bool on = false;
    std::vector<std::string> files;
    std::vector<std::string> directories;
    // The files that renames replaced and removals unlinked, kept open
    // until FreeReplacedFiles().
    std::vector<int> replaced;
};

DeferredSyncs& Deferred()
{
    static DeferredSyncs deferred;
    return deferred;
}

// A step replaces a handful of files; a long sweep frees the rest at once.
constexpr std::size_t kHeldReplacedLimit = 64;

// Must run before the rename or unlink, while the path still names the old file. The open
// descriptor keeps that file's blocks from being freed when its name goes. Holding is optional:
// past the limit, or when the open fails, the change goes ahead without it.
void HoldUntilFlushed(const std::string& path)
{
    DeferredSyncs& deferred = Deferred();
    if (!deferred.on || deferred.replaced.size() >= kHeldReplacedLimit)
        return;
    // O_NONBLOCK keeps the open from hanging on a pipe, and O_NOFOLLOW refuses a symbolic link
    // instead of holding its target.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0)
        deferred.replaced.push_back(fd);
}

void NoteOnce(std::vector<std::string>& paths, const std::string& path)
{
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
}

// A file noted for its flush that is renamed is flushed under its new
// name; the new entry itself reaches the disk when its directory is
// flushed, as without deferral.
void FollowRename(const std::string& from, const std::string& to)
{
    auto& files = Deferred().files;
    if (std::find(files.begin(), files.end(), from) == files.end())
        return;
    // The new name may already be noted for the file just replaced, so it goes through NoteOnce
    // rather than a plain append.
    std::erase(files, from);
    NoteOnce(files, to);
}

// Flushes what lies at `path`; `whenGone` is the answer when nothing does.
bool FsyncPath(const std::string& path, int flags, bool whenGone)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags);
    if (fd < 0)
        return whenGone && errno == ENOENT;
    // Counted after the open, so a path that has vanished is not taken for a disk change.
    BeforeDiskChange();
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

void DeferSyncs() { Deferred().on = true; }

// Flushes file contents before directories, so that the names are forced out after the data they
// lead to. Deferral ends first, so later syncs act at once. Both lists are emptied whatever the
// outcome, so a failure is reported by this call alone. The held files stay open.
bool FlushDeferredSyncs()
{
    DeferredSyncs& deferred = Deferred();
    deferred.on = false;
    bool ok = true;
    for (const std::string& file : deferred.files)
        // A file gone since (another process's step removed it) needs no flush.
        ok = FsyncPath(file, O_NOFOLLOW, true) && ok;
    for (const std::string& directory : deferred.directories)
        ok = FsyncPath(directory, O_DIRECTORY, true) && ok;
    deferred.files.clear();
    deferred.directories.clear();
    return ok;
}

void FreeReplacedFiles()
{
    for (int fd : Deferred().replaced)
        ::close(fd);
    Deferred().replaced.clear();
}

std::size_t ReplacedFilesHeld() { return Deferred().replaced.size(); }

std::vector<std::string> DeferredSyncPaths()
{
    std::vector<std::string> paths = Deferred().files;
    paths.insert(paths.end(), Deferred().directories.begin(), Deferred().directories.end());
    return paths;
}

void SetDiskChangeHook(std::function<void()> hook) { DiskChangeHook() = std::move(hook); }

std::uint64_t DiskChangeCount() { return DiskChanges(); }

void SetReadFaultHook(std::function<int(std::size_t)> hook) { ReadFaultHook() = std::move(hook); }

// The source is left with -1, so its Close does nothing and the descriptor has one owner.
DurableFile::DurableFile(DurableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lastError_(other.lastError_), path_(std::move(other.path_))
{
}

DurableFile& DurableFile::operator=(DurableFile&& other) noexcept
{
    // Without this test, assigning a file to itself would close it.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        lastError_ = other.lastError_;
        path_ = std::move(other.path_);
    }
    return *this;
}

// Drops the file held before, even if the new open then fails. A failure leaves the object closed
// with the cause in lastError_, which is saved before the close that could overwrite errno.
bool DurableFile::Open(const std::string& path, OpenMode mode)
{
    Close();
    int fd = -1;
    if (mode == OpenMode::FreshTemporary) {
        BeforeDiskChange();
        fd = CreateFreshFile(path);
    } else {
        fd = OpenRegularByName(path, OpenFlags(mode));
    }
    if (fd < 0) {
        lastError_ = errno;
        return false;
    }
    // Another holder of the lock means the file is in use: fail at once
    // rather than wait, as a deny-all sharing mode would.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        lastError_ = errno;
        ::close(fd);
        return false;
    }
    // Emptying only once the lock is held keeps a file that is in use
    // elsewhere intact.
    if (mode == OpenMode::WriteTruncate) {
        BeforeDiskChange();
        if (::ftruncate(fd, 0) != 0) {
            lastError_ = errno;
            ::close(fd);
            return false;
        }
    }
    fd_ = fd;
    lastError_ = 0;
    path_ = path;
    return true;
}

void DurableFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Loops until the count is met, the file ends or an error comes. Asking for 100 bytes with 60 left
// returns 60 and lastError_ 0; an error after 60 bytes also returns 60, but with lastError_ set. A
// short count alone does not tell the two apart.
std::size_t DurableFile::Read(void* buffer, std::size_t count)
{
    lastError_ = 0;
    if (fd_ < 0) {
        lastError_ = EBADF;
        return 0;
    }
    if (ReadFaultHook()) {
        // The hook is given the size asked for; a nonzero answer becomes the error and nothing is
        // read.
        if (int fault = ReadFaultHook()(count); fault != 0) {
            lastError_ = fault;
            return 0;
        }
    }
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            lastError_ = errno;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t DurableFile::Write(const void* buffer, std::size_t count)
{
    lastError_ = 0;
    if (fd_ < 0) {
        lastError_ = EBADF;
        return 0;
    }
    // Once for the whole request, however many write calls it takes.
    BeforeDiskChange();
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            lastError_ = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// Success leaves lastError_ as it was, here and in the methods below, so it means something only
// after a failure.
bool DurableFile::Seek(std::int64_t offset)
{
    if (fd_ < 0 || offset < 0) {
        lastError_ = fd_ < 0 ? EBADF : EINVAL;
        return false;
    }
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

std::int64_t DurableFile::Position()
{
    if (fd_ < 0) {
        lastError_ = EBADF;
        return -1;
    }
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) {
        lastError_ = errno;
        return -1;
    }
    return static_cast<std::int64_t>(at);
}

std::int64_t DurableFile::Size()
{
    struct stat st{};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        lastError_ = fd_ < 0 ? EBADF : errno;
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

// While syncs are deferred, true means only that the path was noted; a failed flush shows up in
// FlushDeferredSyncs. The noted name is the one given to Open.
bool DurableFile::Sync()
{
    if (Deferred().on && fd_ >= 0) {
        NoteOnce(Deferred().files, path_);
        return true;
    }
    BeforeDiskChange();
    if (fd_ < 0 || ::fsync(fd_) != 0) {
        lastError_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

// The read and write position stays where it was, even if it now lies past the end.
bool DurableFile::Truncate(std::int64_t length)
{
    BeforeDiskChange();
    if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
        lastError_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

std::int64_t FileLength(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool SyncDirectoryOf(const std::string& path)
{
    if (Deferred().on) {
        NoteOnce(Deferred().directories, DirectoryOf(path));
        return true;
    }
    // A missing directory is a failure here, whereas the deferred flush accepts one that has gone
    // since.
    return FsyncPath(DirectoryOf(path), O_DIRECTORY, false);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    BeforeDiskChange();
    HoldUntilFlushed(to);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // Done after the rename has succeeded, so a failed one leaves the notes matching the disk.
    if (Deferred().on)
        FollowRename(from, to);
    return true;
}

// False can also mean that the rename took place but its directory could not be flushed.
bool AtomicRename(const std::string& from, const std::string& to)
{
    return RenameFile(from, to) && SyncDirectoryOf(to);
}

bool RemoveIfPresent(const std::string& path)
{
    BeforeDiskChange();
    HoldUntilFlushed(path);
    // A file that was not there counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return false;
    // A removed file no longer owes a flush. Its directory is not synced here; that takes a call
    // to SyncDirectoryOf.
    std::erase(Deferred().files, path);
    return true;
}

} // namespace qel
