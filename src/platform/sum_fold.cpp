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

__attribute__((target("avx2"))) std::uint32_t AddLanes(__m256i lanes)
{
    return AddLanes(_mm_add_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1)));
}

// The same over pairs of blocks, thirty-two bytes at a time: the sum of
// totals grows by 32 T + sum(b_k x (32 - k)) over each pair. An odd block
// at the end is added on its own.
__attribute__((target("avx2"))) BlockSums SummedInPairs(const std::uint8_t* in, std::size_t blocks)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16,
                                             15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    __m256i total = zero;
    __m256i before = zero;
    __m256i weighted = zero;
    __m256i fold = zero;
    for (std::size_t pairs = blocks / 2; pairs > 0; --pairs, in += 32) {
        const __m256i pair = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        before = _mm256_add_epi32(before, total);
        total = _mm256_add_epi32(total, _mm256_sad_epu8(pair, zero));
        // At most 255 x (32 + 31) in a 16-bit lane: no saturation.
        weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(pair, weights), ones));
        fold = _mm256_xor_si256(fold, pair);
    }
    BlockSums sums;
    sums.total = AddLanes(total);
    sums.sumOfTotals = 32 * AddLanes(before) + AddLanes(weighted);
    __m128i folded = _mm_xor_si128(_mm256_castsi256_si128(fold), _mm256_extracti128_si256(fold, 1));
    if (blocks % 2 != 0) {
        const BlockSums last = Summed(in, 1);
        sums.sumOfTotals += 16 * sums.total + last.sumOfTotals;
        sums.total += last.total;
        folded = _mm_xor_si128(folded, _mm_set_epi64x(static_cast<long long>(last.foldHigh),
                                                      static_cast<long long>(last.foldLow)));
    }
    sums.foldLow = static_cast<std::uint64_t>(_mm_cvtsi128_si64(folded));
    sums.foldHigh = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(folded, folded)));
    return sums;
}

bool CanSumInPairs()
{
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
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
    if (blocks >= 2 && CanSumInPairs())
        return SummedInPairs(in, blocks);
    return Summed(in, blocks);
}
#else
std::optional<BlockSums> SumBlocks(const std::uint8_t*, std::size_t) { return std::nullopt; }
#endif

} // namespace qel
