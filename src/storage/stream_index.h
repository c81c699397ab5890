#pragma once
// The index of a stream file: for every sound record, where it starts and
// which empires it waits for (StoredObject::Audience), so that a reader
// looking for one empire's objects reads those records alone and never
// decodes the others'.
//
// The index lives beside the stream as the base name plus ".IX" and is
// derived data only: the stream file is never changed for it, and an index
// that does not match the stream as it stands (missing, damaged, made for
// another file, or older than a change in place) is made again from the
// stream. Records appended since the index was made are read and added;
// a sweep that rewrites the stream leaves the index of the new file. The
// program never changes a stream in place; a change in place by hand that
// keeps the file's length, its change time (within one tick of the clock)
// and its last record goes unseen.
//
// A reader that finds the index matching the stream and counting nothing
// for its empire reads the index's header alone.
//
//   0   8  "QELIX" and three bytes 2, 0, 0
//   8   8  device and  16  8  inode of the stream file it describes
//  24   8  length of the stream it covers
//  32   8  the stream file's change time, in nanoseconds
//  40   4  number of entries
//  44 100  for each slot 0-24, how many entries' audience holds it
// 144   4  CRC word of bytes 0-143
// 148  16  each entry: offset (8), audience (4), the record's fingerprint
//          (the first key bytes of its data check, 4)
//
// Entries for appended records are added in place, the header last; bytes
// past the entries the header counts are left over from an update cut
// short and are not read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class StoredObject;

struct StreamIndexEntry {
    std::int64_t offset = 0;
    std::uint32_t audience = 0;
    std::uint32_t fingerprint = 0;
};

std::string IndexFileName(std::string_view baseName);  // base + ".IX"

// Hands `take` every sound object of the stream whose audience holds the
// slot (0-24), in file order, reading those records alone; the index is
// brought up to date first, which reads only the records appended since it
// was made, or the whole stream when there was none to trust. For a slot
// outside that range, or an index that cannot be made, every object of the
// stream. An object from a shared instance is valid only until `take`
// returns. The stream's classes must be registered. False when the stream
// could not be opened.
bool ReadObjectsFor(std::string_view baseName, int slot, const std::function<void(const StoredObject&)>& take);

// How many records the stream's index counts, whether or not it still
// describes the file: a guess at the stream's length, 0 without an index.
std::size_t IndexedRecordCount(std::string_view baseName);

// Writes the index of the stream file as it stands now, which holds
// exactly the records of `entries` (a sweep that has just replaced it).
void StoreStreamIndex(std::string_view baseName, std::vector<StreamIndexEntry> entries);

} // namespace qel
