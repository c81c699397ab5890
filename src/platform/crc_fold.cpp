/*
 * Reduces a long run of sixteen-byte blocks to one 128-bit remainder by carry-less multiplication,
 * leaving the final CRC step to the caller. FoldCrcBlocks guards the entry and Folded does the
 * work; builds for other processors get a version that returns nothing.
 */
#include "platform/crc_fold.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qel {

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Four blocks are folded forward by 512 bits at a time, then into one. The
// constants are the powers of x modulo the polynomial for those distances.
__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i x, __m128i by, __m128i next)
{
    // The low half of x is multiplied by the low constant (0x00) and the high half by the high one
    // (0x11); both products are xored into the later block.
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, by, 0x00), _mm_clmulepi64_si128(x, by, 0x11)), next);
}

__attribute__((target("pclmul,sse2"))) inline __m128i Load128(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

__attribute__((target("pclmul,sse2"))) CrcRemainder Folded(const std::uint8_t* in, std::size_t blocks,
                                                           std::uint32_t crc)
{
    const __m128i by512 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i by128 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    __m128i x[4] = {_mm_xor_si128(Load128(in), _mm_cvtsi32_si128(static_cast<int>(crc))), Load128(in + 16),
                    Load128(in + 32), Load128(in + 48)};
    in += 64;
    // With 11 blocks, 4 are loaded here, one round takes 4 more, and the last 3 are folded singly.
    blocks -= 4;
    for (; blocks >= 4; blocks -= 4, in += 64)
        for (int k = 0; k < 4; ++k)
            x[k] = Fold(x[k], by512, Load128(in + 16 * k));
    __m128i one = Fold(Fold(Fold(x[0], by128, x[1]), by128, x[2]), by128, x[3]);
    for (; blocks > 0; --blocks, in += 16)
        one = Fold(one, by128, Load128(in));
    unsigned char rest[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), one);
    CrcRemainder remainder;
    std::memcpy(&remainder.low, rest, 8);
    std::memcpy(&remainder.high, rest + 8, 8);
    return remainder;
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return can;
}

} // namespace

std::optional<CrcRemainder> FoldCrcBlocks(const std::uint8_t* in, std::size_t blocks, std::uint32_t crc)
{
    // Below four blocks the unsigned subtraction in Folded would wrap and its first loads would
    // read past the input.
    if (blocks < 4 || !CanFold())
        return std::nullopt;
    return Folded(in, blocks, crc);
}
#else
std::optional<CrcRemainder> FoldCrcBlocks(const std::uint8_t*, std::size_t, std::uint32_t) { return std::nullopt; }
#endif

} // namespace qel
