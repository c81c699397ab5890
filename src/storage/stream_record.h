#pragma once
// One record of a stream file: a header that names the object's class and
// guards it, then the object's persistent fields, both sealed.
//
//   0   4  length N of the data part, signed
//   4  24  check block of the class-name field
//  28  30  class-name field: at most 29 characters, zero-filled, sealed
//  58  24  check block of the data part
//  82   N  the data part, sealed
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "storage/data_file.h"
#include "storage/security_check.h"
#include "storage/stored_object.h"

namespace qel::StreamRecord {

inline constexpr std::size_t kLengthOffset = 0;
inline constexpr std::size_t kNameCheckOffset = 4;
inline constexpr std::size_t kNameOffset = 28;
inline constexpr std::size_t kNameFieldSize = 30;
inline constexpr std::size_t kDataCheckOffset = 58;
inline constexpr std::size_t kHeaderSize = 82;
inline constexpr std::size_t kMaxNameLength = kNameFieldSize - 1;

// What one sweep carries from record to record, so that it does not
// allocate or checksum the same bytes again: the checksums of the last
// class name it read or wrote, and the buffer it encodes in. Data parts
// differ from record to record: their checksums are not worth
// remembering.
struct SweepMemo {
    ChecksumMemo name;
    std::vector<std::uint8_t> record;
};

// Where the records a reader went over lie in the file, and the last one
// it handed out as it is stored and in plain bytes, so that a sweep can
// write an object it did not change as the very bytes it read.
struct ReadTrace {
    // The offset of the next header; the reader starts it where it
    // positions the file.
    std::int64_t next = 0;
    // The record handed out last: where it starts and ends.
    std::int64_t start = -1;
    std::int64_t end = -1;
    // The fingerprint of the record handed out last (see Fingerprint).
    std::uint32_t fingerprint = 0;
    // A damaged or unknown record was passed over since the trace began.
    bool skipped = false;
    // The last read found the end of the file exactly after a record.
    bool cleanEnd = false;
    // Whether the reader keeps the last record as stored (header and
    // sealed data) and its class name in plain bytes; its data part in
    // plain bytes stays at the front of the reader's scratch buffer.
    bool keepStored = false;
    std::vector<std::uint8_t> stored;
    std::array<std::uint8_t, kNameFieldSize> plainName{};
};

// The record for `object` with its name and data in plain bytes and no
// checks yet, in `record`, whose storage is reused.
void EncodePlain(const StoredObject& object, std::vector<std::uint8_t>& record);
// Seals a record from EncodePlain in place: the data part first, then the
// name, each under a fresh key. Returns the sealed record's fingerprint.
std::uint32_t Seal(std::vector<std::uint8_t>& record, SweepMemo* memo);
// Seals the data part alone, for a record whose name field and its check
// are already sealed; returns the fingerprint.
std::uint32_t SealData(std::vector<std::uint8_t>& record);
// The first four key bytes of the data check of a stored record: drawn at
// random when it was sealed, they tell one record from another.
std::uint32_t Fingerprint(const std::uint8_t* record);

// The sealed bytes of one record for `object`; the object is not changed.
std::vector<std::uint8_t> Encode(const StoredObject& object);

// Appends one record to `out`. A missing object is reported and writes
// nothing. False when nothing or not all of it could be written.
bool Write(DataFile& out, const StoredObject* object, SweepMemo* memo = nullptr);

// The next object of `in` whose record is sound, skipping damaged ones, or
// nothing at the end of the stream. A record whose data part is cut short
// or whose length is negative ends the stream: `in` is closed.
std::shared_ptr<StoredObject> ReadNext(DataFile& in, std::vector<std::uint8_t>& scratch,
                                       SweepMemo* memo = nullptr, ReadTrace* trace = nullptr);

} // namespace qel::StreamRecord
