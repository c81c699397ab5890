#include "platform/sum_fold.h"


#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qel {

#if defined(__x86_64__)
namespace {

// Across the sixteen bytes b_0..b_15 of a block, with T the total before
// it: the total grows by the bytes' sum and the sum of totals by
// 16 T + sum(b_k x (16 - k)). The lanes keep their own partial sums, all
// modulo 2^32, and are added together at the end.
__attribute__((target("ssse3"))) std::uint32_t AddLanes(__m128i lanes)
{
    lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, 0x4E));
    lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, 0xB1));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(lanes));
}

__attribute__((target("ssse3"))) BlockSums Summed(const std::uint8_t* in, std::size_t blocks)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i weights = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    __m128i total = zero;     // the bytes' sum, in lanes 0 and 2
    __m128i before = zero;    // the totals before each block, added up
    __m128i weighted = zero;  // sum(b_k x (16 - k)) of every block
    __m128i fold = zero;
    for (; blocks > 0; --blocks, in += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        before = _mm_add_epi32(before, total);
        total = _mm_add_epi32(total, _mm_sad_epu8(block, zero));
        // At most 255 x (16 + 15) in a 16-bit lane: no saturation.
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(block, weights), ones));
        fold = _mm_xor_si128(fold, block);
    }
    BlockSums sums;
    sums.total = AddLanes(total);
    sums.sumOfTotals = 16 * AddLanes(before) + AddLanes(weighted);
    // Taken out of the register: a store of all sixteen bytes read back
    // in halves waits for the store.
    sums.foldLow = static_cast<std::uint64_t>(_mm_cvtsi128_si64(fold));
    sums.foldHigh = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(fold, fold)));
    return sums;
}

bool CanSum()
{
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}

} // namespace

std::optional<BlockSums> SumBlocks(const std::uint8_t* in, std::size_t blocks)
{
    if (blocks == 0 || !CanSum())
        return std::nullopt;
    return Summed(in, blocks);
}
#else
std::optional<BlockSums> SumBlocks(const std::uint8_t*, std::size_t) { return std::nullopt; }
#endif

} // namespace qel
