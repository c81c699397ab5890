// Stream files: appending, sweeping, damaged records and failed rewrites.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/durable_file.h"
#include "storage/data_file.h"
#include "storage/record_bytes.h"
#include "storage/security_check.h"
#include "storage/storage_test_support.h"
#include "storage/stream_file.h"
#include "storage/stream_record.h"
#include "storage/test_item.h"

namespace qel {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::TestItem;
using testing::WriteBytes;

// Sweeps and appends are given the name without its extension. The live stream and the temporary
// file a sweep writes are both derived from it.
constexpr const char* kBase = "Data/Items";
constexpr const char* kLive = "Data/Items.II";
constexpr const char* kTemporary = "Data/Items.$$$";
// A TestItem record has a fixed length, so record n of a file of such items starts at n *
// kItemRecord. RecordsById and the damage cases depend on this.
constexpr std::size_t kItemRecord = StreamRecord::kHeaderSize + TestItem::kSize;

// What a reader finds in a stream file, without rewriting it.
std::vector<std::int32_t> IdsIn(const std::string& live)
{
    DataFile in;
    std::vector<std::int32_t> ids;
    // A file that cannot be opened gives an empty list, the same answer as an empty stream, so
    // tests that care about the difference check the file itself.
    if (!in.Open(live, OpenMode::ReadCreate))
        return ids;
    std::vector<std::uint8_t> scratch;
    while (auto object = StreamRecord::ReadNext(in, scratch))
        ids.push_back(static_cast<TestItem&>(*object).id);
    return ids;
}

Bytes RecordOf(const StoredObject& object) { return StreamRecord::Encode(object); }

// Builds a stream in memory with the same field values AppendItems uses, so that a test can damage
// or cut the bytes before they reach the disk.
Bytes Items(std::initializer_list<std::int32_t> ids)
{
    Bytes bytes;
    for (std::int32_t id : ids) {
        Bytes record = RecordOf(TestItem(id, 0, id * 10));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

void AppendItems(std::int32_t first, std::int32_t last)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // with fewer items and fails at its own checks.
    for (std::int32_t id = first; id <= last; ++id)
        ASSERT_TRUE(AppendObject(kBase, TestItem(id, 0, id * 10)));
}

// Keeps every object, changed by `change`.
bool SweepAll(std::int32_t change = 0)
{
    StreamFile sweep;
    sweep.Open(kBase);
    while (auto object = sweep.ReadNext()) {
        auto& item = static_cast<TestItem&>(*object);
        // With a change of 0 the objects go back as they were read, which a sweep treats as
        // nothing to do. Tests that need a real rewrite pass another value: 100 turns id 3 into
        // 103.
        item.id += change;
        sweep.Write(item);
    }
    // Close decides the outcome: true when the stream now holds what was written, false when the
    // old file was kept.
    return sweep.Close();
}

// Members are built in this order and destroyed in reverse, so the scratch directory exists before
// anything else and goes last. The relative paths above are resolved inside it.
class StreamFileTest : public ::testing::Test {
protected:
    testing::ScratchDirectory directory;
    testing::RegisteredTestClasses classes;
    testing::ProblemLog problems;
};

TEST_F(StreamFileTest, AMissingFileIsCreatedEmptyAndReadsAsNothing)
{
    StreamFile sweep;
    sweep.Open(kBase);
    EXPECT_EQ(sweep.ReadNext(), nullptr);
    EXPECT_TRUE(sweep.Close());
    EXPECT_TRUE(std::filesystem::exists(kLive));
    // The stream has no file header: with no objects it is zero bytes long.
    EXPECT_EQ(std::filesystem::file_size(kLive), 0u);
    EXPECT_FALSE(std::filesystem::exists(kTemporary));
    EXPECT_TRUE(problems.messages.empty());

    // An append has to create the file too, not just a sweep.
    std::filesystem::remove(kLive);
    AppendItems(1, 1);
    EXPECT_EQ(IdsIn(kLive), (std::vector<std::int32_t>{1}));
}

// The disk changes of one sweep, counted by a hook.
int CountDiskChanges(const std::function<void()>& work)
{
    int changes = 0;
    // The hook refers to a local variable, so it must be taken off again before this function
    // returns.
    SetDiskChangeHook([&changes] { ++changes; });
    work();
    SetDiskChangeHook(nullptr);
    return changes;
}

// Identifies a file's state without reading it. A replacement by rename changes the inode and a
// write in place changes the time, so an equal stamp speaks against both.
struct FileStamp {
    ino_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const char* path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path, &st), 0);
    // Seconds and nanoseconds are joined into one number, so two writes within the same second can
    // still be told apart: 2 s and 5 ns give 2'000'000'005.
    return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// The stored record of each item, by id (the first one of an id).
std::map<std::int32_t, Bytes> RecordsById(const Bytes& file)
{
    std::map<std::int32_t, Bytes> records;
    // Steps by whole records and ignores a shorter rest at the end. It fits only files made up of
    // TestItem records at their current size.
    for (std::size_t at = 0; at + kItemRecord <= file.size(); at += kItemRecord) {
        Bytes record(file.begin() + static_cast<std::ptrdiff_t>(at),
                     file.begin() + static_cast<std::ptrdiff_t>(at + kItemRecord));
        Bytes data(record.begin() + StreamRecord::kHeaderSize, record.end());
        // The check for the data lies in the header, before the data it covers. It is verified on
        // a copy, so the record that goes into the map keeps its stored bytes.
        SecurityCheck check = SecurityCheck::Decode(record.data() + StreamRecord::kDataCheckOffset);
        EXPECT_TRUE(SecurityCheck::Verify(data, check));
        records.emplace(GetI32(data.data(), 0), record);  // the first of an id
    }
    return records;
}

TEST_F(StreamFileTest, ASweepThatKeepsEverythingLeavesTheFileAlone)
{
    AppendItems(1, 5);
    const Bytes before = ReadBytes(kLive);
    const FileStamp stamp = StampOf(kLive);
    bool committed = false;
    // The count covers opening, reading, writing back and closing. Even creating a temporary file
    // and deleting it again would show up here.
    EXPECT_EQ(CountDiskChanges([&committed] { committed = SweepAll(); }), 0) << "no write, flush or rename";
    // Leaving the file alone still counts as success.
    EXPECT_TRUE(committed);
    EXPECT_EQ(IdsIn(kLive), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadBytes(kLive), before);
    EXPECT_EQ(StampOf(kLive), stamp) << "the same file, not written";
    EXPECT_FALSE(std::filesystem::exists(kTemporary));
}

// A sweep that changes anything writes a new file: the records it keeps
// as they were are copied as they are stored, and only new or changed ones
// are sealed afresh.
TEST_F(StreamFileTest, ASweepThatChangesRewritesAndCopiesWhatItKeptAsStored)
{
    // One way to alter a stream of items 1 to 4. The field "after" lists the ids expected in file
    // order, and "resealed" those whose stored bytes may not be a plain copy.
    struct Case {
        const char* what;
        std::function<void(StreamFile&, TestItem&)> act;  // on each item read
        std::vector<std::int32_t> after;
        std::vector<std::int32_t> resealed;
    } cases[] = {
        {"the first dropped", [](StreamFile& s, TestItem& i) { if (i.id != 1) s.Write(i); }, {2, 3, 4}, {}},
        {"one in the middle dropped", [](StreamFile& s, TestItem& i) { if (i.id != 3) s.Write(i); }, {1, 2, 4}, {}},
        {"the last dropped", [](StreamFile& s, TestItem& i) { if (i.id != 4) s.Write(i); }, {1, 2, 3}, {}},
        {"one changed",
         [](StreamFile& s, TestItem& i) {
             // Only the extra value changes, so the ids read the same as before and the difference
             // has to be found in the bytes.
             i.extra += i.id == 2 ? 1 : 0;
             s.Write(i);
         },
         {1, 2, 3, 4}, {2}},
        {"one added after the second",
         [](StreamFile& s, TestItem& i) {
             s.Write(i);
             // The new item has no stored record to copy. It must land between 2 and 3, which
             // shows that the output follows the order of the Write calls.
             if (i.id == 2)
                 s.Write(TestItem(9, 0, 90));
         },
         {1, 2, 9, 3, 4}, {9}},
        {"one written twice",
         [](StreamFile& s, TestItem& i) {
             // Writing an object twice stores it twice. The sweep has to notice that the file
             // grew, although no object in it changed.
             s.Write(i);
             if (i.id == 4)
                 s.Write(i);
         },
         {1, 2, 3, 4, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left its own result behind, so each one starts from a fresh file.
        std::filesystem::remove(kLive);
        AppendItems(1, 4);
        const std::map<std::int32_t, Bytes> before = RecordsById(ReadBytes(kLive));
        const FileStamp stamp = StampOf(kLive);
        {
            StreamFile sweep;
            sweep.Open(kBase);
            while (auto object = sweep.ReadNext())
                c.act(sweep, static_cast<TestItem&>(*object));
            ASSERT_TRUE(sweep.Close());
        }
        EXPECT_EQ(IdsIn(kLive), c.after);
        EXPECT_NE(StampOf(kLive).inode, stamp.inode) << "a new file took the old one's place";
        EXPECT_FALSE(std::filesystem::exists(kTemporary));
        for (const auto& [id, record] : RecordsById(ReadBytes(kLive))) {
            const bool resealed = std::find(c.resealed.begin(), c.resealed.end(), id) != c.resealed.end();
            if (!resealed) {
                // Byte equality is a stronger demand than equal fields: it covers the length, the
                // name and both checks as well.
                EXPECT_EQ(record, before.at(id)) << id;
            } else if (before.count(id) != 0) {
                // Item 9 has no earlier record and reaches neither comparison; only its place in
                // the list of ids is tested.
                EXPECT_NE(record, before.at(id)) << id;
                // The class name is the same: only the data part and its
                // check were sealed again.
                const Bytes& old = before.at(id);
                EXPECT_TRUE(std::equal(record.begin(), record.begin() + StreamRecord::kDataCheckOffset, old.begin()))
                    << id;
            }
        }
    }
}

// The second constructor argument marks an item obsolete. The stream does not filter such objects
// itself: the loop asks IsObsolete and drops one by not writing it.
TEST_F(StreamFileTest, ObsoleteObjectsAndOpenWithoutWritesDrop)
{
    ASSERT_TRUE(AppendObject(kBase, TestItem(1, 0, 0)));
    ASSERT_TRUE(AppendObject(kBase, TestItem(2, 1, 0)));
    ASSERT_TRUE(AppendObject(kBase, TestItem(3, 0, 0)));
    {
        StreamFile sweep;
        sweep.Open(kBase);
        while (auto object = sweep.ReadNext()) {
            // Called through the base class and before the obsolete test, so an object could still
            // become obsolete through the removal.
            object->RemoveEmpire(4);
            EXPECT_EQ(static_cast<TestItem&>(*object).removed, 4);
            if (!object->IsObsolete())
                sweep.Write(*object);
        }
        ASSERT_TRUE(sweep.Close());
    }
    EXPECT_EQ(IdsIn(kLive), (std::vector<std::int32_t>{1, 3}));

    // Open and Close with nothing in between commit an empty stream. Whatever a sweep does not
    // write back is dropped, even if it was never read, so a loop that stops early must not close
    // as though it had finished.
    StreamFile empty;
    empty.Open(kBase);
    ASSERT_TRUE(empty.Close());
    EXPECT_TRUE(IdsIn(kLive).empty());
}

TEST_F(StreamFileTest, WritingLeavesTheObjectAsItWas)
{
    // Encoding must not disturb the caller's object, which may be used or written again after the
    // call.
    TestItem item(7, 0, 70);
    ASSERT_TRUE(AppendObject(kBase, item));
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.extra, 70);
}

TEST_F(StreamFileTest, AMissingObjectIsReportedAndWritesNothing)
{
    // The report names the file the output was meant for: the live file for an append, the
    // temporary one for a sweep.
    EXPECT_FALSE(AppendObject(kBase, nullptr));
    EXPECT_TRUE(problems.Contains(" Received null pointer in streamfile output to `Data/Items.II'."));
    StreamFile sweep;
    sweep.Open(kBase);
    sweep.Write(nullptr);
    // A null object is skipped and does not fail the sweep, unlike the append above, which returns
    // false.
    EXPECT_TRUE(sweep.Close());
    EXPECT_TRUE(problems.Contains(" Received null pointer in streamfile output to `Data/Items.$$$'."));
    EXPECT_EQ(std::filesystem::file_size(kLive), 0u);
}

TEST_F(StreamFileTest, ClassNamesMatchIgnoringCaseAndOldRecordsReadWithZeroTails)
{
    // Written by hand from the format (tests/fixtures/storage/make_fixtures.py):
    // three items, the last record "testitem" in the shorter, older layout.
    testing::CopyFixture("stream_items.II", kLive);
    std::vector<std::shared_ptr<StoredObject>> objects;
    {
        StreamFile sweep;
        sweep.Open(kBase);
        while (auto object = sweep.ReadNext()) {
            // The shared pointers keep the objects alive after the sweep has closed, so they can
            // be examined below.
            objects.push_back(object);
            sweep.Write(*object);
        }
        ASSERT_TRUE(sweep.Close());
    }
    ASSERT_EQ(objects.size(), 4u);
    // The columns are id, obsolete and extra. The last record is too short to hold an extra value,
    // which therefore reads as 0. Item 3 is obsolete and is still handed out.
    const std::int32_t expected[][3] = {{1, 0, 100}, {2, 0, 200}, {3, 1, 300}, {4, 0, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& item = static_cast<const TestItem&>(*objects[i]);
        EXPECT_EQ(item.id, expected[i][0]);
        EXPECT_EQ(item.obsolete, expected[i][1]);
        EXPECT_EQ(item.extra, expected[i][2]);
    }
    EXPECT_TRUE(problems.messages.empty());
    // Written back at the class's current size.
    EXPECT_EQ(std::filesystem::file_size(kLive), 4 * kItemRecord);
}

TEST_F(StreamFileTest, LongClassNamesAreStoredCutTo29Characters)
{
    // Differs from TestItem in its name alone, so the stored data can be read back as a plain
    // TestItem.
    class LongName : public TestItem {
    public:
        using TestItem::TestItem;
        std::string_view ClassName() const override { return "TestItemWithAVeryLongClassNameIndeed"; }
    };
    Bytes record = RecordOf(LongName(5, 0, 0));
    std::vector<std::uint8_t> name(record.begin() + StreamRecord::kNameOffset,
                                   record.begin() + StreamRecord::kNameOffset + StreamRecord::kNameFieldSize);
    const std::string cut = "TestItemWithAVeryLongClassNam";
    ASSERT_EQ(cut.size(), 29u);
    // A reader looks up the name as it was stored, so the class has to be registered under the cut
    // form: 36 characters come down to 29.
    RegisterClass(cut, [] { return std::make_shared<TestItem>(); });
    WriteBytes(kLive, record);
    EXPECT_EQ(IdsIn(kLive), (std::vector<std::int32_t>{5}));
    // The registry outlives this test, so the extra name is taken out again.
    TypeRegistry::Unregister(cut);

    // One character too many: the 30th is dropped and the field's last byte
    // stays zero in what is stored, not only in what a reader makes of it.
    class ThirtyLetters : public TestItem {
    public:
        using TestItem::TestItem;
        std::string_view ClassName() const override { return "TestItemWithThirtyLetterNameXY"; }
    };
    ASSERT_EQ(ThirtyLetters().ClassName().size(), 30u);
    record = RecordOf(ThirtyLetters(6, 0, 0));
    // This is a view into the record, not a copy. Its contents are looked at after Verify has
    // accepted them, as RecordsById does with the data part.
    std::span<std::uint8_t> field(record.data() + StreamRecord::kNameOffset, StreamRecord::kNameFieldSize);
    ASSERT_TRUE(SecurityCheck::Verify(field, SecurityCheck::Decode(record.data() + StreamRecord::kNameCheckOffset)));
    EXPECT_EQ(field[29], 0);
    EXPECT_EQ(std::string(field.begin(), field.begin() + 29), "TestItemWithThirtyLetterNameX");
}

// A damaged second record of three, and what the reader makes of it.
struct Damage {
    // The four fields are a label for failures, the change made to the encoded bytes, the ids a
    // reader must still find, and the exact reports in their order.
    const char* what;
    std::function<void(Bytes&)> apply;
    std::vector<std::int32_t> found;
    std::vector<std::string> logged;
};

void SetLength(Bytes& bytes, std::size_t record, std::int32_t length)
{
    // The length is the first field of a record. Records count from 0 here, so record 1 is the
    // damaged second one.
    PutI32(bytes.data(), record * kItemRecord, length);
}

TEST_F(StreamFileTest, DamagedRecordsAreSkippedByTheirLengthOrEndTheStream)
{
    // Encodes correctly under a name that is not registered, so both checks pass and the failure
    // comes when the object is to be created.
    class Unknown : public TestItem {
    public:
        using TestItem::TestItem;
        std::string_view ClassName() const override { return "Unknown"; }
    };
    // Keeps the class name of TestItem but claims 20 bytes of data, more than the reader allows
    // for that class.
    class TooLong : public TestItem {
    public:
        std::int32_t DataSize() const override { return 20; }
        std::int32_t DataCapacity() const override { return 20; }
    };
    // Splices a record in between the first and the third. Overwriting in place would not do,
    // since the new record may have another length.
    auto replaceSecond = [](Bytes record) {
        return [record](Bytes& bytes) {
            Bytes out(bytes.begin(), bytes.begin() + kItemRecord);
            out.insert(out.end(), record.begin(), record.end());
            out.insert(out.end(), bytes.begin() + 2 * kItemRecord, bytes.end());
            bytes = out;
        };
    };
    const std::string corrupt = " Data security check failed.  File `Data/Items.II' could be corrupt.";
    const std::string header = " File `Data/Items.II' header corrupted, skipping record.";
    // With a usable length the reader steps over the bad record and still finds item 3. A negative
    // or huge length gives no place to go on from, so the stream ends after item 1. A cut in the
    // header ends it without a report, while a cut in the data is reported twice.
    const Damage cases[] = {
        {"a name byte", [](Bytes& b) { b[kItemRecord + StreamRecord::kNameOffset + 3] ^= 1; }, {1, 3}, {header}},
        {"the name check", [](Bytes& b) { b[kItemRecord + StreamRecord::kNameCheckOffset] ^= 1; }, {1, 3}, {header}},
        {"a data byte", [](Bytes& b) { b[kItemRecord + StreamRecord::kHeaderSize + 1] ^= 1; }, {1, 3}, {corrupt}},
        {"the data check", [](Bytes& b) { b[kItemRecord + StreamRecord::kDataCheckOffset + 9] ^= 1; }, {1, 3}, {corrupt}},
        {"an unregistered class", replaceSecond(RecordOf(Unknown(2, 0, 0))), {1, 3},
         {" Tried to create object of type Unknown.",
          " Trying to read from file `Data/Items.II', couldn't match class header {Unknown}.  It may mean "
          "`out of memory', but it's probably Orlin's fault."}},
        {"a record longer than its class", replaceSecond(RecordOf(TooLong())), {1, 3},
         {" File `Data/Items.II' record too long for class {TestItem}, skipping record."}},
        {"a negative length", [](Bytes& b) { SetLength(b, 1, -5); }, {1},
         {" File `Data/Items.II' negative packet size, skipping record."}},
        {"a huge length", [](Bytes& b) { SetLength(b, 1, 0x7FFFFFFF); }, {1},
         {" File `Data/Items.II' record too long for class {TestItem}, skipping record."}},
        {"a cut in the data part", [](Bytes& b) { b.resize(kItemRecord + StreamRecord::kHeaderSize + 4); }, {1},
         {" Trying to read from file `Data/Items.II', couldn't read bytes.", corrupt}},
        {"a cut in the header", [](Bytes& b) { b.resize(kItemRecord + 40); }, {1}, {}},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        Bytes bytes = Items({1, 2, 3});
        damage.apply(bytes);
        WriteBytes(kLive, bytes);
        // The whole list of reports is compared below, so those from the sweep of the previous
        // case have to go.
        problems.messages.clear();
        EXPECT_EQ(IdsIn(kLive), damage.found);
        EXPECT_EQ(problems.messages, damage.logged);
        // What was skipped is gone after a sweep; what was read stays.
        ASSERT_TRUE(SweepAll());
        EXPECT_EQ(IdsIn(kLive), damage.found);
    }
}

// A crash in the middle of an append leaves a record cut short at the end.
// The next append drops it, so that the new record is not lost behind it.
TEST_F(StreamFileTest, AnAppendAfterARecordCutShortIsKept)
{
    const std::string live = LiveFileName(kBase);
    // Says how much of a third record was written before the crash. The three cases stop at
    // different points of the reader's work: after the length alone, within the header, and within
    // the data.
    struct Cut {
        const char* what;
        std::size_t keep;  // bytes of the third record that reached the disk
    };
    for (Cut cut : {Cut{"in the header", 40}, Cut{"in the data", StreamRecord::kHeaderSize + 2},
                    Cut{"after the length", 4}}) {
        Bytes bytes = Items({1, 2});
        Bytes third = RecordOf(TestItem(3, 0, 30));
        bytes.insert(bytes.end(), third.begin(), third.begin() + static_cast<std::ptrdiff_t>(cut.keep));
        testing::WriteBytes(live, bytes);
        // If the torn bytes stayed, a reader would take the start of the new record for the rest
        // of the third one and lose item 4.
        AppendItems(4, 4);
        EXPECT_EQ(IdsIn(live), (std::vector<std::int32_t>{1, 2, 4})) << cut.what;
        EXPECT_TRUE(problems.Contains(
            " File `Data/Items.II' ended in a record cut short; it was dropped before appending."))
            << cut.what;
        // Contains would otherwise be satisfied by the report of an earlier case.
        problems.messages.clear();
    }
}

TEST_F(StreamFileTest, GarbageFilesEndWithoutACrash)
{
    // A fixed seed gives the same files on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    // The last of these is 3 bytes long, too short even for the four-byte length at the start of a
    // record.
    std::vector<Bytes> files = {Bytes(1000, 0), Bytes(5000, 0xFF), Bytes(3, 1)};
    for (int n = 0; n < 20; ++n) {
        Bytes bytes(static_cast<std::size_t>(random() % 4000));
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        files.push_back(bytes);
    }
    // A sound record behind garbage of a whole record's length is still found.
    Bytes zeroThenItem(kItemRecord, 0);
    // The length is valid and the rest is zeros. The reader must reject this record and step over
    // exactly its size to arrive at item 9.
    PutI32(zeroThenItem.data(), 0, TestItem::kSize);
    Bytes item = Items({9});
    zeroThenItem.insert(zeroThenItem.end(), item.begin(), item.end());
    files.push_back(zeroThenItem);

    for (const Bytes& bytes : files) {
        WriteBytes(kLive, bytes);
        std::vector<std::int32_t> ids = IdsIn(kLive);
        // Nothing exact can be expected of random bytes, but there must not be more objects than
        // whole records fit into the file. The sweep that follows has to close successfully on any
        // of these inputs.
        EXPECT_LE(ids.size(), bytes.size() / kItemRecord);
        ASSERT_TRUE(SweepAll());
    }
    WriteBytes(kLive, zeroThenItem);
    EXPECT_EQ(IdsIn(kLive), std::vector<std::int32_t>{9});
}

TEST_F(StreamFileTest, ALeftoverTemporaryFileIsDeletedAtOpen)
{
    AppendItems(1, 2);
    // The leftover holds sound records on purpose: if a sweep added to the file or took it over, 8
    // and 9 would appear in the stream.
    WriteBytes(kTemporary, Items({8, 9}));
    ASSERT_TRUE(SweepAll());
    EXPECT_EQ(IdsIn(kLive), (std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE(std::filesystem::exists(kTemporary));
}

TEST_F(StreamFileTest, AnOutputThatCannotBeOpenedLeavesTheOldFile)
{
    AppendItems(1, 3);
    const Bytes before = ReadBytes(kLive);
    std::filesystem::create_directory(kTemporary);  // no file can take its name
    // The change of 100 matters, because a sweep that alters nothing leaves the file alone and
    // would not show that the output is blocked.
    EXPECT_FALSE(SweepAll(100));
    EXPECT_EQ(ReadBytes(kLive), before);
    EXPECT_TRUE(problems.Contains(" Error writing to Data/Items.II."));
    std::filesystem::remove(kTemporary);
}

TEST_F(StreamFileTest, AnOutputThatFillsTheDiskLeavesTheOldFileByteForByte)
{
    // The header alone is longer than 40 bytes, so forty records are well past the limit of 1000
    // set below.
    AppendItems(1, 40);
    const Bytes before = ReadBytes(kLive);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises this signal, which by default ends the process. Ignored, it lets
    // the write fail with an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the process may raise its limit again
    // afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, once the limit is back, so that the checks and their
    // messages are not subject to it.
    const bool committed = SweepAll(100);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadBytes(kLive), before);
    // After a failed write the unfinished output is removed as well, not left for the next sweep.
    EXPECT_FALSE(std::filesystem::exists(kTemporary));
    EXPECT_TRUE(problems.Contains(" Error writing to file ' Data/Items.$$$', disk full?"));
    EXPECT_TRUE(problems.Contains(" Error writing to Data/Items.II."));
}

// At the limit not a byte moves: the write fails with EFBIG instead of
// coming up short, and that is a full disk too.
TEST_F(StreamFileTest, AnAppendToAFileAtItsSizeLimitIsReportedAsAFullDisk)
{
    AppendItems(1, 5);
    const Bytes before = ReadBytes(kLive);
    bool appended = true;
    {
        // The limit equals the present size, so the file has no room for a single further byte.
        // The inner scope lifts it before the checks run.
        testing::FileSizeLimit limit(before.size());
        appended = AppendObject(kBase, TestItem(6, 0, 60));
    }
    EXPECT_FALSE(appended);
    EXPECT_EQ(ReadBytes(kLive), before);
    EXPECT_TRUE(problems.Contains(" Error writing to file ' Data/Items.II', disk full?")) << ::testing::PrintToString(problems.messages);
}

TEST_F(StreamFileTest, AnInputThatCannotBeOpenedLeavesTheOldFile)
{
    AppendItems(1, 3);
    const Bytes before = ReadBytes(kLive);
    // Somebody else holds the file.
    int holder = ::open(kLive, O_RDONLY);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open file, not to the process, so the sweep's own open conflicts
    // with it even though both happen here.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // Nothing was to be changed, yet the sweep must fail: a stream it could not read must not be
    // taken for an empty one.
    EXPECT_FALSE(SweepAll());
    ::close(holder);
    EXPECT_EQ(ReadBytes(kLive), before);
    EXPECT_FALSE(std::filesystem::exists(kTemporary));
    EXPECT_TRUE(problems.Contains(" Error reading from Data/Items.II; the file was left as it was."));
}

TEST_F(StreamFileTest, AnInputThatBreaksOffInTheMiddleLeavesTheOldFile)
{
    // More than one read buffer of records, so that the second read fails.
    Bytes bytes;
    for (std::int32_t id = 1; id <= 1000; ++id) {
        Bytes record = RecordOf(TestItem(id, 0, 0));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    WriteBytes(kLive, bytes);
    int reads = 0;
    // The hook returns the error a read should fail with, or 0 to let it through. The first read
    // succeeds and the second fails with EIO.
    SetReadFaultHook([&reads](std::size_t) { return ++reads == 2 ? EIO : 0; });
    std::int32_t seen = 0;
    bool committed = false;
    {
        StreamFile sweep;
        sweep.Open(kBase);
        while (auto object = sweep.ReadNext()) {
            ++seen;
            // By the time the read fails, all the objects seen have been written back. Committing
            // that output would silently lose the rest of the thousand.
            sweep.Write(*object);
        }
        committed = sweep.Close();
    }
    SetReadFaultHook(nullptr);
    // These two bounds prove that the failure came in the middle: some objects were delivered, but
    // not all.
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, 1000);
    // ReadNext returns null for a read error just as it does at the end, so the loop cannot tell
    // them apart. Close is where the difference shows.
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadBytes(kLive), bytes);
    EXPECT_TRUE(problems.Contains(" Error reading from Data/Items.II; the file was left as it was."));
}

TEST_F(StreamFileTest, AMissingDirectoryIsReportedForBothSides)
{
    StreamFile sweep;
    // Open returns no result here. The sweep can still be used, reads as empty, and reports the
    // failure through Close.
    sweep.Open("Missing/Items");
    EXPECT_EQ(sweep.ReadNext(), nullptr);
    EXPECT_FALSE(sweep.Close());
    EXPECT_TRUE(problems.Contains(" File 'Missing/Items.II' not openable."));
    EXPECT_TRUE(problems.Contains(" File 'Missing/Items.$$$' not openable."));
    EXPECT_TRUE(problems.Contains(" Error writing to Missing/Items.II."));
    EXPECT_FALSE(AppendObject("Missing/Items", TestItem(1, 0, 0)));
}

TEST_F(StreamFileTest, AReaderReadsTheObjectsInOrderWithNoSweepAndNoTemporaryFile)
{
    AppendItems(1, 3);
    const Bytes before = ReadBytes(kLive);
    StreamReader in;
    ASSERT_TRUE(in.Open(kBase));
    // A reader does not count as an open sweep, and it leaves no output to commit or throw away.
    EXPECT_EQ(OpenSweepCount(), 0);
    std::vector<std::int32_t> ids;
    while (auto object = in.ReadNext())
        ids.push_back(static_cast<TestItem&>(*object).id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));
    // Asking again after the end is allowed and gives null once more.
    EXPECT_EQ(in.ReadNext(), nullptr);
    EXPECT_EQ(ReadBytes(kLive), before);
    EXPECT_FALSE(std::filesystem::exists(kTemporary));
    EXPECT_TRUE(problems.messages.empty());
}

TEST_F(StreamFileTest, AReaderCreatesAMissingFileEmpty)
{
    StreamReader in;
    ASSERT_TRUE(in.Open(kBase));
    // The file is created by Open, but a stream without objects is no error, so the result is
    // simply null.
    EXPECT_EQ(in.ReadNext(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(kLive));
    EXPECT_EQ(std::filesystem::file_size(kLive), 0u);
    EXPECT_FALSE(std::filesystem::exists(kTemporary));
}

TEST_F(StreamFileTest, AReaderThatCannotOpenSaysSoAndLeavesTheReportToItsCaller)
{
    StreamReader in;
    EXPECT_FALSE(in.Open("Missing/Items"));
    // The reader keeps the system's error code for its caller. This is the contrast to StreamFile,
    // which reports a missing directory itself.
    EXPECT_EQ(in.LastError(), ENOENT);
    EXPECT_EQ(in.ReadNext(), nullptr);
    EXPECT_TRUE(problems.messages.empty());
}

TEST_F(StreamFileTest, ASweepCanGoBackOverAnObjectAndWhatItWroteForIt)
{
    AppendItems(1, 3);
    StreamFile sweep;
    sweep.Open(kBase);
    std::vector<std::int32_t> seen;
    bool wentBack = false;
    for (;;) {
        // The position has to be taken before the object is read; afterwards it would already lie
        // behind it. It covers the output too, as the result below shows.
        StreamFile::Position before = sweep.Tell();
        auto object = sweep.ReadNext();
        if (!object)
            break;
        auto& item = static_cast<TestItem&>(*object);
        seen.push_back(item.id);
        sweep.Write(item);
        // Item 2 is read again after the step back, so without the flag the loop would never end.
        if (item.id == 2 && !wentBack) {
            // A reply written right after the object, then abandoned.
            sweep.Write(TestItem(99, 0, 0));
            wentBack = true;
            // Going back discards the outputs for 2 and 99. Item 2 is then read and written again,
            // which is why it appears twice among the objects seen but once in the file.
            ASSERT_TRUE(sweep.MoveBack(before));
        }
    }
    ASSERT_TRUE(sweep.Close());
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 2, 3}));
    EXPECT_EQ(IdsIn(kLive), (std::vector<std::int32_t>{1, 2, 3}));
}

