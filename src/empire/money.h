#pragma once
// A money value: a signed 32-bit amount that never wraps. Assignments above
// the limit store the limit, assignments below minus the limit store 0, and
// additions and subtractions saturate the same way.
#include <cstdint>

namespace qel {

class Money {
public:
    static constexpr std::int32_t kLimit = 2'000'000'000;

    constexpr Money() = default;
    Money(std::int64_t amount) { *this = amount; }  // NOLINT: money reads like a number

    Money& operator=(std::int64_t amount);
    // A positive amount gives the exact sum, at most the limit; a negative
    // amount is subtracted.
    Money& operator+=(std::int64_t amount);
    // A positive amount gives the exact difference while it stays at or above
    // minus the limit, and 0 below it; a negative amount is added.
    Money& operator-=(std::int64_t amount);

    constexpr std::int32_t Value() const { return amount_; }
    friend constexpr bool operator==(Money, Money) = default;
    constexpr operator std::int32_t() const { return amount_; }  // NOLINT

    // The amount as stored, without the assignment rule (records only).
    static constexpr Money FromStored(std::int32_t stored)
    {
        Money m;
        m.amount_ = stored;
        return m;
    }

private:
    std::int32_t amount_ = 0;
};

// Pays a positive amount into cash as far as cash stays within the limit,
// and the rest into the bank, so that a full purse loses nothing while the
// bank has room.
void PayIntoCashThenBank(Money& cash, Money& bank, std::int64_t amount);

} // namespace qel
