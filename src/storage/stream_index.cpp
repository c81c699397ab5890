#include "storage/stream_index.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/plain_file.h"
#include "storage/data_file.h"
#include "storage/record_bytes.h"
#include "storage/security_check.h"
#include "storage/stream_file.h"
#include "storage/stream_record.h"

namespace qel {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'Q', 'E', 'L', 'I', 'X', 2, 0, 0};
constexpr int kSlots = 25;
constexpr std::size_t kCountsAt = 44;
constexpr std::size_t kCheckedBytes = kCountsAt + 4 * kSlots;
constexpr std::size_t kHeaderSize = kCheckedBytes + 4;
constexpr std::size_t kEntrySize = 16;

struct Index {
    FileIdentity file;  // the stream as it stood when the index last matched it
    std::uint32_t count = 0;
    std::array<std::uint32_t, kSlots> perSlot{};  // entries whose audience holds each slot
    std::vector<StreamIndexEntry> entries;        // read only when asked for
};

std::array<std::uint8_t, kHeaderSize> EncodeHeader(const Index& index)
{
    std::array<std::uint8_t, kHeaderSize> bytes{};
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    PutInteger(bytes.data(), 8, index.file.device);
    PutInteger(bytes.data(), 16, index.file.inode);
    PutInteger(bytes.data(), 24, index.file.length);
    PutInteger(bytes.data(), 32, index.file.changedNs);
    PutU32(bytes.data(), 40, index.count);
    for (int slot = 0; slot < kSlots; ++slot)
        PutU32(bytes.data(), kCountsAt + 4 * static_cast<std::size_t>(slot), index.perSlot[static_cast<std::size_t>(slot)]);
    PutU32(bytes.data(), kCheckedBytes, CrcWord(std::span(bytes.data(), kCheckedBytes)));
    return bytes;
}

std::vector<std::uint8_t> EncodeEntries(const StreamIndexEntry* entries, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count * kEntrySize);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* at = bytes.data() + i * kEntrySize;
        PutInteger(at, 0, entries[i].offset);
        PutU32(at, 8, entries[i].audience);
        PutU32(at, 12, entries[i].fingerprint);
    }
    return bytes;
}

// Each byte of an audience spread over the bytes of a word, bit j to byte j:
// eight slots counted side by side with one addition.
constexpr std::array<std::uint64_t, 256> kSpreadBits = [] {
    std::array<std::uint64_t, 256> spread{};
    for (std::size_t byte = 0; byte < spread.size(); ++byte)
        for (std::size_t bit = 0; bit < 8; ++bit)
            spread[byte] |= std::uint64_t{(byte >> bit) & 1u} << (8 * bit);
    return spread;
}();

// Counts the entries from `from` on into the header's figures, eight slots
// to a word of byte counters that are added in before any can overflow.
void CountSlots(Index& index, std::size_t from)
{
    std::array<std::uint64_t, 4> counters{};
    const auto addCounters = [&] {
        for (std::size_t slot = 0; slot < index.perSlot.size(); ++slot)
            index.perSlot[slot] += static_cast<std::uint32_t>((counters[slot / 8] >> (8 * (slot % 8))) & 0xFFu);
        counters = {};
    };
    std::size_t counted = 0;
    for (std::size_t i = from; i < index.entries.size(); ++i) {
        const std::uint32_t audience = index.entries[i].audience;
        for (std::size_t word = 0; word < counters.size(); ++word)
            counters[word] += kSpreadBits[(audience >> (8 * word)) & 0xFFu];
        if (++counted == 255) {
            addCounters();
            counted = 0;
        }
    }
    addCounters();
    index.count += static_cast<std::uint32_t>(index.entries.size() - from);
}

// How much of an index file to read beside its header.
enum class Entries { None, Last, All };

