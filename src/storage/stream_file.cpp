#include "storage/stream_file.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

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
    baseName_ = std::string(baseName);
    liveName_ = LiveFileName(baseName);
    temporaryName_ = TemporaryFileName(baseName);
    open_ = true;
    ++OpenSweeps();
    trace_ = StreamRecord::ReadTrace{};
    trace_.keepStored = true;
    written_.clear();
    outputAt_ = keptTo_ = 0;
    outputBegun_ = outputOpened_ = readPending_ = false;

    inputOpened_ = input_.Open(liveName_, OpenMode::ReadCreate);
    if (!inputOpened_)
        StorageLog::OpenFailed(StorageLog::Family::Stream, liveName_, input_.LastError());
    inputSize_ = inputOpened_ ? input_.Size() : 0;
    // Room for the records the index last counted and some appended since,
    // so that a long stream's entries are not moved as they grow; never
    // more than the file could hold, whatever an index says.
    const std::size_t expected = IndexedRecordCount(baseName);
    const auto mostRecords = static_cast<std::size_t>(std::max<std::int64_t>(inputSize_, 0)) / StreamRecord::kHeaderSize;
    written_.reserve(std::min(expected + expected / 4, mostRecords));

    // Since the live file is only ever replaced by a rename, a ".$$$" left
    // by an interrupted run is an abandoned copy and safe to delete.
    std::error_code ignored;
    if (std::filesystem::symlink_status(temporaryName_, ignored).type() != std::filesystem::file_type::not_found)
        (void)RemoveIfPresent(temporaryName_);
}

void StreamFile::BeginOutput()
{
    if (outputBegun_)
        return;
    outputBegun_ = true;
    outputOpened_ = output_.Open(temporaryName_, OpenMode::FreshTemporary);
    if (!outputOpened_) {
        StorageLog::OpenFailed(StorageLog::Family::Stream, temporaryName_, output_.LastError());
        return;
    }
    CopyKeptRecords();
}

void StreamFile::CopyKeptRecords()
{
    if (keptTo_ == 0 || !inputOpened_ || input_.ReadFailed())
        return;
    // A record cut short closed the input; the records before it are
    // still as they were read.
    const bool wasOpen = input_.IsOpen();
    if (!wasOpen && !input_.Open(liveName_, OpenMode::ReadCreate)) {
        output_.SetError(input_.LastError());
        return;
    }
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::int64_t left = keptTo_;
    bool copied = input_.MoveTo(0);
    while (copied && left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, buffer.size()));
        copied = input_.Read(buffer.data(), want) == want && output_.Write(buffer.data(), want);
        left -= static_cast<std::int64_t>(want);
    }
    if (!copied && output_.LastError() == 0)
        output_.SetError(input_.LastError() != 0 ? input_.LastError() : DataFile::kShortTransfer);
    if (wasOpen)
        (void)input_.MoveTo(trace_.next);
    else
        input_.Close();
}

std::shared_ptr<StoredObject> StreamFile::ReadNext()
{
    if (readPending_) {
        // The last object was not written back: it is dropped.
        readPending_ = false;
        BeginOutput();
    }
    const bool skippedBefore = trace_.skipped;
    std::shared_ptr<StoredObject> object = StreamRecord::ReadNext(input_, scratch_, &memo_, &trace_);
    if (trace_.skipped && !skippedBefore)
        BeginOutput();
    readPending_ = object != nullptr;
    return object;
}

void StreamFile::Write(const StoredObject& object) { Write(&object); }

void StreamFile::Note(std::size_t size, std::uint32_t audience, std::uint32_t fingerprint)
{
    written_.push_back({outputAt_, audience, fingerprint});
    outputAt_ += static_cast<std::int64_t>(size);
}

bool StreamFile::NameAsRead() const
{
    return std::equal(trace_.plainName.begin(), trace_.plainName.end(),
                      memo_.record.begin() + StreamRecord::kNameOffset);
}

