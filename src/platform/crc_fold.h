#pragma once
// The carry-less multiplication that some processors have, for the CRC-32
// (the reflected polynomial 0xEDB88320) of long ranges.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace qel {

// 128 bits whose CRC from a zero register is the register after the blocks.
struct CrcRemainder {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

// Folds `blocks` (four or more) blocks of sixteen bytes at `in`, with the
// CRC register `crc` xored into the first; nothing where the processor
// cannot multiply without carries.
std::optional<CrcRemainder> FoldCrcBlocks(const std::uint8_t* in, std::size_t blocks, std::uint32_t crc);

} // namespace qel
