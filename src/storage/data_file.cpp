/*
 * Reads and writes one file through two buffers. Bytes read ahead lie in input_ between
 * inputBegin_ and inputEnd_; bytes accepted but not yet written lie in pending_, and Position
 * corrects the system's offset for both. An error stays in lastError_ and makes Write refuse
 * further data until Open or SetError resets it. Write mostly just stores bytes, so its success
 * does not mean they reached the file: Sync reports that, as does LastError after Close.
 */
#include "storage/data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "storage/storage_log.h"

namespace qel {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
} // namespace

bool DataFile::Open(const std::string& name, OpenMode mode)
{
    // Must come before the new name is stored: flushing the previous file may report a full disk
    // under name_. An error from that flush is lost, since the fields are reset next.
    Close();
    name_ = name;
    lastError_ = 0;
    readFailed_ = false;
    // Every mode except ReadCreate counts as output, for which MoveTo cuts the file off.
    output_ = mode != OpenMode::ReadCreate;
    if (!file_.Open(name, mode)) {
        lastError_ = file_.LastError();
        return false;
    }
    return true;
}

// The name and the error flags outlive the close, so a failed last flush can still be seen in
// LastError.
void DataFile::Close()
{
    if (file_.IsOpen())
        (void)FlushPending();
    file_.Close();
    pending_.clear();
    inputBegin_ = inputEnd_ = 0;
}

void DataFile::Fail(int error)
{
    // A disk that takes fewer bytes than it was given is full; the first
    // such failure is reported, later writes fail quietly.
    if (error == 0 || StorageLog::MeansDiskFull(error)) {
        if (lastError_ != kShortTransfer)
            StorageLog::DiskFull(StorageLog::Family::Stream, name_);
        lastError_ = kShortTransfer;
    } else {
        lastError_ = error;
    }
}

bool DataFile::FlushPending() { return FlushPending(pending_.size()); }

bool DataFile::FlushPending(std::size_t count)
{
    // With nothing to write, the answer still tells whether an earlier error stands.
    if (count == 0)
        return lastError_ == 0;
    std::size_t written = file_.Write(pending_.data(), count);
    bool complete = written == count;
    // Part of the bytes written is a short transfer whatever the reason.
    if (!complete) {
        Fail(written > 0 ? 0 : file_.LastError());
        // After a failure the remaining bytes are given up, so a later flush does not write them
        // behind a gap or a second time.
        pending_.clear();
        return false;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
    return lastError_ == 0;
}

std::size_t DataFile::Read(std::uint8_t* out, std::size_t count)
{
    if (!file_.IsOpen())
        return 0;
    std::size_t done = 0;
    while (done < count) {
        if (inputBegin_ == inputEnd_) {
            // A large request bypasses the buffer.
            if (count - done >= kBufferSize) {
                // Reached only with an empty input buffer, so bytes read ahead are handed out
                // first and the order is kept.
                std::size_t got = file_.Read(out + done, count - done);
                done += got;
                if (file_.LastError() != 0) {
                    lastError_ = file_.LastError();
                    readFailed_ = true;
                }
                return done;
            }
            input_.resize(kBufferSize);
            inputBegin_ = 0;
            inputEnd_ = file_.Read(input_.data(), input_.size());
            if (file_.LastError() != 0) {
                lastError_ = file_.LastError();
                readFailed_ = true;
            }
            // Either the end of the file or an error; ReadFailed tells them apart. Bytes copied by
            // earlier rounds are still counted.
            if (inputEnd_ == 0)
                return done;
        }
        std::size_t take = std::min(count - done, inputEnd_ - inputBegin_);
        std::memcpy(out + done, input_.data() + inputBegin_, take);
        inputBegin_ += take;
        done += take;
    }
    return done;
}

bool DataFile::Skip(std::int64_t count)
{
    if (!file_.IsOpen() || count < 0)
        return false;
    std::int64_t buffered = static_cast<std::int64_t>(inputEnd_ - inputBegin_);
    // Within the buffer no system call is needed: with 100 bytes unread, skipping 40 only moves
    // inputBegin_.
    if (count <= buffered) {
        inputBegin_ += static_cast<std::size_t>(count);
        return true;
    }
    std::int64_t at = Position();
    if (at < 0)
        return false;
    // Position already leaves out the unread bytes: at system offset 65536 with 100 unread it
    // gives 65436, and skipping 300 goes to 65736.
    return MoveTo(at + count);
}

bool DataFile::Write(const std::uint8_t* data, std::size_t count)
{
    if (!file_.IsOpen())
        return false;
    if (lastError_ != 0)
        return false;
    // With 150000 bytes waiting, 150000 / 65536 * 65536 = 131072 are written and 18928 stay for
    // the next call.
    pending_.insert(pending_.end(), data, data + count);
    // Whole buffers only: a write that ends inside a page costs the system
    // that page again on the next write.
    if (pending_.size() >= kBufferSize)
        return FlushPending(pending_.size() / kBufferSize * kBufferSize);
    return true;
}

bool DataFile::Sync()
{
    if (!file_.IsOpen())
        return false;
    if (!FlushPending())
        return false;
    if (!file_.Sync()) {
        // A failed sync must leave an error behind, so EIO stands in when the system gave no
        // number.
        lastError_ = file_.LastError() != 0 ? file_.LastError() : EIO;
        return false;
    }
    return true;
}

std::int64_t DataFile::Position()
{
    std::int64_t at = file_.Position();
    if (at < 0)
        return -1;
    return at + static_cast<std::int64_t>(pending_.size()) -
           static_cast<std::int64_t>(inputEnd_ - inputBegin_);
}

bool DataFile::MoveTo(std::int64_t offset)
{
    if (!file_.IsOpen() || offset < 0)
        return false;
    // The bytes read ahead belong to the old offset and would otherwise be returned by the next
    // Read.
    inputBegin_ = inputEnd_ = 0;
    if (output_) {
        // Flushed before the cut, because part of the waiting bytes may lie before the offset and
        // has to be kept.
        if (!FlushPending())
            return false;
        if (!file_.Truncate(offset)) {
            lastError_ = file_.LastError();
            return false;
        }
    }
    return file_.Seek(offset);
}

} // namespace qel
