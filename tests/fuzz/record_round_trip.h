#pragma once
// The fuzz target of a fixed-size record: any bytes of the record's size
// decode without fault, and what the decoded record encodes to decodes to
// itself again, so that loading and saving a damaged record settles at
// once instead of drifting from save to save.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qel::fuzz {

struct KeepRecord {
    template <typename Record>
    void operator()(Record&) const {}
};

// `forget` runs on each record once it is compared, before it goes.
template <typename Record, typename Forget = KeepRecord>
int RoundTrip(const std::uint8_t* data, std::size_t size, Forget forget = {})
{
    std::array<std::uint8_t, Record::kRecordSize> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    Record first;
    first.Decode(bytes.data());
    const auto once = first.Encoded();
    Record second;
    second.Decode(once.data());
    if (second.Encoded() != once)
        std::abort();
    forget(first);
    forget(second);
    return 0;
}

} // namespace qel::fuzz
