/*
 * Wraps one descriptor for reads and writes at given offsets, and condenses stat results into an
 * identity that can be compared. Both transfers go through MoveWhole, which takes the system call
 * as a parameter. Both identity lookups go through IdentityOf, so a path and an open descriptor
 * give comparable values. Each transfer passes its own offset, so none depends on where an earlier
 * one ended.
 */
#include "platform/plain_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace qel {

namespace {

FileIdentity IdentityOf(const struct stat& st)
{
    // Seconds and nanoseconds join into one number: 2 s and 5 ns give 2,000,000,005.
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::int64_t>(st.st_size),
                        static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

// Moves all `count` bytes at `at` by `move` (pread or pwrite), going on
// after a short transfer or an interrupted one.
template <typename Byte, typename Move>
bool MoveWhole(Byte* bytes, std::size_t count, off_t at, Move move)
{
    while (count > 0) {
        const ssize_t done = move(bytes, count, at);
        if (done < 0 && errno == EINTR)
            continue;
        // Zero fails too: pread returns it at end of file, so a read running past the end gives
        // false, with the bytes before the end already in the buffer.
        if (done <= 0)
            return false;
        // After 4 of 10 bytes at offset 100, the next call asks for 6 at 104.
        bytes += done;
        count -= static_cast<std::size_t>(done);
        at += done;
    }
    return true;
}

} // namespace

std::optional<FileIdentity> RegularFileIdentity(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return IdentityOf(st);
}

PlainFile::~PlainFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool PlainFile::Open(const std::string& path, Mode mode)
{
    // The old file is closed before the new one is tried, so a failed open leaves neither.
    if (fd_ >= 0)
        ::close(fd_);
    switch (mode) {
    case Mode::Read: fd_ = OpenRegularByName(path, O_RDONLY); break;
    case Mode::ReadWrite: fd_ = OpenRegularByName(path, O_RDWR); break;
    case Mode::CreateFresh: fd_ = CreateFreshFile(path); break;
    }
    return fd_ >= 0;
}

std::optional<FileIdentity> PlainFile::Identity() const
{
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return std::nullopt;
    return IdentityOf(st);
}

bool PlainFile::ReadAt(std::uint8_t* out, std::size_t count, std::int64_t at) const
{
    const int fd = fd_;
    return fd >= 0 && MoveWhole(out, count, static_cast<off_t>(at), [fd](std::uint8_t* p, std::size_t n, off_t o) {
               return ::pread(fd, p, n, o);
           });
}

bool PlainFile::WriteAt(const std::uint8_t* data, std::size_t count, std::int64_t at) const
{
    const int fd = fd_;
    return fd >= 0 &&
           MoveWhole(data, count, static_cast<off_t>(at),
                     [fd](const std::uint8_t* p, std::size_t n, off_t o) { return ::pwrite(fd, p, n, o); });
}

bool PlainFile::Truncate(std::int64_t length) const
{
    return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(length)) == 0;
}

bool RenamePlainFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemovePlainFile(const std::string& path) { (void)RemoveFile(path); }

} // namespace qel
