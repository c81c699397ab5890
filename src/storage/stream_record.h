#pragma once
// One record of a stream file: a header that names the object's class and
// guards it, then the object's persistent fields, both sealed.
//
//   0   4  length N of the data part, signed
//   4  24  check block of the class-name field
//  28  30  class-name field: at most 29 characters, zero-filled, sealed
//  58  24  check block of the data part
//  82   N  the data part, sealed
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
// class name and data part it read or wrote, and the buffer it encodes in.
struct SweepMemo {
    ChecksumMemo name;
    ChecksumMemo data;
    std::vector<std::uint8_t> record;
};

// The sealed bytes of one record for `object`; the object is not changed.
std::vector<std::uint8_t> Encode(const StoredObject& object);

// Appends one record to `out`. A missing object is reported and writes
// nothing. False when nothing or not all of it could be written.
bool Write(DataFile& out, const StoredObject* object, SweepMemo* memo = nullptr);

// The next object of `in` whose record is sound, skipping damaged ones, or
// nothing at the end of the stream. A record whose data part is cut short
// or whose length is negative ends the stream: `in` is closed.
std::shared_ptr<StoredObject> ReadNext(DataFile& in, std::vector<std::uint8_t>& scratch,
                                       SweepMemo* memo = nullptr);

} // namespace qel::StreamRecord
