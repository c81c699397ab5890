#include "platform/durable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    case OpenMode::WriteTruncate: return O_WRONLY | O_CREAT;
    case OpenMode::FreshTemporary: break;
    }
    return O_RDONLY;
}

std::string DirectoryOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void SetDiskChangeHook(std::function<void()> hook) { DiskChangeHook() = std::move(hook); }

std::uint64_t DiskChangeCount() { return DiskChanges(); }

void SetReadFaultHook(std::function<int(std::size_t)> hook) { ReadFaultHook() = std::move(hook); }

DurableFile::DurableFile(DurableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lastError_(other.lastError_)
{
}

DurableFile& DurableFile::operator=(DurableFile&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        lastError_ = other.lastError_;
    }
    return *this;
}

bool DurableFile::Open(const std::string& path, OpenMode mode)
{
    Close();
    int fd = -1;
    if (mode == OpenMode::FreshTemporary) {
        BeforeDiskChange();
        fd = CreateFreshFile(path);
    } else {
        fd = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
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
    return true;
}

void DurableFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::size_t DurableFile::Read(void* buffer, std::size_t count)
{
    lastError_ = 0;
    if (fd_ < 0) {
        lastError_ = EBADF;
        return 0;
    }
    if (ReadFaultHook()) {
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
    BeforeDiskChange();
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            lastError_ = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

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

bool DurableFile::Sync()
{
    BeforeDiskChange();
    if (fd_ < 0 || ::fsync(fd_) != 0) {
        lastError_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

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
    int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    BeforeDiskChange();
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    BeforeDiskChange();
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool AtomicRename(const std::string& from, const std::string& to)
{
    return RenameFile(from, to) && SyncDirectoryOf(to);
}

bool RemoveIfPresent(const std::string& path)
{
    BeforeDiskChange();
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace qel
