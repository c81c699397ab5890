#include "platform/scramble_lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qel {

#if defined(__x86_64__)
namespace {

// The bit matrix that turns every byte left by `bits`: row 7 - i of the
// matrix picks the bit that lands in bit i.
constexpr std::uint64_t RotationMatrix(int bits)
{
    std::uint64_t matrix = 0;
    for (int i = 0; i < 8; ++i)
        matrix |= std::uint64_t{1} << (((i - bits) & 7) + 8 * (7 - i));
    return matrix;
}

// The matrices of the key's step taken none to four times. Unscrambling,
// the step is rotate(k) ^ k (the plain byte is the written one, read ^ k);
// over two-valued bits its powers are the sums of the rotations' powers
// with the binomial coefficients that are odd.
struct StepPowers {
    std::uint64_t power[5] = {};
};

constexpr StepPowers PowersOf(int rotation, PlainSide plain)
{
    StepPowers powers;
    powers.power[0] = RotationMatrix(0);
    for (int times = 1; times <= 4; ++times) {
        std::uint64_t matrix = RotationMatrix(rotation * times);
        if (plain == PlainSide::Written) {
            matrix = 0;
            for (int i = 0; i <= times; ++i)
                if ((i & ~times) == 0)  // (times choose i) is odd
                    matrix ^= RotationMatrix(rotation * i);
        }
        powers.power[times] = matrix;
    }
    return powers;
}

__attribute__((target("gfni,sse2"))) inline __m128i Apply(__m128i word, __m128i matrix)
{
    return _mm_gf2p8affine_epi64_epi8(word, matrix, 0);
}

__attribute__((target("gfni,sse2"))) inline __m128i Pair(std::uint64_t low, std::uint64_t high)
{
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// Four words a step, two to a register: the key four words on is the
// fourth power of the step applied to the key and the words' own part,
// which does not wait for the key; the keys of the four words are the
// first powers applied to the key beside the words' parts. The counters of
// four words lie side by side, as a step starts at a multiple of four.
__attribute__((target("gfni,sse2"))) LanesDone Scrambled(std::uint8_t* bytes, std::size_t words, std::uint64_t key,
                                                        const std::array<std::uint64_t, 32>& counters,
                                                        const StepPowers& powers)
{
    const __m128i first = _mm_cvtsi64_si128(static_cast<long long>(powers.power[1]));
    const __m128i fourth = _mm_cvtsi64_si128(static_cast<long long>(powers.power[4]));
    const __m128i noneAndFirst = Pair(powers.power[0], powers.power[1]);
    const __m128i secondAndThird = Pair(powers.power[2], powers.power[3]);
    __m128i k = _mm_cvtsi64_si128(static_cast<long long>(key));
    std::size_t w = 0;
    for (; w + 4 <= words; w += 4) {
        std::uint8_t* at = bytes + 8 * w;
        const auto* counter = reinterpret_cast<const __m128i*>(&counters[w % 32]);
        const __m128i in01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i in23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
        const __m128i e01 = _mm_xor_si128(in01, _mm_loadu_si128(counter));
        const __m128i e23 = _mm_xor_si128(in23, _mm_loadu_si128(counter + 1));
        // The words' parts of the keys of words 2, 3 and of the next key.
        const __m128i b2 = _mm_xor_si128(Apply(e01, first), _mm_unpackhi_epi64(e01, e01));
        const __m128i b3 = _mm_xor_si128(Apply(b2, first), e23);
        const __m128i b4 = _mm_xor_si128(Apply(b3, first), _mm_unpackhi_epi64(e23, e23));
        const __m128i kk = _mm_unpacklo_epi64(k, k);
        const __m128i k01 = _mm_xor_si128(Apply(kk, noneAndFirst), _mm_slli_si128(e01, 8));
        const __m128i k23 = _mm_xor_si128(Apply(kk, secondAndThird), _mm_unpacklo_epi64(b2, b3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_xor_si128(in01, k01));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16), _mm_xor_si128(in23, k23));
        k = _mm_xor_si128(Apply(k, fourth), b4);
    }
    return LanesDone{static_cast<std::uint64_t>(_mm_cvtsi128_si64(k)), w};
}

bool CanScramble()
{
    static const bool can = __builtin_cpu_supports("gfni") && __builtin_cpu_supports("sse2");
    return can;
}

} // namespace

std::optional<LanesDone> ScrambleLanes(std::uint8_t* bytes, std::size_t words, std::uint64_t key,
                                       const std::array<std::uint64_t, 32>& counters, int rotation, PlainSide plain)
{
    if (words < 4 || !CanScramble())
        return std::nullopt;
    // Every rotation's powers for both sides, worked out when compiled.
    static constexpr auto kPowers = [] {
        std::array<std::array<StepPowers, 2>, 8> table{};
        for (int bits = 1; bits < 8; ++bits) {
            table[static_cast<std::size_t>(bits)][0] = PowersOf(bits, PlainSide::Read);
            table[static_cast<std::size_t>(bits)][1] = PowersOf(bits, PlainSide::Written);
        }
        return table;
    }();
    if (rotation < 1 || rotation > 7)
        return std::nullopt;
    return Scrambled(bytes, words, key, counters,
                     kPowers[static_cast<std::size_t>(rotation)][plain == PlainSide::Read ? 0 : 1]);
}
#else
std::optional<LanesDone> ScrambleLanes(std::uint8_t*, std::size_t, std::uint64_t, const std::array<std::uint64_t, 32>&,
                                       int, PlainSide)
{
    return std::nullopt;
}
#endif

} // namespace qel
