#include "empire/money.h"

namespace qel {

Money& Money::operator=(std::int64_t amount)
{
    if (amount > kLimit) {
        amount_ = kLimit;
    } else if (amount < -static_cast<std::int64_t>(kLimit)) {
        amount_ = 0;  // deliberately zero, not the lower limit
    } else {
        amount_ = static_cast<std::int32_t>(amount);
    }
    return *this;
}

// The sums are done in 64 bits, where they cannot overflow: an int32 amount
// plus any int64 the callers pass (at most a few times 2^40) stays in range.
// Amounts beyond that are first limited, which leaves the outcome unchanged.
namespace {

constexpr std::int64_t kFar = std::int64_t{1} << 40;

std::int64_t Limited(std::int64_t amount)
{
    if (amount > kFar) {
        return kFar;
    }
    if (amount < -kFar) {
        return -kFar;
    }
    return amount;
}

} // namespace

Money& Money::operator+=(std::int64_t amount)
{
    amount = Limited(amount);
    if (amount < 0) {
        return *this -= -amount;
    }
    const std::int64_t sum = amount_ + amount;
    amount_ = static_cast<std::int32_t>(sum > kLimit ? kLimit : sum);
    return *this;
}

Money& Money::operator-=(std::int64_t amount)
{
    amount = Limited(amount);
    if (amount < 0) {
        return *this += -amount;
    }
    const std::int64_t difference = amount_ - amount;
    amount_ = static_cast<std::int32_t>(difference < -static_cast<std::int64_t>(kLimit) ? 0 : difference);
    return *this;
}

void PayIntoCashThenBank(Money& cash, Money& bank, std::int64_t amount)
{
    const std::int64_t room = std::int64_t{Money::kLimit} - cash.Value();
    const std::int64_t toCash = amount < room ? amount : room;
    cash += toCash;
    bank += amount - toCash;
}

} // namespace qel