// The index file's header, and its entries as asked for. Bytes after the
// entries the header counts (an append cut short) are not read.
std::optional<Index> LoadIndex(const std::string& name, Entries wanted)
{
    PlainFile in;
    std::optional<FileIdentity> opened;
    if (!in.Open(name, PlainFile::Mode::Read) || !(opened = in.Identity()))
        return std::nullopt;
    std::array<std::uint8_t, kHeaderSize> header{};
    Index index;
    bool sound = in.ReadAt(header.data(), header.size(), 0) &&
                 std::equal(kMagic.begin(), kMagic.end(), header.begin()) &&
                 GetU32(header.data(), kCheckedBytes) == CrcWord(std::span(header.data(), kCheckedBytes));
    if (sound) {
        GetInteger(header.data(), 8, index.file.device);
        GetInteger(header.data(), 16, index.file.inode);
        GetInteger(header.data(), 24, index.file.length);
        GetInteger(header.data(), 32, index.file.changedNs);
        index.count = GetU32(header.data(), 40);
        for (int slot = 0; slot < kSlots; ++slot)
            index.perSlot[static_cast<std::size_t>(slot)] = GetU32(header.data(), kCountsAt + 4 * static_cast<std::size_t>(slot));
        sound = static_cast<std::uint64_t>(opened->length) >= kHeaderSize + std::uint64_t{index.count} * kEntrySize;
    }
    const std::size_t first = wanted == Entries::All ? 0 : index.count - (index.count > 0 ? 1 : 0);
    if (sound && wanted != Entries::None) {
        const std::size_t count = index.count - first;
        std::vector<std::uint8_t> bytes(count * kEntrySize);
        sound = in.ReadAt(bytes.data(), bytes.size(), static_cast<std::int64_t>(kHeaderSize + first * kEntrySize));
        index.entries.resize(count);
        for (std::size_t i = 0; sound && i < count; ++i) {
            const std::uint8_t* at = bytes.data() + i * kEntrySize;
            GetInteger(at, 0, index.entries[i].offset);
            index.entries[i].audience = GetU32(at, 8);
            index.entries[i].fingerprint = GetU32(at, 12);
        }
    }
    if (!sound)
        return std::nullopt;
    return index;
}

// Writes the index whole under a temporary name and renames it into
// place. It is not flushed to the disk: an index lost or cut short by a
// crash no longer matches and is made again.
void SaveIndex(const std::string& name, const Index& index)
{
    const std::array<std::uint8_t, kHeaderSize> header = EncodeHeader(index);
    const std::vector<std::uint8_t> entries = EncodeEntries(index.entries.data(), index.entries.size());
    const std::string temporary = name + "$";
    bool written = false;
    {
        PlainFile out;
        written = out.Open(temporary, PlainFile::Mode::CreateFresh) && out.WriteAt(header.data(), header.size(), 0) &&
                  out.WriteAt(entries.data(), entries.size(), static_cast<std::int64_t>(kHeaderSize));
    }
    if (!written || !RenamePlainFile(temporary, name))
        RemovePlainFile(temporary);
}

// Adds `added` entries, the last of the index's, to the index file in
// place: they go after the entries it has, and then the header that counts
// them. An append cut short leaves the old header, whose count leaves the
// new entries out; a header cut short fails its check.
void AppendToIndex(const std::string& name, const Index& index, std::size_t added)
{
    PlainFile out;
    if (!out.Open(name, PlainFile::Mode::ReadWrite)) {
        RemovePlainFile(name);
        return;
    }
    const auto at = static_cast<std::int64_t>(kHeaderSize + (index.count - added) * kEntrySize);
    const std::vector<std::uint8_t> entries =
        EncodeEntries(index.entries.data() + (index.entries.size() - added), added);
    const std::array<std::uint8_t, kHeaderSize> header = EncodeHeader(index);
    const bool written = out.Truncate(at) && out.WriteAt(entries.data(), entries.size(), at) &&
                         out.WriteAt(header.data(), header.size(), 0);
    if (!written)
        RemovePlainFile(name);
}

// True when the record the index names last is still where it says, with
// the key it was sealed under.
bool LastEntryHolds(const std::string& live, const Index& index)
{
    if (index.entries.empty())
        return true;
    PlainFile in;
    if (!in.Open(live, PlainFile::Mode::Read))
        return false;
    std::array<std::uint8_t, StreamRecord::kHeaderSize> header{};
    const bool read = in.ReadAt(header.data(), header.size(), static_cast<std::int64_t>(index.entries.back().offset));
    return read && StreamRecord::Fingerprint(header.data()) == index.entries.back().fingerprint;
}

