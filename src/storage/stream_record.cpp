#include "storage/stream_record.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <string>

#include "storage/record_bytes.h"
#include "storage/security_check.h"
#include "storage/storage_log.h"
#include "storage/type_registry.h"

namespace qel::StreamRecord {

namespace {

// Encodes into `record`, reusing its storage.
void EncodeInto(const StoredObject& object, std::vector<std::uint8_t>& record, SweepMemo* memo)
{
    EncodePlain(object, record);
    (void)Seal(record, memo);
}

} // namespace

void EncodePlain(const StoredObject& object, std::vector<std::uint8_t>& record)
{
    const std::int32_t size = object.DataSize();
    assert(size >= 0 && size <= object.DataCapacity());
    const auto dataSize = static_cast<std::size_t>(size);
    record.assign(kHeaderSize + dataSize, 0);
    object.EncodeData(std::span<std::uint8_t>(record.data() + kHeaderSize, dataSize));
    std::string_view name = object.ClassName();
    name = name.substr(0, std::min(name.size(), kMaxNameLength));
    std::copy(name.begin(), name.end(), record.begin() + kNameOffset);
    PutI32(record.data(), kLengthOffset, size);
}

std::uint32_t SealData(std::vector<std::uint8_t>& record)
{
    std::span<std::uint8_t> data(record.data() + kHeaderSize, record.size() - kHeaderSize);
    const SecurityCheck check = SecurityCheck::Seal(data);
    check.Encode(record.data() + kDataCheckOffset);
    // As Fingerprint reads it, from the key rather than from the bytes
    // just stored.
    return GetU32(check.key.data(), 0);
}

std::uint32_t Seal(std::vector<std::uint8_t>& record, SweepMemo* memo)
{
    // The data key is drawn before the name key.
    const std::uint32_t fingerprint = SealData(record);
    std::span<std::uint8_t> nameField(record.data() + kNameOffset, kNameFieldSize);
    SecurityCheck::Seal(nameField, memo != nullptr ? &memo->name : nullptr).Encode(record.data() + kNameCheckOffset);
    return fingerprint;
}

std::uint32_t Fingerprint(const std::uint8_t* record) { return GetU32(record, kDataCheckOffset + 8); }

std::vector<std::uint8_t> Encode(const StoredObject& object)
{
    std::vector<std::uint8_t> record;
    EncodeInto(object, record, nullptr);
    return record;
}

bool Write(DataFile& out, const StoredObject* object, SweepMemo* memo)
{
    if (object == nullptr) {
        StorageLog::NullObject(out.Name());
        return false;
    }
    if (!out.IsOpen())
        return false;
    if (memo == nullptr) {
        std::vector<std::uint8_t> record = Encode(*object);
        return out.Write(record.data(), record.size());
    }
    EncodeInto(*object, memo->record, memo);
    return out.Write(memo->record.data(), memo->record.size());
}

namespace {

// Skip leaves the input at the next header, so the caller may read on; End means that nothing more
// can be read.
enum class Step { Object, Skip, End };

struct Header {
    std::int32_t size = 0;
    SecurityCheck nameCheck;
    std::array<std::uint8_t, kNameFieldSize> name{};
    SecurityCheck dataCheck;
};

// The view points into the header, so it is valid only until the header is read again or goes
// away.
std::string_view NameText(const Header& header)
{
    const char* text = reinterpret_cast<const char*>(header.name.data());
    return std::string_view(text, std::find(header.name.begin(), header.name.end(), 0) - header.name.begin());
}

// Reads the header; false at the end of the stream. `atEnd` tells an end
// exactly after the last record from a header cut short.
bool ReadHeader(DataFile& in, Header& header, std::array<std::uint8_t, kHeaderSize>& bytes, bool& atEnd)
{
    const std::size_t got = in.Read(bytes.data(), bytes.size());
    atEnd = got == 0;
    if (got != bytes.size())
        return false;
    header.size = GetI32(bytes.data(), kLengthOffset);
    header.nameCheck = SecurityCheck::Decode(bytes.data() + kNameCheckOffset);
    std::copy_n(bytes.begin() + kNameOffset, kNameFieldSize, header.name.begin());
    header.dataCheck = SecurityCheck::Decode(bytes.data() + kDataCheckOffset);
    return true;
}

// Reads the data part into `object`; the object is handed out only when the
// bytes are all there and pass their check. A trace keeps the stored bytes.
Step ReadData(DataFile& in, const Header& header, StoredObject& object, std::vector<std::uint8_t>& scratch,
              ChecksumMemo* memo, ReadTrace* trace)
{
    const std::int32_t capacity = object.DataCapacity();
    if (header.size > capacity) {
        // Never read a record into an object that cannot hold it.
        StorageLog::RecordTooLarge(in.Name(), NameText(header));
        return in.Skip(header.size) ? Step::Skip : Step::End;
    }
    const auto size = static_cast<std::size_t>(header.size);
    // The object's whole area starts zeroed; the read covers the first
    // `size` bytes of it.
    scratch.resize(static_cast<std::size_t>(capacity));
    std::fill(scratch.begin() + static_cast<std::ptrdiff_t>(size), scratch.end(), std::uint8_t{0});
    if (in.Read(scratch.data(), size) != size) {
        // A cut record is the end of the stream; its remains cannot pass
        // their check either.
        StorageLog::CouldNotReadBytes(in.Name());
        StorageLog::DataCheckFailed(in.Name());
        in.Close();
        return Step::End;
    }
    if (trace != nullptr && trace->keepStored)
        trace->stored.insert(trace->stored.end(), scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(size));
    if (!SecurityCheck::Verify(std::span<std::uint8_t>(scratch.data(), size), header.dataCheck, memo)) {
        StorageLog::DataCheckFailed(in.Name());
        return Step::Skip;
    }
    object.DecodeData(scratch);
    return Step::Object;
}

// Moves the trace over a record passed over.
void PassOver(ReadTrace* trace, std::int64_t recordSize)
{
    if (trace == nullptr)
        return;
    trace->next += recordSize;
    trace->skipped = true;
}

} // namespace

std::shared_ptr<StoredObject> ReadNext(DataFile& in, std::vector<std::uint8_t>& scratch, SweepMemo* memo,
                                       ReadTrace* trace)
{
    Header header;
    std::array<std::uint8_t, kHeaderSize> bytes{};
    bool atEnd = false;
    if (trace != nullptr)
        trace->cleanEnd = false;
    while (ReadHeader(in, header, bytes, atEnd)) {
        const std::int64_t recordSize = static_cast<std::int64_t>(kHeaderSize) + header.size;
        if (header.size < 0) {
            StorageLog::NegativeSize(in.Name());
            in.Close();
            PassOver(trace, 0);
            return nullptr;
        }
        if (!SecurityCheck::Verify(header.name, header.nameCheck, memo != nullptr ? &memo->name : nullptr)) {
            StorageLog::HeaderCorrupted(in.Name());
            PassOver(trace, recordSize);
            if (!in.Skip(header.size))
                return nullptr;
            continue;
        }
        header.name[kMaxNameLength] = 0;
        std::shared_ptr<StoredObject> object = CreateObject(NameText(header));
        if (!object) {
            StorageLog::NoObjectForClass(in.Name(), NameText(header));
            PassOver(trace, recordSize);
            if (!in.Skip(header.size))
                return nullptr;
            continue;
        }
        if (trace != nullptr && trace->keepStored)
            trace->stored.assign(bytes.begin(), bytes.end());
        // Data parts differ from record to record: their checksums are not
        // worth remembering.
        switch (ReadData(in, header, *object, scratch, nullptr, trace)) {
        case Step::Object:
            if (trace != nullptr) {
                trace->start = trace->next;
                trace->end = trace->next = trace->start + recordSize;
                trace->plainName = header.name;
                trace->fingerprint = Fingerprint(bytes.data());
            }
            return object;
        case Step::Skip: PassOver(trace, recordSize); continue;
        case Step::End: PassOver(trace, 0); return nullptr;
        }
    }
    if (trace != nullptr)
        trace->cleanEnd = atEnd && in.IsOpen() && !in.ReadFailed();
    return nullptr;
}

} // namespace qel::StreamRecord
