#include "storage/security_check.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <random>

#include "platform/crc_fold.h"
#include "platform/scramble_lanes.h"
#include "platform/sum_fold.h"
#include "storage/record_bytes.h"

namespace qel {

namespace {

// The scrambler's fixed constants. Files written under other values cannot
// be read back, so they never change.
constexpr int kKeyRotation = 3;
constexpr std::uint8_t kCounterStep = 0x3D;

std::uint64_t SwapBytes(std::uint64_t word)
{
    std::uint64_t swapped = 0;
    for (int j = 0; j < 8; ++j, word >>= 8)
        swapped = (swapped << 8) | (word & 0xFFu);
    return swapped;
}

// Eight bytes as one little-endian word, lane j holding byte j.
std::uint64_t Load64(const std::uint8_t* in)
{
    std::uint64_t word = 0;
    std::memcpy(&word, in, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = SwapBytes(word);
    return word;
}

void Store64(std::uint8_t* out, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big)
        word = SwapBytes(word);
    std::memcpy(out, &word, sizeof word);
}

// Every byte of the word rotated left on its own by `bits` (1-7).
template <int bits>
std::uint64_t RotateLanesLeft(std::uint64_t word)
{
    constexpr std::uint64_t kHigh = 0x0101010101010101u * static_cast<std::uint8_t>(0xFF << bits);
    constexpr std::uint64_t kLow = 0x0101010101010101u * static_cast<std::uint8_t>(0xFF >> (8 - bits));
    return ((word << bits) & kHigh) | ((word >> (8 - bits)) & kLow);
}

std::uint16_t RotateRight16(std::uint16_t value, unsigned bits)
{
    bits &= 15u;
    if (bits == 0)
        return value;
    return static_cast<std::uint16_t>((value >> bits) | (value << (16 - bits)));
}

// The counter bytes of one block of eight: lane j of block b holds the
// counter of byte 8b + j. The counter repeats every 256 bytes, 32 blocks.
constexpr int kCounterBlocks = 32;
constexpr std::array<std::uint64_t, kCounterBlocks> kCounterWords = [] {
    std::array<std::uint64_t, kCounterBlocks> words{};
    for (int b = 0; b < kCounterBlocks; ++b)
        for (int j = 0; j < 8; ++j)
            words[static_cast<std::size_t>(b)] |=
                std::uint64_t{static_cast<std::uint8_t>((8 * b + j) * kCounterStep)} << (8 * j);
    return words;
}();

// The CRC table and fifteen more, so that sixteen bytes go through at
// once: table k advances a byte by k further zero bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 16>;

const CrcTables& CrcTable()
{
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (std::size_t k = 1; k < t.size(); ++k)
            for (std::size_t n = 0; n < 256; ++n)
                t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
        return t;
    }();
    return tables;
}

// The CRC register after sixteen bytes, the register already xored into
// the first eight: the first byte goes through fifteen more, the last
// through none.
std::uint32_t CrcOf16(std::uint64_t low, std::uint64_t high, const CrcTables& t)
{
    return t[15][low & 0xFFu] ^ t[14][(low >> 8) & 0xFFu] ^ t[13][(low >> 16) & 0xFFu] ^
           t[12][(low >> 24) & 0xFFu] ^ t[11][(low >> 32) & 0xFFu] ^ t[10][(low >> 40) & 0xFFu] ^
           t[9][(low >> 48) & 0xFFu] ^ t[8][low >> 56] ^ t[7][high & 0xFFu] ^ t[6][(high >> 8) & 0xFFu] ^
           t[5][(high >> 16) & 0xFFu] ^ t[4][(high >> 24) & 0xFFu] ^ t[3][(high >> 32) & 0xFFu] ^
           t[2][(high >> 40) & 0xFFu] ^ t[1][(high >> 48) & 0xFFu] ^ t[0][high >> 56];
}

// The running total T and the sum of totals S over eight bytes, in 16-bit
// lanes: even and odd bytes apart, then the plain and the place-weighted
// sums of the lanes by multiplication. The block adds 8 T + sum(b_k x
// (8 - k)) to S, T being the total before the block.
struct Totals {
    std::uint32_t total = 0;
    std::uint32_t sumOfTotals = 0;