// Adds the records from `from` to the end of the stream to the index;
// false when the stream could not be read.
bool AddRecordsFrom(const std::string& live, std::int64_t from, Index& index)
{
    DataFile in;
    if (!in.Open(live, OpenMode::ReadCreate) || (from > 0 && !in.MoveTo(from)))
        return false;
    std::vector<std::uint8_t> scratch;
    StreamRecord::ReadTrace trace;
    trace.next = from;
    while (auto object = StreamRecord::ReadNext(in, scratch, nullptr, &trace))
        index.entries.push_back({trace.start, object->Audience(), trace.fingerprint});
    const bool sound = !in.ReadFailed();
    in.Close();
    const std::optional<FileIdentity> now = RegularFileIdentity(live);
    if (!sound || !now)
        return false;
    index.file = *now;
    // A record cut short or with a negative length is not covered: it is
    // read again next time, and an append drops it meanwhile.
    index.file.length = trace.next;
    return true;
}

// The index of the stream as it stands now, brought up to date and saved
// when it had to change; nothing when the stream cannot be read. When the
// index matches the stream and names nothing for the slot, its entries are
// not read at all.
std::optional<Index> CurrentIndex(std::string_view baseName, int slot)
{
    const std::string live = LiveFileName(baseName);
    const std::string name = IndexFileName(baseName);
    const std::optional<FileIdentity> file = RegularFileIdentity(live);
    if (!file)
        return std::nullopt;
    auto matches = [&file](const Index& index) {
        return index.file.device == file->device && index.file.inode == file->inode &&
               index.file.length == file->length && index.file.changedNs == file->changedNs;
    };
    const std::size_t at = static_cast<std::size_t>(slot);
    std::optional<Index> index = LoadIndex(name, Entries::Last);
    // The change time can stay the same over a change made within one
    // tick of the clock: the last record must still be the one indexed.
    if (!index || !matches(*index) || !LastEntryHolds(live, *index)) {
        // Longer and the last record still in place: records were
        // appended, and only they are read. Anything else is another file
        // or one changed in place, read whole.
        const bool appended = index && index->file.device == file->device && index->file.inode == file->inode &&
                              file->length > index->file.length && LastEntryHolds(live, *index);
        if (!appended)
            index = Index{};
        const std::size_t known = index->entries.size();
        if (!AddRecordsFrom(live, appended ? index->file.length : 0, *index))
            return std::nullopt;
        CountSlots(*index, known);
        if (appended)
            AppendToIndex(name, *index, index->entries.size() - known);
        else
            SaveIndex(name, *index);
        if (!appended || index->perSlot[at] == 0)
            return index;
    } else if (index->perSlot[at] == 0) {
        return index;
    }
    // Something is there for the slot: every entry is needed.
    index = LoadIndex(name, Entries::All);
    if (!index || !matches(*index))
        return std::nullopt;
    return index;
}

} // namespace

std::string IndexFileName(std::string_view baseName) { return std::string(baseName) + ".IX"; }

bool ReadObjectsFor(std::string_view baseName, int slot, const std::function<void(const StoredObject&)>& take)
{
    const std::optional<Index> index =
        slot >= 0 && slot < kSlots ? CurrentIndex(baseName, slot) : std::optional<Index>();
    StreamReader in;
    if (!in.Open(baseName))
        return false;
    if (!index) {
        while (auto object = in.ReadNext())
            take(*object);
        return true;
    }
    const std::uint32_t bit = std::uint32_t{1} << slot;
    for (const StreamIndexEntry& entry : index->entries)
        if ((entry.audience & bit) != 0)
            if (auto object = in.ReadAt(entry.offset))
                take(*object);
    return true;
}

std::size_t IndexedRecordCount(std::string_view baseName)
{
    const std::optional<Index> index = LoadIndex(IndexFileName(baseName), Entries::None);
    return index ? index->count : 0;
}

void StoreStreamIndex(std::string_view baseName, std::vector<StreamIndexEntry> entries)
{
    const std::optional<FileIdentity> file = RegularFileIdentity(LiveFileName(baseName));
    if (!file)
        return;
    Index index{*file, 0, {}, std::move(entries)};
    CountSlots(index, 0);
    SaveIndex(IndexFileName(baseName), index);
}

} // namespace qel
