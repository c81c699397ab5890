#pragma once
// Arithmetic for the yearly economy. The stored fields are 32-bit, but the
// products of the formulas are not: every intermediate is an int64, products
// of more than two record values saturate instead of wrapping, and a result
// is clamped to 32 bits only when it goes back into the record.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace qel {

using Wide = std::int64_t;

inline constexpr Wide kWideMax = std::numeric_limits<Wide>::max();
inline constexpr Wide kWideMin = std::numeric_limits<Wide>::min();

// a x b, saturated at the int64 limits.
constexpr Wide Mul(Wide a, Wide b)
{
    Wide product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? kWideMin : kWideMax;
    }
    return product;
}

// a + b, saturated at the int64 limits.
constexpr Wide Add(Wide a, Wide b)
{
    Wide sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b < 0 ? kWideMin : kWideMax;
    }
    return sum;
}

// a / b truncating; a divisor of 0 (only a damaged record can produce one)
// divides by 1 instead of stopping the program.
constexpr Wide Div(Wide a, Wide b)
{
    if (b == 0) {
        return a;
    }
    if (b == -1) {
        return a == kWideMin ? kWideMax : -a;
    }
    return a / b;
}

constexpr std::int32_t Clamp32(Wide value)
{
    return static_cast<std::int32_t>(std::clamp<Wide>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

constexpr Wide AtLeastZero(Wide value) { return value < 0 ? 0 : value; }

} // namespace qel
