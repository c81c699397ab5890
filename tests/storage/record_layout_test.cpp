// Record tables: the compile-time check that a table tiles its record, and
// the bytes the table's encoding writes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>

#include "storage/record_bytes.h"
#include "storage/security_check.h"

namespace qel {
namespace {

// Describes a small record by a table of fields, each with a stored offset and width, and checks
// both uses of such a table: FieldsTileRecord judges whether the fields cover the record exactly,
// and EncodeFields and DecodeFields move values between the struct and its bytes. The stored form
// is packed, 2 + 3 + 1 + 8 + 24 = 38 bytes, so its offsets need not match those of the struct in
// memory, where padding may come before the integers.
struct Sample {
    std::int16_t number = 0;
    std::array<char, 3> tag{};
    std::uint8_t flags = 0;
    std::array<std::int32_t, 2> pair{};
    SecurityCheck check;
};

// In the gap case byte 2 belongs to no field; in the overlap case byte 1 belongs to both the
// number and the tag.
TEST(RecordLayout, ATableMustTileItsRecordWithTheMembersWidths)
{
    struct Case {
        const char* what;
        std::array<RecordField<Sample>, 5> fields;
        bool tiles;
    };
    const Case cases[] = {
        {"sound",
         {Field<&Sample::number>(0, 2), Field<&Sample::tag>(2, 3), Field<&Sample::flags>(5, 1),
          Field<&Sample::pair>(6, 8), Field<&Sample::check>(14, 24)},
         true},
        {"a width that is not the member's",
         {Field<&Sample::number>(0, 4), Field<&Sample::tag>(4, 3), Field<&Sample::flags>(7, 1),
          Field<&Sample::pair>(8, 8), Field<&Sample::check>(16, 24)},
         false},
        {"a gap",
         {Field<&Sample::number>(0, 2), Field<&Sample::tag>(3, 3), Field<&Sample::flags>(6, 1),
          Field<&Sample::pair>(7, 8), Field<&Sample::check>(15, 24)},
         false},
        {"an overlap",
         {Field<&Sample::number>(0, 2), Field<&Sample::tag>(1, 3), Field<&Sample::flags>(5, 1),
          Field<&Sample::pair>(6, 8), Field<&Sample::check>(14, 24)},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldsTileRecord(c.fields, 38), c.tiles) << c.what;
    // The sound table ends at 14 + 24 = 38, which leaves bytes 38 and 39 of a 40-byte record
    // uncovered.
    EXPECT_FALSE(FieldsTileRecord(cases[0].fields, 40)) << "the record is longer than its fields";
}

TEST(RecordLayout, EncodingWritesEachFieldLittleEndianAtItsOffset)
{
    constexpr auto kFields = RecordFields<Sample>(
        Field<&Sample::number>(0, 2), Field<&Sample::tag>(2, 3), Field<&Sample::flags>(5, 1),
        Field<&Sample::pair>(6, 8), Field<&Sample::check>(14, 24));
    static_assert(FieldsTileRecord(kFields, 38));
    Sample sample;
    sample.number = -2;
    sample.tag = {'A', 'b', '\0'};
    sample.flags = 0x81;
    sample.pair = {0x01020304, -1};
    // The bytes run from 100 to 123, all different, so parts of the check stored in the wrong
    // order would show.
    std::array<std::uint8_t, 24> check{};
    for (std::size_t i = 0; i < check.size(); ++i)
        check[i] = static_cast<std::uint8_t>(100 + i);
    sample.check = SecurityCheck::Decode(check.data());

    std::array<std::uint8_t, 38> bytes{};
    // Filled with a value that the expected bytes do not contain, so a byte the encoder passes
    // over cannot go unnoticed.
    bytes.fill(0xEE);
    EncodeFields(sample, bytes.data(), kFields);
    // Low byte first: -2 becomes FE FF and 0x01020304 becomes 04 03 02 01. The check fills the
    // rest from byte 14.
    std::array<std::uint8_t, 38> expected = {0xFE, 0xFF, 'A', 'b', 0, 0x81, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(check.begin(), check.end(), expected.begin() + 14);
    EXPECT_EQ(bytes, expected);

    Sample back;
    DecodeFields(back, bytes.data(), kFields);
    EXPECT_EQ(back.number, sample.number);
    EXPECT_EQ(back.tag, sample.tag);
    EXPECT_EQ(back.flags, sample.flags);
    EXPECT_EQ(back.pair, sample.pair);
    std::array<std::uint8_t, 24> checkBack{};
    back.check.Encode(checkBack.data());
    EXPECT_EQ(checkBack, check);
}

} // namespace
} // namespace qel
