#include "storage/stream_file.h"

#include <filesystem>
#include <map>

#include "platform/durable_file.h"
#include "storage/record_bytes.h"
#include "storage/storage_log.h"
#include "storage/stream_record.h"

namespace qel {

std::string LiveFileName(std::string_view baseName) { return std::string(baseName) + ".II"; }

std::string TemporaryFileName(std::string_view baseName) { return std::string(baseName) + ".$$$"; }

namespace {

int& OpenSweeps()
{
    static int count = 0;
    return count;
}

} // namespace

int OpenSweepCount() { return OpenSweeps(); }

StreamFile::~StreamFile()
{
    if (open_)
        (void)Close();
}

void StreamFile::Open(std::string_view baseName)
{
    if (open_)
        (void)Close();
    liveName_ = LiveFileName(baseName);
    temporaryName_ = TemporaryFileName(baseName);
    open_ = true;
    ++OpenSweeps();

    inputOpened_ = input_.Open(liveName_, OpenMode::ReadCreate);
    if (!inputOpened_)
        StorageLog::OpenFailed(StorageLog::Family::Stream, liveName_, input_.LastError());

    // Since the live file is only ever replaced by a rename, a ".$$$" left
    // by an interrupted run is an abandoned copy and safe to delete.
    (void)RemoveIfPresent(temporaryName_);
    outputOpened_ = output_.Open(temporaryName_, OpenMode::FreshTemporary);
    if (!outputOpened_)
        StorageLog::OpenFailed(StorageLog::Family::Stream, temporaryName_, output_.LastError());
}

std::shared_ptr<StoredObject> StreamFile::ReadNext()
{
    return StreamRecord::ReadNext(input_, scratch_, &memo_);
}

void StreamFile::Write(const StoredObject& object) { Write(&object); }

void StreamFile::Write(const StoredObject* object)
{
    if (object == nullptr) {
        StorageLog::NullObject(temporaryName_);
        return;
    }
    (void)StreamRecord::Write(output_, object, &memo_);
}

bool StreamFile::Close()
{
    if (!open_)
        return false;
    open_ = false;
    --OpenSweeps();
    const bool inputSound = inputOpened_ && !input_.ReadFailed();
    const bool outputSound = outputOpened_ && output_.Sync() && output_.LastError() == 0;
    input_.Close();
    output_.Close();
    if (!outputSound) {
        (void)RemoveIfPresent(temporaryName_);
        StorageLog::RewriteFailed(liveName_);
        return false;
    }
    if (!inputSound) {
        // Whatever the input still held was never seen; replacing the file
        // with what was written would lose it.
        (void)RemoveIfPresent(temporaryName_);
        StorageLog::RewriteInputFailed(liveName_);
        return false;
    }
    if (!AtomicRename(temporaryName_, liveName_)) {
        (void)RemoveIfPresent(temporaryName_);
        StorageLog::RewriteFailed(liveName_);
        return false;
    }
    return true;
}

void StreamFile::Abandon()
{
    if (!open_)
        return;
    open_ = false;
    --OpenSweeps();
    input_.Close();
    output_.Close();
    (void)RemoveIfPresent(temporaryName_);
}

StreamFile::Position StreamFile::Tell()
{
    return Position{input_.Position(), output_.Position()};
}

bool StreamFile::MoveBack(const Position& position)
{
    bool inputMoved = !input_.IsOpen() || input_.MoveTo(position.input);
    bool outputMoved = !output_.IsOpen() || output_.MoveTo(position.output);
    return inputMoved && outputMoved;
}

bool StreamReader::Open(std::string_view baseName)
{
    return input_.Open(LiveFileName(baseName), OpenMode::ReadCreate);
}

std::shared_ptr<StoredObject> StreamReader::ReadNext() { return StreamRecord::ReadNext(input_, scratch_); }

bool AppendObject(std::string_view baseName, const StoredObject& object)
{
    return AppendObject(baseName, &object);
}

namespace {

// The length of the stream up to the end of its last whole record. A crash
// in the middle of an append leaves a record cut short, which the reader
// takes as the end of the stream; a record appended behind it would be lost
// behind it. A record with a negative length also ends the reader, but what
// follows it is left alone.
std::int64_t SoundLength(DurableFile& file, std::int64_t size)
{
    const auto header = static_cast<std::int64_t>(StreamRecord::kHeaderSize);
    std::int64_t at = 0;
    while (at < size) {
        std::uint8_t length[4] = {};
        if (at + header > size || !file.Seek(at) || file.Read(length, sizeof length) != sizeof length)
            return at;
        const std::int32_t data = GetI32(length, 0);
        if (data < 0)
            return size;
        if (at + header + data > size)
            return at;
        at += header + data;
    }
    return size;
}

// The length each stream had after this run's last whole append to it: a
// file still of that length has had nothing cut short since, so the walk
// over its records is not needed again.
std::map<std::string, std::int64_t>& LengthsAfterAppend()
{
    static std::map<std::string, std::int64_t> lengths;
    return lengths;
}

// Drops a record cut short at the end of the file before an append.
void DropPartialRecord(const std::string& name)
{
    DurableFile file;
    if (!file.Open(name, OpenMode::ReadWrite))
        return;
    const std::int64_t size = file.Size();
    auto known = LengthsAfterAppend().find(name);
    if (known != LengthsAfterAppend().end() && known->second == size)
        return;
    const std::int64_t sound = size > 0 ? SoundLength(file, size) : size;
    if (sound < size && file.Truncate(sound))
        StorageLog::PartialRecordDropped(name);
}

} // namespace

void ForgetStreamLengths() { LengthsAfterAppend().clear(); }

namespace {

void RememberLength(const std::string& name)
{
    std::error_code error;
    const auto length = std::filesystem::file_size(name, error);
    if (!error)
        LengthsAfterAppend()[name] = static_cast<std::int64_t>(length);
}

} // namespace

bool AppendObject(std::string_view baseName, const StoredObject* object)
{
    DataFile file;
    const std::string name = LiveFileName(baseName);
    if (object == nullptr) {
        StorageLog::NullObject(name);
        return false;
    }
    DropPartialRecord(name);
    if (!file.Open(name, OpenMode::AppendCreate)) {
        StorageLog::OpenFailed(StorageLog::Family::Stream, name, file.LastError());
        return false;
    }
    // One write call for the whole record keeps a record cut short by a
    // crash as rare as it can be; the reader takes such a record as the
    // end of the stream.
    bool written = StreamRecord::Write(file, object) && file.Sync();
    file.Close();
    if (written)
        RememberLength(name);
    return written;
}

} // namespace qel
