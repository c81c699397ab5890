// The index of a stream file: a lookup by empire finds exactly the objects
// a full read would, whatever happened to the stream or the index since it
// was made, and reads nothing of the stream when nothing is there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "platform/durable_file.h"
#include "storage/record_bytes.h"
#include "storage/storage_test_support.h"
#include "storage/stream_file.h"
#include "storage/stream_index.h"
#include "storage/stream_record.h"
#include "storage/test_item.h"
#include "storage/type_registry.h"

namespace qel {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr const char* kBase = "Data/Parcels";
constexpr const char* kLive = "Data/Parcels.II";
constexpr const char* kIndex = "Data/Parcels.IX";

// An id and the slots it waits for.
class Parcel final : public StoredObject {
public:
    Parcel() = default;
    Parcel(std::int32_t id, std::uint32_t slots) : id(id), slots(slots) {}
    std::string_view ClassName() const override { return "Parcel"; }
    std::int32_t DataSize() const override { return 8; }
    std::int16_t IsObsolete() const override { return 0; }
    std::uint32_t Audience() const override { return slots; }
    void EncodeData(std::span<std::uint8_t> out) const override
    {
        PutI32(out.data(), 0, id);
        PutU32(out.data(), 4, slots);
    }
    void DecodeData(std::span<const std::uint8_t> in) override
    {
        id = GetI32(in.data(), 0);
        slots = GetU32(in.data(), 4);
    }
    std::int32_t id = 0;
    std::uint32_t slots = 0;
};

constexpr std::uint32_t Slots(std::initializer_list<int> slots)
{
    std::uint32_t bits = 0;
    for (int slot : slots)
        bits |= std::uint32_t{1} << slot;
    return bits;
}

// The ids the lookup hands over for the slot.
std::vector<std::int32_t> Lookup(int slot)
{
    std::vector<std::int32_t> ids;
    EXPECT_TRUE(ReadObjectsFor(kBase, slot, [&ids](const StoredObject& object) {
        if (const auto* parcel = dynamic_cast<const Parcel*>(&object))
            ids.push_back(parcel->id);
        else
            ids.push_back(-static_cast<const testing::TestItem&>(object).id);
    }));
    return ids;
}

// Bytes asked of the stream's data files while `work` runs.
std::size_t BytesRead(const std::function<void()>& work)
{
    std::size_t asked = 0;
    SetReadFaultHook([&asked](std::size_t count) {
        asked += count;
        return 0;
    });
    work();
    SetReadFaultHook(nullptr);
    return asked;
}

Bytes Records(std::initializer_list<Parcel> parcels)
{
    Bytes bytes;
    for (const Parcel& parcel : parcels) {
        Bytes record = StreamRecord::Encode(parcel);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

class StreamIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClass("Parcel", [] { return std::make_shared<Parcel>(); });
        for (const Parcel& parcel : {Parcel(1, Slots({3})), Parcel(2, Slots({4, 5})), Parcel(3, Slots({3, 4})),
                                     Parcel(4, Slots({}))})
            ASSERT_TRUE(AppendObject(kBase, parcel));
    }
    void TearDown() override { TypeRegistry::Unregister("Parcel"); }

    testing::ScratchDirectory directory;
    testing::RegisteredTestClasses classes;
    testing::ProblemLog problems;
};

TEST_F(StreamIndexTest, ALookupFindsWhatAFullReadFindsForTheSlot)
{
    struct Case {
        int slot;
        std::vector<std::int32_t> ids;
    } cases[] = {{3, {1, 3}}, {4, {2, 3}}, {5, {2}}, {0, {}}, {24, {}},
                 {-1, {1, 2, 3, 4}}, {25, {1, 2, 3, 4}}};  // outside 0-24: everything
    for (int round = 0; round < 2; ++round)  // making the index, then using it
        for (const Case& c : cases)
            EXPECT_EQ(Lookup(c.slot), c.ids) << "slot " << c.slot << ", round " << round;
    EXPECT_TRUE(std::filesystem::exists(kIndex));
    EXPECT_TRUE(problems.messages.empty());
}

TEST_F(StreamIndexTest, NothingForTheSlotReadsNothingOfTheStream)
{
    (void)Lookup(3);
    const Bytes before = ReadBytes(kLive);
    EXPECT_EQ(BytesRead([] { EXPECT_TRUE(Lookup(7).empty()); }), 0u);
    EXPECT_GT(BytesRead([] { EXPECT_EQ(Lookup(5), (std::vector<std::int32_t>{2})); }), 0u);
    EXPECT_EQ(ReadBytes(kLive), before);
}

// Objects of a class that cannot name its audience are handed to every
// lookup.
TEST_F(StreamIndexTest, AnObjectThatCannotSayForWhomIsHandedToEveryone)
{
    ASSERT_TRUE(AppendObject(kBase, testing::TestItem(7, 0, 0)));
    EXPECT_EQ(Lookup(5), (std::vector<std::int32_t>{2, -7}));
    EXPECT_EQ(Lookup(9), (std::vector<std::int32_t>{-7}));
}

// Whatever happened to the stream since the index was made, the lookup
// answers for the stream as it stands.
TEST_F(StreamIndexTest, TheIndexFollowsTheStreamWhateverChangedIt)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::int32_t> forThree;
    } cases[] = {
        {"records appended", [] { ASSERT_TRUE(AppendObject(kBase, Parcel(5, Slots({3})))); }, {1, 3, 5}},
        {"bytes appended by another writer",
         [] {
             Bytes bytes = ReadBytes(kLive);
             Bytes more = Records({Parcel(6, Slots({3, 9}))});
             bytes.insert(bytes.end(), more.begin(), more.end());
             WriteBytes(kLive, bytes);
         },
         {1, 3, 6}},
        {"the same length written in place", [] { WriteBytes(kLive, Records({Parcel(7, Slots({3})), Parcel(8, 0),
                                                                             Parcel(9, Slots({3})), Parcel(10, 0)})); },
         {7, 9}},
        {"a shorter file in place", [] { WriteBytes(kLive, Records({Parcel(11, Slots({3}))})); }, {11}},
        {"another file renamed over it",
         [] {
             WriteBytes("Data/Other", Records({Parcel(12, Slots({4})), Parcel(13, Slots({3}))}));
             ASSERT_TRUE(RenameFile("Data/Other", kLive));
         },
         {13}},
        {"a sweep that drops one",
         [] {
             StreamFile sweep;
             sweep.Open(kBase);
             while (auto object = sweep.ReadNext())
                 if (static_cast<Parcel&>(*object).id != 1)
                     sweep.Write(*object);
             ASSERT_TRUE(sweep.Close());
         },
         {3}},
        {"emptied", [] { WriteBytes(kLive, {}); }, {}},
        {"removed", [] { std::filesystem::remove(kLive); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(kLive);
        std::filesystem::remove(kIndex);
        for (const Parcel& parcel : {Parcel(1, Slots({3})), Parcel(2, Slots({4})), Parcel(3, Slots({3}))})
            ASSERT_TRUE(AppendObject(kBase, parcel));
        ASSERT_EQ(Lookup(3), (std::vector<std::int32_t>{1, 3}));
        c.change();
        EXPECT_EQ(Lookup(3), c.forThree);
        EXPECT_EQ(Lookup(3), c.forThree) << "the index brought up to date";
    }
}

// A sweep that rewrites the stream leaves the index of the new file, so
// the next lookup with nothing to find reads nothing.
TEST_F(StreamIndexTest, ARewriteLeavesTheIndexOfTheNewFile)
{
    (void)Lookup(3);
    StreamFile sweep;
    sweep.Open(kBase);
    while (auto object = sweep.ReadNext()) {
        auto& parcel = static_cast<Parcel&>(*object);
        parcel.slots &= ~Slots({4});
        sweep.Write(parcel);
    }
    ASSERT_TRUE(sweep.Close());
    EXPECT_EQ(BytesRead([] { EXPECT_TRUE(Lookup(4).empty()); }), 0u);
    EXPECT_EQ(Lookup(3), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(Lookup(5), (std::vector<std::int32_t>{2}));
}

// The header's count of a slot's records is added up in counters a byte
// wide: a slot waited for by more records than a byte holds (exactly 256
// among them, which a byte would hold as zero and so read nothing) is
// counted whole when the index is made and when a rewrite leaves it.
TEST_F(StreamIndexTest, SlotsWaitedForByManyRecordsAreCountedWhole)
{
    for (std::int32_t count : {255, 256, 512}) {
        SCOPED_TRACE(count);
        std::filesystem::remove(kIndex);
        Bytes bytes;
        std::vector<std::int32_t> ids;
        for (std::int32_t id = 1; id <= count; ++id) {
            const Bytes record = StreamRecord::Encode(Parcel(id, Slots({7, 24})));
            bytes.insert(bytes.end(), record.begin(), record.end());
            ids.push_back(id);
        }
        WriteBytes(kLive, bytes);
        EXPECT_EQ(Lookup(24), ids) << "making the index";
        EXPECT_EQ(Lookup(7), ids) << "using it";
        StreamFile sweep;
        sweep.Open(kBase);
        while (auto object = sweep.ReadNext()) {
            auto& parcel = static_cast<Parcel&>(*object);
            parcel.slots |= Slots({0});
            sweep.Write(parcel);
        }
        ASSERT_TRUE(sweep.Close());
        EXPECT_EQ(Lookup(24), ids) << "after a rewrite";
        EXPECT_EQ(Lookup(0), ids) << "after a rewrite";
    }
}

// The index is derived data: one that is damaged, cut short, left half
// updated or replaced by something else is made again from the stream.
TEST_F(StreamIndexTest, ADamagedIndexIsMadeAgain)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"a header byte", [](Bytes& b) { b[30] ^= 1; }},
        {"the header's check", [](Bytes& b) { b[145] ^= 1; }},
        {"cut in the entries", [](Bytes& b) { b.resize(b.size() - 3); }},
        {"cut in the header", [](Bytes& b) { b.resize(20); }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"an update cut short after the entries", [](Bytes& b) { b.insert(b.end(), 16, 0xEE); }},
    };
    (void)Lookup(3);
    const Bytes sound = ReadBytes(kIndex);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = sound;
        c.damage(bytes);
        WriteBytes(kIndex, bytes);
        EXPECT_EQ(Lookup(3), (std::vector<std::int32_t>{1, 3}));
        EXPECT_EQ(Lookup(4), (std::vector<std::int32_t>{2, 3}));
    }
    std::filesystem::remove(kIndex);
    ASSERT_EQ(::mkfifo(kIndex, 0600), 0);
    EXPECT_EQ(Lookup(3), (std::vector<std::int32_t>{1, 3})) << "a FIFO in its place is not waited on";
}

} // namespace
} // namespace qel