// Runs `work` in a child that is killed just before its `step`-th change to
// the disk (or lets it finish when there are fewer).
void RunKilledAt(int step, const std::function<void()>& work)
{
    // The child gets its own copy of the hook and counter, so the parent's state is untouched,
    // while both work on the same files.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int changes = 0;
        // The hook runs before the change it counts, so a kill at step 3 leaves two changes done.
        // SIGKILL cannot be caught, so no destructor or cleanup runs, as in a real crash.
        SetDiskChangeHook([&changes, step] {
            if (++changes == step)
                ::kill(::getpid(), SIGKILL);
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    // Waiting makes sure the child is gone before the parent looks at the files. Being killed and
    // finishing normally are both accepted.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

// Kills `work` before each of its changes to the disk in turn, and once
// after them all: the stream holds its old objects byte for byte or
// `newIds`, and the next sweep throws away whatever the killed one left.
void ExpectOldOrNewAfterEveryKill(const std::function<void()>& work, const std::vector<std::int32_t>& newIds)
{
    const Bytes old = ReadBytes(kLive);
    const std::vector<std::int32_t> oldIds = IdsIn(kLive);
    // Counting runs the work for real and thereby changes the stream. That is why the old bytes
    // are written back at the start of each round.
    const int steps = CountDiskChanges(work);
    // Guards the test itself: if the hook saw too few changes, the loop below would prove little.
    ASSERT_GE(steps, 4);
    // The extra round, steps + 1, never reaches its kill and lets the work finish.
    for (int step = 1; step <= steps + 1; ++step) {
        SCOPED_TRACE(step);
        WriteBytes(kLive, old);
        RunKilledAt(step, work);
        std::vector<std::int32_t> ids = IdsIn(kLive);
        // The ids decide which of the two states this is. If they are the old ones, the file must
        // match the old bytes exactly; a mixture fits neither branch and fails.
        if (ids == oldIds)
            EXPECT_EQ(ReadBytes(kLive), old);
        else
            EXPECT_EQ(ids, newIds);
        // Whatever the killed run left behind must not hinder the next sweep, which also has to
        // clear away the temporary file.
        ASSERT_TRUE(SweepAll());
        EXPECT_FALSE(std::filesystem::exists(kTemporary));
    }
}

TEST_F(StreamFileTest, ARewriteKilledAtAnyStepLeavesTheOldOrTheNewStream)
{
    AppendItems(1, 30);
    std::vector<std::int32_t> newIds;
    // Ids 1 to 30 become 1001 to 1030, so the old and the new stream have none in common and
    // cannot be confused.
    for (std::int32_t id : IdsIn(kLive))
        newIds.push_back(id + 1000);
    ExpectOldOrNewAfterEveryKill([] { (void)SweepAll(1000); }, newIds);
}

// The same for a sweep that only drops the first record, whose new file is
// the other records copied as they were stored.
TEST_F(StreamFileTest, ARewriteThatDropsARecordKilledAtAnyStepLeavesTheOldOrTheNewStream)
{
    AppendItems(1, 30);
    const std::vector<std::int32_t> ids = IdsIn(kLive);
    ExpectOldOrNewAfterEveryKill(
        [] {
            // The sweep is written out here because SweepAll keeps every object, while this one
            // has to leave out item 1.
            StreamFile sweep;
            sweep.Open(kBase);
            while (auto object = sweep.ReadNext())
                if (static_cast<TestItem&>(*object).id != 1)
                    sweep.Write(*object);
            (void)sweep.Close();
        },
        std::vector<std::int32_t>(ids.begin() + 1, ids.end()));
}

} // namespace
} // namespace qel
