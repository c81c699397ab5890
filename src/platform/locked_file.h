#pragma once
// A small file that names its holder (the node lock), held under an
// exclusive advisory lock (flock) for as long as the object lives, so that
// the lock frees itself when the holder dies however it dies.
//
// The file is always written whole under a temporary name of this process
// beside it and locked, and only then put in place: with link(), which
// fails when another file is there already, or with rename(), which
// replaces the file at once. A write that fails leaves nothing behind. It
// is not flushed to the disk: the lock is the flock, which no crash leaves
// held.
#include <string>
#include <string_view>

namespace qel {

// The first few KiB of an open file (a lock or presence file is a few
// short lines).
std::string ReadFirstKiB(int fd);

class LockedFile {
public:
    // What lies at the path: nothing; a regular file whose lock this object
    // now holds (nobody else did); one another process holds; a regular
    // file on which no advisory lock can be taken (some network file
    // systems); something that is no regular file (a link, FIFO, device
    // or directory), never opened or followed; or an error.
    enum class Found { Missing, Free, Held, Unlockable, NotAFile, Failed };
    enum class Put { Done, Exists, Failed };

    LockedFile() = default;
    ~LockedFile();
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens what lies at `path`, without blocking, and takes its lock when
    // it is free. The file stays open (for ReadAll) unless it is Missing,
    // NotAFile or Failed.
    Found OpenExisting(const std::string& path);

    // Writes `data` into a fresh file under a temporary name and puts it at
    // `path` (Replace: over whatever is there; otherwise Exists when
    // something is). Done: this object holds the new file and its lock.
    // Otherwise the object is as it was and the temporary is gone.
    enum class Mode { CreateOnly, Replace };
    Put Install(const std::string& path, std::string_view data, Mode mode);

    bool IsOpen() const { return fd_ >= 0; }
    // The first few KiB of the file: a lock file is a few short lines.
    std::string ReadAll() const;
    // True while `path` still names this very file (not removed or replaced).
    bool IsStill(const std::string& path) const;
    // Removes the file at `path` when it is still this one, then closes.
    void RemoveAndClose(const std::string& path);
    void Close();

private:
    int fd_ = -1;
};

} // namespace qel
