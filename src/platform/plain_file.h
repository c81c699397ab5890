#pragma once
// A regular file read and written at positions, a whole run at a time, and
// never flushed to the disk: for files made from others (the streams'
// indexes), which are made again whenever they are lost or no longer
// match. Its writes are no disk change of the game's: a shared game's step
// that only brought an index up to date wrote nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qel {

// What tells one state of a file from another.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t length = 0;
    std::int64_t changedNs = 0;  // the change time, in nanoseconds

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at `path` (a link followed); nothing
// when there is none.
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

class PlainFile {
public:
    enum class Mode { Read, ReadWrite, CreateFresh };

    PlainFile() = default;
    ~PlainFile();
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    // Read and ReadWrite open the regular file at `path` without following
    // a link there or waiting on a FIFO; CreateFresh removes what lies at
    // `path` and makes a new regular file there.
    [[nodiscard]] bool Open(const std::string& path, Mode mode);
    std::optional<FileIdentity> Identity() const;
    // Every byte, again after a short transfer or a signal.
    [[nodiscard]] bool ReadAt(std::uint8_t* out, std::size_t count, std::int64_t at) const;
    [[nodiscard]] bool WriteAt(const std::uint8_t* data, std::size_t count, std::int64_t at) const;
    [[nodiscard]] bool Truncate(std::int64_t length) const;

private:
    int fd_ = -1;
};

// Renames `from` over `to`, or removes `path`, as plain file work: no disk
// change of the game's.
[[nodiscard]] bool RenamePlainFile(const std::string& from, const std::string& to);
void RemovePlainFile(const std::string& path);

} // namespace qel
