#pragma once
// The vector instructions that some processors have, for the running sums
// of the data check's sum word over many bytes at once.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace qel {

// What a run of bytes adds up to, from totals of zero.
struct BlockSums {
    // The sum of the bytes, and the sum of the running total after each
    // byte (both modulo 2^32).
    std::uint32_t total = 0;
    std::uint32_t sumOfTotals = 0;
    // The blocks xored together: bytes 0-7 and 8-15 of the fold, lane j
    // holding byte j.
    std::uint64_t foldLow = 0;
    std::uint64_t foldHigh = 0;
};

// The sums of `blocks` (one or more) blocks of sixteen bytes at `in`;
// nothing where the processor has no such instructions.
std::optional<BlockSums> SumBlocks(const std::uint8_t* in, std::size_t blocks);

} // namespace qel
