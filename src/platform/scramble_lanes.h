#pragma once
// The Galois-field instructions that some processors have, for a scrambler
// that runs eight byte lanes side by side: each lane's key byte advances by
// a rotation of its bits, a counter and the lane's plain byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace qel {

// Which bytes are plain: those read (scrambling) or those written
// (unscrambling).
enum class PlainSide { Read, Written };

struct LanesDone {
    std::uint64_t key = 0;   // the key word after them
    std::size_t words = 0;   // how many words were done, a multiple of four
};

// Over the whole groups of four among the `words` words of eight bytes at
// `bytes`, lane j holding byte j: for word w with key word k,
//
//     written = read ^ k,   k = rotate(k) ^ counters[w % 32] ^ plain
//
// where rotate turns every byte of k left by `rotation` (1-7) bits. The
// bytes are changed in place. Nothing where the processor has no such
// instructions or there are fewer than four words.
std::optional<LanesDone> ScrambleLanes(std::uint8_t* bytes, std::size_t words, std::uint64_t key,
                                       const std::array<std::uint64_t, 32>& counters, int rotation, PlainSide plain);

} // namespace qel
