/*
 * Turns stored objects into records and back. A record is a header, holding a plain length, a
 * scrambled class name and a check block each for name and data, followed by the scrambled data.
 * Writing encodes and seals the whole record in memory, then passes it to the file in one call.
 * Reading takes the header, unscrambles the name to create an object of that class, then checks
 * the data before the object decodes it. Damaged or unknown records are skipped by their length,
 * while a negative length or a cut record ends the stream.
 */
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
    const std::int32_t size = object.DataSize();
    assert(size >= 0 && size <= object.DataCapacity());
    const auto dataSize = static_cast<std::size_t>(size);
    // Zeroing everything clears what an earlier record left in the reused buffer and pads the name
    // field, which is how NameText finds the end of the name.
    record.assign(kHeaderSize + dataSize, 0);
    std::span<std::uint8_t> data(record.data() + kHeaderSize, dataSize);
    object.EncodeData(data);

    std::string_view name = object.ClassName();
    // A longer name is stored cut, and the reader looks the class up by that cut name.
    name = name.substr(0, std::min(name.size(), kMaxNameLength));
    std::copy(name.begin(), name.end(), record.begin() + kNameOffset);
    std::span<std::uint8_t> nameField(record.data() + kNameOffset, kNameFieldSize);

    // The data key is drawn before the name key.
    SecurityCheck dataCheck = SecurityCheck::Seal(data, memo != nullptr ? &memo->data : nullptr);
    // Seal scrambles in place, so name and data must be complete by now. Each has its own memo: a
    // memo remembers one range, and sharing it would let the data push out the repeated class
    // name.
    SecurityCheck nameCheck = SecurityCheck::Seal(nameField, memo != nullptr ? &memo->name : nullptr);
    // The length stays unscrambled, so a reader can step over a record whose name or data fails
    // its check.
    PutI32(record.data(), kLengthOffset, size);
    nameCheck.Encode(record.data() + kNameCheckOffset);
    dataCheck.Encode(record.data() + kDataCheckOffset);
}

} // namespace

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

// Reads the header; false at the end of the stream.
bool ReadHeader(DataFile& in, Header& header)
{
    std::array<std::uint8_t, kHeaderSize> bytes{};
    // Zero bytes and a partly read header both count as the end, without a report.
    if (in.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    header.size = GetI32(bytes.data(), kLengthOffset);
    header.nameCheck = SecurityCheck::Decode(bytes.data() + kNameCheckOffset);
    std::copy_n(bytes.begin() + kNameOffset, kNameFieldSize, header.name.begin());
    header.dataCheck = SecurityCheck::Decode(bytes.data() + kDataCheckOffset);
    return true;
}

// Reads the data part into `object`; the object is handed out only when the
// bytes are all there and pass their check.
Step ReadData(DataFile& in, const Header& header, StoredObject& object, std::vector<std::uint8_t>& scratch,
              ChecksumMemo* memo)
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
    // The buffer may still hold an earlier record. With a capacity of 40 and a size of 32, bytes
    // 32 to 39 are cleared here and the read fills 0 to 31.
    std::fill(scratch.begin() + static_cast<std::ptrdiff_t>(size), scratch.end(), std::uint8_t{0});
    if (in.Read(scratch.data(), size) != size) {
        // A cut record is the end of the stream; its remains cannot pass
        // their check either.
        StorageLog::CouldNotReadBytes(in.Name());
        StorageLog::DataCheckFailed(in.Name());
        in.Close();
        return Step::End;
    }
    // Only the stored bytes are checked, not the zero tail. The read has already moved past the
    // record, so a failed check needs no further skip.
    if (!SecurityCheck::Verify(std::span<std::uint8_t>(scratch.data(), size), header.dataCheck, memo)) {
        StorageLog::DataCheckFailed(in.Name());
        return Step::Skip;
    }
    object.DecodeData(scratch);
    return Step::Object;
}

} // namespace

std::shared_ptr<StoredObject> ReadNext(DataFile& in, std::vector<std::uint8_t>& scratch, SweepMemo* memo)
{
    Header header;
    while (ReadHeader(in, header)) {
        // This test must precede every use of the length: a negative one cannot lead to the next
        // header, and ReadData would turn it into a huge unsigned size.
        if (header.size < 0) {
            StorageLog::NegativeSize(in.Name());
            in.Close();
            return nullptr;
        }
        // Verify also unscrambles the name in place, so NameText gives a usable name only after
        // this call.
        if (!SecurityCheck::Verify(header.name, header.nameCheck, memo != nullptr ? &memo->name : nullptr)) {
            StorageLog::HeaderCorrupted(in.Name());
            if (!in.Skip(header.size))
                return nullptr;
            continue;
        }
        // Bounds the name even when the field holds no zero byte.
        header.name[kMaxNameLength] = 0;
        std::shared_ptr<StoredObject> object = CreateObject(NameText(header));
        if (!object) {
            StorageLog::NoObjectForClass(in.Name(), NameText(header));
            if (!in.Skip(header.size))
                return nullptr;
            continue;
        }
        switch (ReadData(in, header, *object, scratch, memo != nullptr ? &memo->data : nullptr)) {
        case Step::Object: return object;
        // Continues the while loop, not the switch; the object created for this record is dropped
        // and the next header is read.
        case Step::Skip: continue;
        case Step::End: return nullptr;
        }
    }
    return nullptr;
}

} // namespace qel::StreamRecord
