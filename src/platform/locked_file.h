#pragma once
// An open file held under an exclusive advisory lock (flock) for as long as
// the object lives. Used for files that two nodes may race for.
#include <string>
#include <string_view>

namespace qel {

class LockedFile {
public:
    enum class Open { Created, AlreadyExists, Opened, Failed };

    LockedFile() = default;
    ~LockedFile();
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Creates the file only when it does not exist yet (O_EXCL), locked.
    Open CreateNew(const std::string& path);
    // Opens an existing file read-write and waits for its lock.
    Open OpenExisting(const std::string& path);

    bool IsOpen() const { return fd_ >= 0; }
    std::string ReadAll() const;
    // Replaces the whole contents in place and flushes them to disk.
    bool Rewrite(std::string_view data) const;
    // True while `path` still names this very file (not removed or replaced).
    bool IsStill(const std::string& path) const;
    void Close();

private:
    int fd_ = -1;
};

} // namespace qel
