#pragma once
// A lock that processes take in turns: one open descriptor for the life of
// the process, whose exclusive flock is taken and given back many times,
// and a small counter kept in the file itself (bytes 0 to 7, then the
// holder's process id in bytes 8 to 15, both least significant byte
// first). The kernel drops the flock when the process dies, however it
// dies.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qel {

class TurnLock {
public:
    TurnLock() = default;
    ~TurnLock();
    TurnLock(const TurnLock&) = delete;
    TurnLock& operator=(const TurnLock&) = delete;

    // Opens the file, creating it (and nothing above it) when missing, as
    // the node lock is opened: a link at the name is never followed and a
    // FIFO or device never waited for. NotAFile: something that is no
    // regular file lies there.
    enum class Opened { Done, NotAFile, Failed };
    [[nodiscard]] Opened Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Waits for the lock. While another process holds it, `watch` runs at
    // once and then a few times a second (and at once after any signal)
    // with the milliseconds waited so far; the wait gives up, false, when
    // it answers false. Taken, the lock records this process as its
    // holder in the file.
    using WaitWatch = std::function<bool(std::int64_t waitedMs)>;
    [[nodiscard]] bool Take(const WaitWatch& watch = {});
    void Give();
    bool Held() const { return held_; }

    // The counter stored in the file: 0 for an empty file, nothing when it
    // cannot be read (a read error, a file cut short inside it).
    std::optional<std::uint64_t> Counter() const;
    [[nodiscard]] bool SetCounter(std::uint64_t value) const;
    // The process that took the lock last (while another holds it: the
    // holder); 0 when the file names none.
    long Holder() const;

private:
    int fd_ = -1;
    bool held_ = false;
};

// A file in `directory` ending in `suffix` that a live process holds under
// an flock, with what it says.
struct HeldFile {
    std::string path;
    std::string text;
};
// Every such file whose flock is held elsewhere; the caller's own files
// (held through its own descriptors) count too. Only files that `owner`
// owns are believed (by default the user the program runs as): a file
// another user put there names nobody.
std::vector<HeldFile> HeldFilesIn(const std::string& directory, const std::string& suffix, uid_t owner);
std::vector<HeldFile> HeldFilesIn(const std::string& directory, const std::string& suffix);
// Removes the files in `directory` ending in `suffix` that nobody holds.
void RemoveUnheldFilesIn(const std::string& directory, const std::string& suffix);

} // namespace qel
