#pragma once
// Little-endian fields of stored records, read and written one at a time at
// their offsets, so that no record depends on the compiler's struct layout.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

// An array of integer fields, one after the other.
template <typename T, std::size_t N>
void PutIntegers(std::uint8_t* out, std::size_t at, const std::array<T, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        PutInteger(out, at + i * sizeof(T), values[i]);
}

template <typename T, std::size_t N>
void GetIntegers(const std::uint8_t* in, std::size_t at, std::array<T, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        GetInteger(in, at + i * sizeof(T), values[i]);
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

} // namespace qel
