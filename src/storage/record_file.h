#pragma once
// A flat file of fixed-size records addressed by index: the system, galaxy,
// empire, pirate and player tables. Opened, used and closed within one load
// or save; locked for as long as it is open.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/durable_file.h"

namespace qel {

class RecordFile {
public:
    // The last error: 0 none, kShortTransfer for a record that did not
    // move whole, otherwise the system's error number.
    static constexpr int kShortTransfer = 1;

    RecordFile() = default;
    ~RecordFile() { Close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Read-write, created when missing. A failure is reported and leaves
    // the file closed with its error set.
    // `mode` is ReadWrite for a table, FreshTemporary for one written
    // under a temporary name before it replaces another.
    [[nodiscard]] bool Open(std::string_view path, std::int32_t recordSize, OpenMode mode = OpenMode::ReadWrite);
    bool IsOpen() const { return file_.IsOpen(); }
    void Close();

    // Whole records in the file; 0 when not open or on an error.
    std::int32_t Count();
    // The file's length in bytes; -1 when not open.
    std::int64_t Length();
    // `count` consecutive records from `index`; true only if every byte
    // moved.
    [[nodiscard]] bool Read(std::int32_t index, void* buffer, std::int32_t count = 1);
    [[nodiscard]] bool Write(std::int32_t index, const void* buffer, std::int32_t count = 1);
    // Flushes what was written to the disk.
    [[nodiscard]] bool Sync();

    int LastError() const { return lastError_; }
    std::int32_t RecordSize() const { return recordSize_; }
    const std::string& Path() const { return path_; }

private:
    bool Position(std::int32_t index);
    void Failed(int error);

    DurableFile file_;
    std::string path_;
    std::int32_t recordSize_ = 0;
    int lastError_ = 0;
    std::int64_t cachedIndex_ = -1;  // just past the last record moved
};

} // namespace qel
