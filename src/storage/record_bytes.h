#pragma once
// Little-endian fields of stored records, read and written one at a time at
// their offsets, so that no record depends on the compiler's struct layout.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <concepts>
#include <string_view>
#include <type_traits>

namespace qel {

inline void PutU8(std::uint8_t* out, std::size_t at, std::uint8_t value) { out[at] = value; }

inline void PutU16(std::uint8_t* out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutU32(std::uint8_t* out, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutI16(std::uint8_t* out, std::size_t at, std::int16_t value)
{
    PutU16(out, at, static_cast<std::uint16_t>(value));
}

inline void PutI32(std::uint8_t* out, std::size_t at, std::int32_t value)
{
    PutU32(out, at, static_cast<std::uint32_t>(value));
}

inline std::uint8_t GetU8(const std::uint8_t* in, std::size_t at) { return in[at]; }

inline std::uint16_t GetU16(const std::uint8_t* in, std::size_t at)
{
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

inline std::uint32_t GetU32(const std::uint8_t* in, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return value;
}

inline std::int16_t GetI16(const std::uint8_t* in, std::size_t at)
{
    return static_cast<std::int16_t>(GetU16(in, at));
}

inline std::int32_t GetI32(const std::uint8_t* in, std::size_t at)
{
    return static_cast<std::int32_t>(GetU32(in, at));
}

// Any integer field, by its own width.
template <typename T>
void PutInteger(std::uint8_t* out, std::size_t at, T value)
{
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <typename T>
void GetInteger(const std::uint8_t* in, std::size_t at, T& value)
{
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<U>(bits | static_cast<U>(U{in[at + i]} << (8 * i)));
    value = static_cast<T>(bits);
}

template <std::size_t N>
void PutBytes(std::uint8_t* out, std::size_t at, const std::array<std::uint8_t, N>& bytes)
{
    std::copy(bytes.begin(), bytes.end(), out + at);
}

template <std::size_t N>
void GetBytes(const std::uint8_t* in, std::size_t at, std::array<std::uint8_t, N>& bytes)
{
    std::copy(in + at, in + at + N, bytes.begin());
}

template <std::size_t N>
void PutText(std::uint8_t* out, std::size_t at, const std::array<char, N>& text)
{
    for (std::size_t i = 0; i < N; ++i)
        out[at + i] = static_cast<std::uint8_t>(text[i]);
}

template <std::size_t N>
void GetText(const std::uint8_t* in, std::size_t at, std::array<char, N>& text)
{
    for (std::size_t i = 0; i < N; ++i)
        text[i] = static_cast<char>(in[at + i]);
}

// The text of a fixed zero-terminated field; a field without a zero byte
// ends at its width.
template <std::size_t N>
std::string_view FieldText(const std::array<char, N>& field)
{
    std::size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return std::string_view(field.data(), length);
}

// Copies at most N - 1 characters and fills the rest with zero bytes, so
// the last byte is always zero.
template <std::size_t N>
void SetFieldText(std::array<char, N>& field, std::string_view text)
{
    field.fill('\0');
    std::size_t length = std::min(text.size(), N - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), field.begin());
}

// ---------------------------------------------------------------------------
// Record layouts. A fixed-size record is described once, as a table of its
// fields in record order, each with its offset and width:
//
//     constexpr auto kFields = RecordFields<Pirate>(
//         Field<&Pirate::name>(0, 32),
//         Field<&Pirate::teamNumber>(32, 2), ...);
//     static_assert(FieldsTileRecord(kFields, 294));
//
// and EncodeFields / DecodeFields walk the table. The width written in the
// table must be the width the member's type stores, and the fields must
// follow each other without gap or overlap up to the record's size; the
// static_assert above checks both when the program is compiled.

// How a field of type T is stored: its width and its bytes.
template <typename T>
struct FieldCodec;

// Integers (and the characters of text fields): little-endian, by width.
template <typename T>
    requires std::is_integral_v<T>
struct FieldCodec<T> {
    static constexpr std::size_t kWidth = sizeof(T);
    static void Put(std::uint8_t* out, const T& value) { PutInteger(out, 0, value); }
    static void Get(const std::uint8_t* in, T& value) { GetInteger(in, 0, value); }
};

// An array: its elements one after the other.
template <typename T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static constexpr std::size_t kWidth = N * FieldCodec<T>::kWidth;
    static void Put(std::uint8_t* out, const std::array<T, N>& values)
    {
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::Put(out + i * FieldCodec<T>::kWidth, values[i]);
    }
    static void Get(const std::uint8_t* in, std::array<T, N>& values)
    {
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::Get(in + i * FieldCodec<T>::kWidth, values[i]);
    }
};

// A type that stores itself in kSize bytes (the security check block).
template <typename T>
concept SelfStoredField = requires(const T& value, std::uint8_t* out, const std::uint8_t* in) {
    { T::kSize } -> std::convertible_to<std::size_t>;
    value.Encode(out);
    { T::Decode(in) } -> std::same_as<T>;
};

template <SelfStoredField T>
struct FieldCodec<T> {
    static constexpr std::size_t kWidth = T::kSize;
    static void Put(std::uint8_t* out, const T& value) { value.Encode(out); }
    static void Get(const std::uint8_t* in, T& value) { value = T::Decode(in); }
};

// One row of a record's table: where a member is stored and how.
template <typename Record>
struct RecordField {
    std::size_t offset;
    std::size_t width;       // as written in the table
    std::size_t typeWidth;   // as the member's type stores it
    void (*put)(const Record&, std::uint8_t*);
    void (*get)(Record&, const std::uint8_t*);
};

template <auto Member>
struct MemberOf;

template <typename R, typename T, T R::*Member>
struct MemberOf<Member> {
    using Record = R;
    using Type = T;
};

// The row of `Member`, stored at `offset` in `width` bytes.
template <auto Member>
constexpr auto Field(std::size_t offset, std::size_t width)
{
    using Record = typename MemberOf<Member>::Record;
    using Codec = FieldCodec<typename MemberOf<Member>::Type>;
    return RecordField<Record>{
        offset, width, Codec::kWidth,
        [](const Record& record, std::uint8_t* out) { Codec::Put(out, record.*Member); },
        [](Record& record, const std::uint8_t* in) { Codec::Get(in, record.*Member); }};
}

// The table of a record's rows.
template <typename Record, typename... Rows>
constexpr std::array<RecordField<Record>, sizeof...(Rows)> RecordFields(Rows... rows)
{
    return {rows...};
}

// True when every row's width is its member's and the rows cover the
// record's `size` bytes in order, each starting where the last one ended.
template <typename Record, std::size_t N>
constexpr bool FieldsTileRecord(const std::array<RecordField<Record>, N>& fields, std::size_t size)
{
    std::size_t at = 0;
    for (const RecordField<Record>& field : fields) {
        if (field.offset != at || field.width != field.typeWidth)
            return false;
        at += field.width;
    }
    return at == size;
}

template <typename Record, std::size_t N>
void EncodeFields(const Record& record, std::uint8_t* out, const std::array<RecordField<Record>, N>& fields)
{
    for (const RecordField<Record>& field : fields)
        field.put(record, out + field.offset);
}

template <typename Record, std::size_t N>
void DecodeFields(Record& record, const std::uint8_t* in, const std::array<RecordField<Record>, N>& fields)
{
    for (const RecordField<Record>& field : fields)
        field.get(record, in + field.offset);
}

// A struct kept inside a record as a block of its own fields (a planet
// entry of the empire record): a codec from its table.
template <typename T, const auto& Fields, std::size_t Size>
struct TableCodec {
    static_assert(FieldsTileRecord(Fields, Size));
    static constexpr std::size_t kWidth = Size;
    static void Put(std::uint8_t* out, const T& value) { EncodeFields(value, out, Fields); }
    static void Get(const std::uint8_t* in, T& value) { DecodeFields(value, in, Fields); }
};

} // namespace qel