bool StreamFile::DataAsRead() const
{
    // The plain data part of the record read last is still at the front
    // of the scratch buffer.
    const std::vector<std::uint8_t>& record = memo_.record;
    const std::size_t size = trace_.stored.size() - StreamRecord::kHeaderSize;
    return record.size() == trace_.stored.size() && size <= scratch_.size() &&
           std::equal(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(size),
                      record.begin() + StreamRecord::kHeaderSize);
}

void StreamFile::KeepAsRead(std::uint32_t audience)
{
    readPending_ = false;
    Note(trace_.stored.size(), audience, trace_.fingerprint);
    if (!outputBegun_ && trace_.start == keptTo_) {
        keptTo_ = trace_.end;
        return;
    }
    BeginOutput();
    (void)output_.Write(trace_.stored.data(), trace_.stored.size());
}

void StreamFile::WriteSealed(std::uint32_t audience, bool nameAsRead)
{
    BeginOutput();
    std::uint32_t fingerprint = 0;
    if (nameAsRead) {
        // The record read is written back changed under the same class
        // name: its name field and check stay as they are stored, only the
        // data part is sealed afresh.
        const auto stored = trace_.stored.begin();
        std::copy(stored + StreamRecord::kNameCheckOffset, stored + StreamRecord::kDataCheckOffset,
                  memo_.record.begin() + StreamRecord::kNameCheckOffset);
        fingerprint = StreamRecord::SealData(memo_.record);
    } else {
        fingerprint = StreamRecord::Seal(memo_.record, &memo_);
    }
    Note(memo_.record.size(), audience, fingerprint);
    (void)output_.Write(memo_.record.data(), memo_.record.size());
}

void StreamFile::Write(const StoredObject* object)
{
    if (object == nullptr) {
        StorageLog::NullObject(temporaryName_);
        return;
    }
    StreamRecord::EncodePlain(*object, memo_.record);
    const bool nameAsRead = readPending_ && NameAsRead();
    if (nameAsRead && DataAsRead()) {
        KeepAsRead(object->Audience());
        return;
    }
    if (readPending_) {
        // Written back changed: the record as read is dropped.
        readPending_ = false;
        BeginOutput();
    }
    WriteSealed(object->Audience(), nameAsRead);
}

bool StreamFile::Close()
{
    if (!open_)
        return false;
    open_ = false;
    --OpenSweeps();
    if (readPending_) {
        readPending_ = false;
        BeginOutput();
    }
    const bool inputSound = inputOpened_ && !input_.ReadFailed();
    if (!outputBegun_ && inputSound && keptTo_ == inputSize_) {
        // Every record written back as it was read: nothing changed.
        input_.Close();
        return true;
    }
    BeginOutput();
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
    StoreStreamIndex(baseName_, std::move(written_));
    written_.clear();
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
    if (outputBegun_)
        (void)RemoveIfPresent(temporaryName_);
}

StreamFile::Position StreamFile::Tell()
{
    // The output is begun so that both sides can be moved back to here.
    BeginOutput();
    return Position{trace_.next, outputAt_};
}

bool StreamFile::MoveBack(const Position& position)
{
    bool inputMoved = !input_.IsOpen() || input_.MoveTo(position.input);
    bool outputMoved = !output_.IsOpen() || output_.MoveTo(position.output);
    trace_.next = position.input;
    readPending_ = false;
    std::erase_if(written_, [&](const StreamIndexEntry& entry) { return entry.offset >= position.output; });
    outputAt_ = position.output;
    return inputMoved && outputMoved;
}

bool StreamReader::Open(std::string_view baseName)
{
    return input_.Open(LiveFileName(baseName), OpenMode::ReadCreate);
}

std::shared_ptr<StoredObject> StreamReader::ReadNext()
{
    return StreamRecord::ReadNext(input_, scratch_, nullptr, &trace_);
}

std::shared_ptr<StoredObject> StreamReader::ReadAt(std::int64_t offset)
{
    if (!input_.IsOpen() || !input_.MoveTo(offset))
        return nullptr;
    trace_.next = offset;
    trace_.skipped = false;
    std::shared_ptr<StoredObject> object = StreamRecord::ReadNext(input_, scratch_, nullptr, &trace_);
    return object && !trace_.skipped && trace_.start == offset ? object : nullptr;
}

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