    void AddWord(std::uint64_t word)
    {
        constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
        constexpr std::uint64_t kAddLanes = 0x0001000100010001u;
        constexpr std::uint64_t kWeighLanes = 0x0000000100020003u;  // lane l weighs l
        const std::uint64_t odd = (word >> 8) & kEvenBytes;
        const std::uint64_t pairs = (word & kEvenBytes) + odd;
        const auto block = static_cast<std::uint32_t>((pairs * kAddLanes) >> 48);
        // sum(b_k x k) over the bytes k = 0-7
        const auto weighted =
            static_cast<std::uint32_t>(2 * (((pairs * kWeighLanes) >> 48) & 0xFFFFu) + ((odd * kAddLanes) >> 48));
        sumOfTotals += 8 * total + 8 * block - weighted;
        total += block;
    }
};


// The state of both checksums part way through a range.
struct PassState {
    Totals totals;
    std::uint64_t foldLow = 0;
    std::uint64_t foldHigh = 0;
    std::uint32_t crc = 0xFFFFFFFFu;
};

// The first `count` (1-8) bytes of `in` as a word, lane j holding byte j,
// the lanes after them zero.
std::uint64_t LoadPart(const std::uint8_t* in, std::size_t count)
{
    if (count == 8)
        return Load64(in);
    std::uint64_t word = 0;
    for (std::size_t j = 0; j < count; ++j)
        word |= std::uint64_t{in[j]} << (8 * j);
    return word;
}

// The first `count` (1-7) lanes of `word` to `out`.
void StorePart(std::uint8_t* out, std::uint64_t word, std::size_t count)
{
    for (std::size_t j = 0; j < count; ++j)
        out[j] = static_cast<std::uint8_t>(word >> (8 * j));
}

// The CRC register after the bytes of a word from LoadPart: the register's
// bytes that meet one of them go through the tables with it, one lookup
// per byte and none waiting for another; those beyond move down.
std::uint32_t CrcOfPart(std::uint64_t word, std::size_t count, std::uint32_t crc, const CrcTables& t)
{
    const std::uint64_t met = word ^ crc;
    if (count == 8)
        return t[7][met & 0xFFu] ^ t[6][(met >> 8) & 0xFFu] ^ t[5][(met >> 16) & 0xFFu] ^
               t[4][(met >> 24) & 0xFFu] ^ t[3][(met >> 32) & 0xFFu] ^ t[2][(met >> 40) & 0xFFu] ^
               t[1][(met >> 48) & 0xFFu] ^ t[0][met >> 56];
    std::uint32_t next = count < 4 ? crc >> (8 * count) : 0;
    for (std::size_t j = 0; j < count; ++j)
        next ^= t[count - 1 - j][(met >> (8 * j)) & 0xFFu];
    return next;
}

// The xor of the eight bytes b_r of `word` shifted left by r, fifteen bits
// at most: the bytes in pairs, the pairs in pairs, then the two halves.
std::uint32_t ShiftedBytes(std::uint64_t word)
{
    const std::uint64_t pairs = (word & 0x00FF00FF00FF00FFu) ^ (((word >> 8) & 0x00FF00FF00FF00FFu) << 1);
    const std::uint64_t quads = (pairs & 0x0000FFFF0000FFFFu) ^ (((pairs >> 16) & 0x0000FFFF0000FFFFu) << 2);
    return static_cast<std::uint32_t>((quads & 0xFFFFFFFFu) ^ ((quads >> 32) << 4));
}

// Sixteen bytes at a time over the first `blocks` blocks: the CRC by the
// tables and the sums by words, each unless it was folded already.
template <bool tableCrc, bool wordSums>
void PassBlocks(PassState& state, const std::uint8_t* in, std::size_t blocks, const CrcTables& t)
{
    for (std::size_t b = 0; b < blocks; ++b, in += 16) {
        const std::uint64_t low = Load64(in);
        const std::uint64_t high = Load64(in + 8);
        if constexpr (tableCrc)
            state.crc = CrcOf16(low ^ state.crc, high, t);
        if constexpr (wordSums) {
            state.totals.AddWord(low);
            state.totals.AddWord(high);
            state.foldLow ^= low;
            state.foldHigh ^= high;
        }
    }
}

// The CRC of the whole blocks by carry-less folding where the processor
// can and there are enough of them, by the tables otherwise; the sums by
// words too when `wordSums`.
template <bool wordSums>
void CrcAndPassBlocks(PassState& state, const std::uint8_t* in, std::size_t blocks, const CrcTables& t)
{
    if (const std::optional<CrcRemainder> folded = FoldCrcBlocks(in, blocks, state.crc)) {
        state.crc = CrcOf16(folded->low, folded->high, t);
        PassBlocks<false, wordSums>(state, in, blocks, t);
    } else {
        PassBlocks<true, wordSums>(state, in, blocks, t);
    }
}

// Both checksums: the whole blocks of sixteen bytes first, by the
// processor's vector instructions where it has them and there are enough
// blocks, then the bytes after them eight at a time.
//
// The rotating value R of the sum word becomes (R xor b) rotated right by
// one for each byte. Rotation and xor commute, so byte i ends up rotated
// n - i times, and bytes sixteen apart end up rotated alike: the bytes are
// folded by their place modulo 16 and each fold rotated once at the end.
ChecksumMemo::Sums Checksums(std::span<const std::uint8_t> bytes)
{
    const CrcTables& t = CrcTable();
    const std::size_t n = bytes.size();
    const std::uint8_t* in = bytes.data();
    const std::size_t blocks = n / 16;
    PassState state;
    if (const std::optional<BlockSums> summed = blocks >= 4 ? SumBlocks(in, blocks) : std::nullopt) {
        state.totals = {summed->total, summed->sumOfTotals};
        state.foldLow = summed->foldLow;
        state.foldHigh = summed->foldHigh;
        CrcAndPassBlocks<false>(state, in, blocks, t);
    } else {
        CrcAndPassBlocks<true>(state, in, blocks, t);
    }
    // The bytes after the blocks, eight at a time and then fewer, the word
    // filled with zeros. The running total stays put over the zeros, so the
    // sum of totals has it once too often for each.
    std::uint64_t* fold = &state.foldLow;
    for (std::size_t i = blocks * 16; i < n; i += 8, fold = &state.foldHigh) {
        const std::size_t count = std::min<std::size_t>(8, n - i);
        const std::uint64_t word = LoadPart(in + i, count);
        state.crc = CrcOfPart(word, count, state.crc, t);
        state.totals.AddWord(word);
        state.totals.sumOfTotals -= static_cast<std::uint32_t>(8 - count) * state.totals.total;
        *fold ^= word;
    }
    // Fold r is rotated right by n - r: left by r, all of them, then right
    // by n together. Shifted left within 32 bits instead, a rotation is the
    // low half xor the high half.
    const std::uint32_t shifted = ShiftedBytes(state.foldLow) ^ (ShiftedBytes(state.foldHigh) << 8);
    const auto rotating =
        RotateRight16(static_cast<std::uint16_t>((shifted & 0xFFFFu) ^ (shifted >> 16)), static_cast<unsigned>(n % 16));
    return {state.totals.sumOfTotals | (static_cast<std::uint32_t>(rotating) << 16), state.crc};
}

enum class Direction { Scramble, Unscramble };

// One recurrence serves both directions; the key always advances from the
// plain byte. Byte i uses key byte i mod 8, so the eight key bytes run side
// by side in one word, eight bytes at a time:
//
//     key' = rot(key) ^ counter ^ plain
//
// with rot the rotation of every key byte. The key is the one value each
// word waits for, so the loop takes two words per step of it, the second
// word's key worked out beside the step:
//
//     scrambling   key'' = rot(rot(key)) ^ rot(d0) ^ d1,  d = counter ^ plain
//     unscrambling key'' = rot(rot(key)) ^ key ^ rot(e0) ^ e0 ^ e1,
//                  e = counter ^ stored, since there plain = stored ^ key.
template <Direction direction>
std::array<std::uint8_t, 8> RunScrambler(std::span<std::uint8_t> bytes, std::array<std::uint8_t, 8> key)
{
    constexpr int kTwice = 2 * kKeyRotation;
    std::uint64_t k = Load64(key.data());
    const std::size_t words = bytes.size() / 8;
    std::uint8_t* at = bytes.data();
    std::size_t b = 0;
    // Four words a step by the processor's bit-matrix instructions where it
    // has them; what they leave goes on below.
    constexpr PlainSide kPlain = direction == Direction::Scramble ? PlainSide::Read : PlainSide::Written;
    if (const std::optional<LanesDone> done = ScrambleLanes(at, words, k, kCounterWords, kKeyRotation, kPlain)) {
        k = done->key;
        b = done->words;
        at += 8 * b;
    }
    for (; b + 2 <= words; b += 2, at += 16) {
        const std::uint64_t in0 = Load64(at);
        const std::uint64_t in1 = Load64(at + 8);
        const std::uint64_t c0 = kCounterWords[b % kCounterBlocks];
        const std::uint64_t c1 = kCounterWords[(b + 1) % kCounterBlocks];
        if constexpr (direction == Direction::Scramble) {
            const std::uint64_t d0 = c0 ^ in0;
            const std::uint64_t k1 = RotateLanesLeft<kKeyRotation>(k) ^ d0;
            Store64(at, in0 ^ k);
            Store64(at + 8, in1 ^ k1);
            k = RotateLanesLeft<kTwice>(k) ^ (RotateLanesLeft<kKeyRotation>(d0) ^ c1 ^ in1);
        } else {
            const std::uint64_t e0 = c0 ^ in0;
            const std::uint64_t k1 = RotateLanesLeft<kKeyRotation>(k) ^ k ^ e0;
            Store64(at, in0 ^ k);
            Store64(at + 8, in1 ^ k1);
            k = RotateLanesLeft<kTwice>(k) ^ k ^ (RotateLanesLeft<kKeyRotation>(e0) ^ e0 ^ c1 ^ in1);
        }
    }
    for (; b < words; ++b, at += 8) {
        const std::uint64_t in = Load64(at);
        const std::uint64_t stored = in ^ k;
        const std::uint64_t plain = direction == Direction::Scramble ? in : stored;
        Store64(at, stored);
        k = RotateLanesLeft<kKeyRotation>(k) ^ kCounterWords[b % kCounterBlocks] ^ plain;
    }
    // The bytes after the last whole word are a word too, its lanes past
    // them zero: what the lanes of those bytes say is kept, the other
    // lanes' keys stay as they were.
    const std::size_t rest = bytes.size() - words * 8;
    if (rest > 0) {
        const std::uint64_t lanes = (std::uint64_t{1} << (8 * rest)) - 1;
        const std::uint64_t in = LoadPart(at, rest);
        const std::uint64_t stored = in ^ k;
        const std::uint64_t plain = direction == Direction::Scramble ? in : stored;
        StorePart(at, stored, rest);
        const std::uint64_t next = RotateLanesLeft<kKeyRotation>(k) ^ kCounterWords[words % kCounterBlocks] ^ plain;
        k = (next & lanes) | (k & ~lanes);
    }
    Store64(key.data(), k);
    return key;
}

// Key bytes come from a generator of their own, so that sealing never
// disturbs the game's seeded random sequence: a 64-bit counter seeded once
// from the system and mixed on every draw.
std::array<std::uint8_t, 8> FreshKey()
{
    static std::uint64_t state = (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t bits = state;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9u;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBu;
    bits ^= bits >> 31;
    std::array<std::uint8_t, 8> key{};
    Store64(key.data(), bits);
    return key;
}

} // namespace

std::uint32_t SumWord(std::span<const std::uint8_t> bytes) { return Checksums(bytes).sum; }

std::uint32_t CrcWord(std::span<const std::uint8_t> bytes) { return Checksums(bytes).crc; }

bool SecurityCheck::IsEmpty() const { return *this == SecurityCheck{}; }

void SecurityCheck::Encode(std::uint8_t* out) const
{
    PutU32(out, 0, sum);
    PutU32(out, 4, crc);
    PutBytes(out, 8, key);
    PutBytes(out, 16, finalKey);
}

SecurityCheck SecurityCheck::Decode(const std::uint8_t* in)
{
    SecurityCheck block;
    block.sum = GetU32(in, 0);
    block.crc = GetU32(in, 4);
    GetBytes(in, 8, block.key);
    GetBytes(in, 16, block.finalKey);
    return block;
}

namespace {

ChecksumMemo::Sums SumsOf(std::span<const std::uint8_t> bytes, ChecksumMemo* memo)
{
    if (memo != nullptr)
        return memo->Of(bytes);
    return Checksums(bytes);
}

} // namespace

ChecksumMemo::Sums ChecksumMemo::Of(std::span<const std::uint8_t> bytes)
{
    if (known_ && std::equal(bytes.begin(), bytes.end(), bytes_.begin(), bytes_.end()))
        return sums_;
    sums_ = Checksums(bytes);
    bytes_.assign(bytes.begin(), bytes.end());
    known_ = true;
    return sums_;
}

SecurityCheck SecurityCheck::Seal(std::span<std::uint8_t> bytes, ChecksumMemo* memo)
{
    SecurityCheck block;
    const ChecksumMemo::Sums sums = SumsOf(bytes, memo);
    block.sum = sums.sum;
    block.crc = sums.crc;
    block.key = FreshKey();
    block.finalKey = RunScrambler<Direction::Scramble>(bytes, block.key);
    return block;
}

bool SecurityCheck::Unseal(std::span<std::uint8_t> bytes, const SecurityCheck& block)
{
    return RunScrambler<Direction::Unscramble>(bytes, block.key) == block.finalKey;
}

bool SecurityCheck::Verify(std::span<std::uint8_t> bytes, const SecurityCheck& block, ChecksumMemo* memo)
{
    if (!Unseal(bytes, block))
        return false;
    const ChecksumMemo::Sums sums = SumsOf(bytes, memo);
    return sums.sum == block.sum && sums.crc == block.crc;
}

} // namespace qel
