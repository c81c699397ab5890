#pragma once
// One open data file of a stream: its name, its last error and a buffer in
// each direction, so that a sweep over many small records makes few system
// calls. The file is locked for as long as it is open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/durable_file.h"

namespace qel {

class DataFile {
public:
    // The last error: 0 none, kShortTransfer when fewer bytes moved than
    // asked (a full disk), otherwise the system's error number.
    static constexpr int kShortTransfer = 1;

    DataFile() = default;
    ~DataFile() { Close(); }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // False with the error set when the file cannot be opened or locked.
    [[nodiscard]] bool Open(const std::string& name, OpenMode mode);
    bool IsOpen() const { return file_.IsOpen(); }
    // Writes out what is buffered (a failure sets the error) and closes.
    void Close();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int LastError() const { return lastError_; }
    void SetError(int error) { lastError_ = error; }
    // True once a read failed for another reason than the end of the file.
    bool ReadFailed() const { return readFailed_; }

    // Up to `count` bytes; fewer at the end of the file or on an error.
    std::size_t Read(std::uint8_t* out, std::size_t count);
    // Moves forward over `count` bytes; past the end is allowed (the next
    // read then finds the end).
    [[nodiscard]] bool Skip(std::int64_t count);

    // Buffers the bytes; false once the file has an error. A write to a
    // file that is not open does nothing.
    bool Write(const std::uint8_t* data, std::size_t count);
    // Writes out the buffer, then flushes the file to the disk.
    [[nodiscard]] bool Sync();

    // The file's length on disk, or -1.
    std::int64_t Size() { return file_.Size(); }
    // The offset the next read or write works at, or -1.
    std::int64_t Position();
    // Goes back to an offset: input forgets its buffer; output drops
    // everything written after the offset.
    [[nodiscard]] bool MoveTo(std::int64_t offset);

private:
    bool FlushPending();
    // Writes out the first `count` buffered bytes.
    bool FlushPending(std::size_t count);
    void Fail(int error);

    DurableFile file_;
    std::string name_;
    int lastError_ = 0;
    bool readFailed_ = false;
    bool output_ = false;
    std::vector<std::uint8_t> input_;
    std::size_t inputBegin_ = 0;
    std::size_t inputEnd_ = 0;
    std::vector<std::uint8_t> pending_;
};

} // namespace qel
