/*
 * Moves whole records to and from a file by index, and reports failed opens and full disks to
 * StorageLog. Read and Write both go through Position, which skips the seek when the last transfer
 * ended at the wanted record. Close clears the last error, so LastError has to be read before it.
 */
#include "storage/record_file.h"

#include <cerrno>

#include "storage/storage_log.h"

namespace qel {

bool RecordFile::Open(std::string_view path, std::int32_t recordSize, OpenMode mode)
{
    Close();
    path_ = std::string(path);
    // Count divides by this size, so zero or a negative size becomes 1.
    recordSize_ = recordSize > 0 ? recordSize : 1;
    cachedIndex_ = -1;
    if (!file_.Open(path_, mode)) {
        lastError_ = file_.LastError();
        StorageLog::OpenFailed(StorageLog::Family::Record, path_, lastError_);
        return false;
    }
    lastError_ = 0;
    return true;
}

void RecordFile::Close()
{
    file_.Close();
    lastError_ = 0;
    cachedIndex_ = -1;
}

std::int64_t RecordFile::Length()
{
    return file_.IsOpen() ? file_.Size() : -1;
}

std::int32_t RecordFile::Count()
{
    std::int64_t length = Length();
    if (length < 0)
        return 0;
    // A partial record at the end is not counted: 700 bytes of 324-byte records give 2.
    return static_cast<std::int32_t>(length / recordSize_);
}

void RecordFile::Failed(int error)
{
    lastError_ = error;
    cachedIndex_ = -1;
}

bool RecordFile::Position(std::int32_t index)
{
    if (!file_.IsOpen()) {
        lastError_ = EBADF;
        return false;
    }
    if (index < 0) {
        Failed(EINVAL);
        return false;
    }
    // At or past the end the remembered place is dropped, so an append seeks even when it directly
    // follows the last record.
    if (index >= Count())
        cachedIndex_ = -1;
    if (index == cachedIndex_)
        return true;
    // Widened before the multiplication, so that offsets beyond 32 bits do not overflow.
    if (!file_.Seek(static_cast<std::int64_t>(index) * recordSize_)) {
        Failed(file_.LastError());
        return false;
    }
    return true;
}

bool RecordFile::Read(std::int32_t index, void* buffer, std::int32_t count)
{
    if (count < 0 || !Position(index))
        return false;
    const std::size_t wanted = static_cast<std::size_t>(count) * static_cast<std::size_t>(recordSize_);
    const std::size_t got = file_.Read(buffer, wanted);
    if (got != wanted) {
        // A read that comes up short with no system error is reported as kShortTransfer.
        Failed(file_.LastError() != 0 ? file_.LastError() : kShortTransfer);
        return false;
    }
    // Reading 2 records from index 5 leaves 7 here, and a transfer at 7 then needs no seek if that
    // record exists.
    cachedIndex_ = static_cast<std::int64_t>(index) + count;
    return true;
}

bool RecordFile::Write(std::int32_t index, const void* buffer, std::int32_t count)
{
    if (count < 0 || !Position(index))
        return false;
    const std::size_t wanted = static_cast<std::size_t>(count) * static_cast<std::size_t>(recordSize_);
    const std::size_t written = file_.Write(buffer, wanted);
    if (written != wanted) {
        int error = file_.LastError();
        // A partly written transfer counts as a full disk whatever the error; another error is
        // kept only when no byte was written.
        if (error == 0 || StorageLog::MeansDiskFull(error) || written > 0) {
            Failed(kShortTransfer);
            StorageLog::DiskFull(StorageLog::Family::Record, path_);
        } else {
            Failed(error);
        }
        return false;
    }
    cachedIndex_ = static_cast<std::int64_t>(index) + count;
    return true;
}

bool RecordFile::Sync()
{
    if (!file_.Sync()) {
        lastError_ = file_.LastError();
        return false;
    }
    return true;
}

} // namespace qel
