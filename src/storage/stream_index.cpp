#include "storage/stream_index.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/data_file.h"
#include "storage/record_bytes.h"
#include "storage/security_check.h"
#include "storage/stream_file.h"
#include "storage/stream_record.h"

namespace qel {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'Q', 'E', 'L', 'I', 'X', 1, 0, 0};
constexpr std::size_t kHeaderSize = 48;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kCheckedBytes = 44;
constexpr int kSlots = 25;

// What identifies one state of a stream file.
struct FileState {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t length = 0;
    std::int64_t changed = 0;  // change time in nanoseconds
};

struct Index {
    FileState file;  // as it stood when the index last matched it
    std::vector<StreamIndexEntry> entries;
};

FileState StateOf(const struct stat& st)
{
    return FileState{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

std::optional<FileState> StateOfFile(const std::string& name)
{
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return StateOf(st);
}

// Opens a regular file to read without waiting on it (a FIFO or a device
// planted at the name is refused) and without following a link.
int OpenToRead(const std::string& name, struct stat& st)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadWhole(int fd, std::uint8_t* out, std::size_t count, off_t at)
{
    while (count > 0) {
        const ssize_t got = ::pread(fd, out, count, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        count -= static_cast<std::size_t>(got);
        at += got;
    }
    return true;
}

std::optional<Index> LoadIndex(const std::string& name)
{
    struct stat st {};
    const int fd = OpenToRead(name, st);
    if (fd < 0)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(st.st_size);
    std::vector<std::uint8_t> bytes(size);
    const bool read = size >= kHeaderSize && ReadWhole(fd, bytes.data(), size, 0);
    ::close(fd);
    if (!read || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
        GetU32(bytes.data(), kCheckedBytes) != CrcWord(std::span(bytes.data(), kCheckedBytes)))
        return std::nullopt;
    const std::uint32_t count = GetU32(bytes.data(), 40);
    if (size != kHeaderSize + std::size_t{count} * kEntrySize)
        return std::nullopt;
    Index index;
    GetInteger(bytes.data(), 8, index.file.device);
    GetInteger(bytes.data(), 16, index.file.inode);
    GetInteger(bytes.data(), 24, index.file.length);
    GetInteger(bytes.data(), 32, index.file.changed);
    index.entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* at = bytes.data() + kHeaderSize + i * kEntrySize;
        GetInteger(at, 0, index.entries[i].offset);
        index.entries[i].audience = GetU32(at, 8);
        index.entries[i].fingerprint = GetU32(at, 12);
    }
    return index;
}

// Writes the index whole under a temporary name and renames it into
// place. It is not flushed to the disk: an index lost or cut short by a
// crash no longer matches and is made again.
void SaveIndex(const std::string& name, const Index& index)
{
    std::vector<std::uint8_t> bytes(kHeaderSize + index.entries.size() * kEntrySize);
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    PutInteger(bytes.data(), 8, index.file.device);
    PutInteger(bytes.data(), 16, index.file.inode);
    PutInteger(bytes.data(), 24, index.file.length);
    PutInteger(bytes.data(), 32, index.file.changed);
    PutU32(bytes.data(), 40, static_cast<std::uint32_t>(index.entries.size()));
    PutU32(bytes.data(), kCheckedBytes, CrcWord(std::span(bytes.data(), kCheckedBytes)));
    for (std::size_t i = 0; i < index.entries.size(); ++i) {
        std::uint8_t* at = bytes.data() + kHeaderSize + i * kEntrySize;
        PutInteger(at, 0, index.entries[i].offset);
        PutU32(at, 8, index.entries[i].audience);
        PutU32(at, 12, index.entries[i].fingerprint);
    }
    const std::string temporary = name + "$";
    (void)::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);
    if (done != bytes.size() || ::rename(temporary.c_str(), name.c_str()) != 0)
        (void)::unlink(temporary.c_str());
}

// True when the record the index names last is still where it says, with
// the key it was sealed under.
bool LastEntryHolds(const std::string& live, const Index& index)
{
    if (index.entries.empty())
        return true;
    struct stat st {};
    const int fd = OpenToRead(live, st);
    if (fd < 0)
        return false;
    std::array<std::uint8_t, StreamRecord::kHeaderSize> header{};
    const bool read = ReadWhole(fd, header.data(), header.size(), static_cast<off_t>(index.entries.back().offset));
    ::close(fd);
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
    const std::optional<FileState> now = StateOfFile(live);
    if (!sound || !now)
        return false;
    index.file = *now;
    // A record cut short or with a negative length is not covered: it is
    // read again next time, and an append drops it meanwhile.
    index.file.length = trace.next;
    return true;
}

// The index of the stream as it stands now, brought up to date and saved
// when it had to change; nothing when the stream cannot be read.
std::optional<Index> CurrentIndex(std::string_view baseName)
{
    const std::string live = LiveFileName(baseName);
    const std::string name = IndexFileName(baseName);
    const std::optional<FileState> file = StateOfFile(live);
    if (!file)
        return std::nullopt;
    std::optional<Index> index = LoadIndex(name);
    const bool sameFile = index && index->file.device == file->device && index->file.inode == file->inode;
    if (sameFile && file->length == index->file.length && file->changed == index->file.changed)
        return index;
    // Longer and the last record still in place: records were appended.
    // Anything else is another file or one changed in place.
    const bool appended = sameFile && file->length > index->file.length && LastEntryHolds(live, *index);
    if (!appended)
        index = Index{};
    if (!AddRecordsFrom(live, appended ? index->file.length : 0, *index))
        return std::nullopt;
    SaveIndex(name, *index);
    return index;
}

} // namespace

std::string IndexFileName(std::string_view baseName) { return std::string(baseName) + ".IX"; }

bool ReadObjectsFor(std::string_view baseName, int slot, const std::function<void(const StoredObject&)>& take)
{
    const std::optional<Index> index =
        slot >= 0 && slot < kSlots ? CurrentIndex(baseName) : std::optional<Index>();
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

void StoreStreamIndex(std::string_view baseName, const std::vector<StreamIndexEntry>& entries)
{
    const std::optional<FileState> file = StateOfFile(LiveFileName(baseName));
    if (!file)
        return;
    SaveIndex(IndexFileName(baseName), Index{*file, entries});
}

} // namespace qel
