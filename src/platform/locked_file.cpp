#include "platform/locked_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

LockedFile::~LockedFile() { Close(); }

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

namespace {
bool LockExclusive(int fd)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}
} // namespace

LockedFile::Open LockedFile::CreateNew(const std::string& path)
{
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Open::AlreadyExists : Open::Failed;
    if (!LockExclusive(fd)) {
        ::close(fd);
        return Open::Failed;
    }
    fd_ = fd;
    return Open::Created;
}

LockedFile::Open LockedFile::OpenExisting(const std::string& path)
{
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Open::Failed;
    if (!LockExclusive(fd)) {
        ::close(fd);
        return Open::Failed;
    }
    fd_ = fd;
    return Open::Opened;
}

std::string LockedFile::ReadAll() const
{
    std::string out;
    if (fd_ < 0)
        return out;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
        offset += n;
        if (out.size() > (1u << 20))
            break; // a lock file is a few lines; never slurp a huge one
    }
    return out;
}

bool LockedFile::Rewrite(std::string_view data) const
{
    if (fd_ < 0 || ::ftruncate(fd_, 0) != 0)
        return false;
    off_t offset = 0;
    while (!data.empty()) {
        ssize_t n = ::pwrite(fd_, data.data(), data.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
        offset += n;
    }
    return ::fsync(fd_) == 0;
}

bool LockedFile::IsStill(const std::string& path) const
{
    struct stat mine{}, named{};
    if (fd_ < 0 || ::fstat(fd_, &mine) != 0 || ::stat(path.c_str(), &named) != 0)
        return false;
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

} // namespace qel
