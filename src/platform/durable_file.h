#pragma once
// Data files opened "shared with nobody" (an exclusive flock taken without
// waiting), with the calls a crash-safe rewrite needs: fsync of a file and
// of its directory, and a rename that atomically replaces the old file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qel {

enum class OpenMode {
    ReadCreate,     // read only; the file is created empty when missing
    ReadWrite,      // read and write, created when missing
    AppendCreate,   // write only, at the end, created when missing
    WriteTruncate,  // write only, created when missing, emptied
    FreshTemporary, // read and write, a new regular file in place of
                    // whatever lay at the (temporary) name; links are
                    // never followed
};

class DurableFile {
public:
    DurableFile() = default;
    ~DurableFile() { Close(); }
    DurableFile(DurableFile&& other) noexcept;
    DurableFile& operator=(DurableFile&& other) noexcept;
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Opens and locks the file; false with LastError() set when either the
    // open or the lock fails (a file locked elsewhere gives EWOULDBLOCK).
    // Only a regular file is opened: a link at the name is never followed
    // and a FIFO or device never waited for (EINVAL).
    [[nodiscard]] bool Open(const std::string& path, OpenMode mode);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Both move as many bytes as they can: fewer than asked means the end
    // of the file (LastError() 0) or a failure (LastError() the errno).
    std::size_t Read(void* buffer, std::size_t count);
    std::size_t Write(const void* buffer, std::size_t count);
    [[nodiscard]] bool Seek(std::int64_t offset);
    // The current offset, or -1.
    std::int64_t Position();
    // The file's length in bytes, or -1.
    std::int64_t Size();
    // Flushes the file's data to the disk.
    [[nodiscard]] bool Sync();
    // Cuts the file to `length` bytes.
    [[nodiscard]] bool Truncate(std::int64_t length);

    int LastError() const { return lastError_; }

private:
    int fd_ = -1;
    int lastError_ = 0;
    std::string path_;
};

// The length of the file at `path`, or -1 when it cannot be examined.
std::int64_t FileLength(const std::string& path);

// Renames `from` over `to` without waiting for the disk.
[[nodiscard]] bool RenameFile(const std::string& from, const std::string& to);

// Renames `from` over `to` (atomic: `to` names either the old or the new
// file at every instant) and flushes the directory entry to disk.
[[nodiscard]] bool AtomicRename(const std::string& from, const std::string& to);

// Flushes the directory holding `path`, so that files created, renamed or
// removed in it stay that way after a crash.
[[nodiscard]] bool SyncDirectoryOf(const std::string& path);

// Removes a file; true when it is gone afterwards (also when it never was).
bool RemoveIfPresent(const std::string& path);

// A shared game's step holds the turn lock for as short a time as it can:
// between these two calls, Sync() and the directory flushes only note what
// is to reach the disk, following the files through renames and forgetting
// those removed, and FlushDeferredSyncs() flushes all of it (the files
// first, then their directories) once the lock is given back. Every other
// process reads the files from the system's cache meanwhile, so a process
// killed at any instant still leaves them whole; only the disk's copy waits
// a moment. False when a flush failed.
void DeferSyncs();
[[nodiscard]] bool FlushDeferredSyncs();
// What a flush would flush now, files then directories.
std::vector<std::string> DeferredSyncPaths();
// While deferred, the files that renames replace and removals unlink stay
// open, so that the system gives their space back only here, when the
// caller has the answer, and not while the lock is held.
void FreeReplacedFiles();
// How many replaced files are kept open now.
std::size_t ReplacedFilesHeld();

// Called before every operation of this file that changes what is on disk
// (write, sync, truncate, rename, remove). Crash tests install one that
// kills the process at a chosen step; nothing else should.
void SetDiskChangeHook(std::function<void()> hook);

// How many operations of this file have changed what is on disk so far in
// this process; a process that shares the files learns from it whether a
// step of its own wrote anything.
std::uint64_t DiskChangeCount();

// Called before every read of this file with the bytes wanted; a nonzero
// result makes the read fail with that errno. Tests use it to break a read
// off in the middle; nothing else should.
void SetReadFaultHook(std::function<int(std::size_t count)> hook);

} // namespace qel
