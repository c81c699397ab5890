#pragma once
// A lock that processes take in turns: one open descriptor for the life of
// the process, whose exclusive flock is taken and given back many times,
// and a small counter kept in the file itself. The kernel drops the flock
// when the process dies, however it dies.
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

class TurnLock {
public:
    TurnLock() = default;
    ~TurnLock();
    TurnLock(const TurnLock&) = delete;
    TurnLock& operator=(const TurnLock&) = delete;

    // Opens the file, creating it (and nothing above it) when missing.
    [[nodiscard]] bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Waits for the lock.
    [[nodiscard]] bool Take();
    void Give();
    bool Held() const { return held_; }

    // The counter stored in the file; 0 for an empty file.
    std::uint64_t Counter() const;
    [[nodiscard]] bool SetCounter(std::uint64_t value) const;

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
// (held through its own descriptors) count too.
std::vector<HeldFile> HeldFilesIn(const std::string& directory, const std::string& suffix);
// Removes the files in `directory` ending in `suffix` that nobody holds.
void RemoveUnheldFilesIn(const std::string& directory, const std::string& suffix);

} // namespace qel
