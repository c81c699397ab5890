// The data security check: checksums, sealing and what it catches.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "storage/security_check.h"

namespace qel {
namespace {

// Checks how a block of bytes is sealed: Seal takes two checksums of the plain bytes, scrambles
// them in place under a new key and returns a block with the sums, the key and the key's final
// state. Unseal and Verify reverse the scrambling, also in place, so the tests work on copies
// wherever they need the sealed bytes again. The fast routines are held against slow ones written
// from the same rules, and a memo of known checksums must not change a result. The inputs come
// from fixed formulas, so a failure can be repeated.
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return bytes;
}

TEST(SecurityCheckWords, MatchHandWorkedValues)
{
    // 1: R = 1 rotated right = 0x8000, T = 1, S = 1.
    // 2: R = 0x8002 rotated right = 0x4001, T = 3, S = 4.
    const std::uint8_t two[] = {1, 2};
    EXPECT_EQ(SumWord(two), 0x40010004u);
    // The usual CRC-32 of "123456789" is CBF43926; this one skips the final
    // inversion.
    std::string_view digits = "123456789";
    std::vector<std::uint8_t> bytes(digits.begin(), digits.end());
    EXPECT_EQ(CrcWord(bytes), 0x340BC6D9u);
    // With no input each word keeps its starting value: zero for the sums, all ones for the CRC.
    EXPECT_EQ(SumWord({}), 0u);
    EXPECT_EQ(CrcWord({}), 0xFFFFFFFFu);
}

TEST(SecurityCheckSeal, RoundTripsEveryLengthTheRecordsUse)
{
    for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 30u, 116u, 294u, 324u, 754u, 966u}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> plain = Pattern(size);
        std::vector<std::uint8_t> bytes = plain;
        SecurityCheck block = SecurityCheck::Seal(bytes);
        // Shorter data may come out unchanged by chance, since a key byte of zero leaves the byte
        // it meets as it was, and empty data has nothing to change. From eight bytes on, the whole
        // key would have to be zero.
        if (size >= 8) {
            EXPECT_NE(bytes, plain);
        }
        EXPECT_TRUE(SecurityCheck::Verify(bytes, block));
        EXPECT_EQ(bytes, plain);

        std::uint8_t encoded[SecurityCheck::kSize];
        block.Encode(encoded);
        EXPECT_EQ(SecurityCheck::Decode(encoded), block);
    }
}

TEST(SecurityCheckSeal, AnyOneByteChangeIsCaught)
{
    const std::vector<std::uint8_t> plain = Pattern(100);
    std::vector<std::uint8_t> sealed = plain;
    const SecurityCheck block = SecurityCheck::Seal(sealed);
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        // The flip of 0xFF is the hard one. It puts the key byte off by 0xFF, and at that key
        // byte's next turn the rotated 0xFF and the equally wrong plain byte cancel out. The final
        // key then matches again, and it is left to the checksums to catch the change.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            // Verify unscrambles in place even when it fails, so each trial needs a fresh copy of
            // the sealed bytes.
            std::vector<std::uint8_t> bytes = sealed;
            bytes[i] ^= flip;
            EXPECT_FALSE(SecurityCheck::Verify(bytes, block)) << "byte " << i << " flip " << int(flip);
        }
    }
    // A change to the block itself is caught just the same.
    std::uint8_t encoded[SecurityCheck::kSize];
    block.Encode(encoded);
    for (std::size_t i = 0; i < SecurityCheck::kSize; ++i) {
        std::uint8_t changed[SecurityCheck::kSize];
        std::copy(std::begin(encoded), std::end(encoded), changed);
        // Going through the encoded form reaches all 24 bytes of the block: both keys and both
        // sums.
        changed[i] ^= 0x10;
        std::vector<std::uint8_t> bytes = sealed;
        EXPECT_FALSE(SecurityCheck::Verify(bytes, SecurityCheck::Decode(changed))) << "block byte " << i;
    }
}

TEST(SecurityCheckSeal, UnsealOnlyChecksTheKeyVerifyAlsoTheSums)
{
    std::vector<std::uint8_t> bytes = Pattern(40);
    SecurityCheck block = SecurityCheck::Seal(bytes);
    SecurityCheck wrongSums = block;
    wrongSums.sum ^= 1;
    wrongSums.crc ^= 1;
    std::vector<std::uint8_t> copy = bytes;
    // The keys in the block are untouched, so the final key state still comes out right and Unseal
    // has no complaint.
    EXPECT_TRUE(SecurityCheck::Unseal(copy, wrongSums));
    copy = bytes;
    EXPECT_FALSE(SecurityCheck::Verify(copy, wrongSums));
}

TEST(SecurityCheckSeal, SealingTwiceDrawsNewKeysButTheSameSums)
{
    const std::vector<std::uint8_t> plain = Pattern(64);
    std::vector<std::uint8_t> first = plain;
    std::vector<std::uint8_t> second = plain;
    SecurityCheck a = SecurityCheck::Seal(first);
    SecurityCheck b = SecurityCheck::Seal(second);
    EXPECT_NE(a.key, b.key);
    EXPECT_NE(first, second);
    // The sums are taken from the plain bytes, before the key plays a part, so they do not depend
    // on it.
    EXPECT_EQ(a.sum, b.sum);
    EXPECT_EQ(a.crc, b.crc);
}

// The checks work on many bytes at a time; a slow byte-by-byte reading of
// the same rules must agree at every length: across word and block edges
// and past the 256 bytes after which the scrambler's counter comes round.
namespace slow {

std::uint32_t SumWord(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t total = 0;
    std::uint32_t sums = 0;
    std::uint16_t rotating = 0;
    for (std::uint8_t b : bytes) {
        // The byte goes in before the rotation. For a first byte of 1 that gives 1, then 0x8000;
        // the other order would leave 1.
        rotating = static_cast<std::uint16_t>(rotating ^ b);
        rotating = static_cast<std::uint16_t>((rotating >> 1) | (rotating << 15));
        total += b;
        sums += total;
    }
    // The running sum is not cut to 16 bits, so what rises above them is merged into the rotated
    // half by the OR. With bytes of 255 that begins at the 23rd, where the sum is 255 * 276 =
    // 70380.
    return sums | (std::uint32_t{rotating} << 16);
}

std::uint32_t CrcWord(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        // One turn for each bit, lowest first, which is why the polynomial appears in its
        // reflected form.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

// Unscrambles `stored` under `key`; returns the plain bytes and leaves the
// final key state in `key`.
std::vector<std::uint8_t> Unscramble(const std::vector<std::uint8_t>& stored, std::array<std::uint8_t, 8>& key)
{
    std::vector<std::uint8_t> plain(stored.size());
    std::uint8_t counter = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        std::uint8_t& k = key[i % 8];
        plain[i] = static_cast<std::uint8_t>(stored[i] ^ k);
        // The plain byte feeds the key, so it has to be worked out first, with the key byte as it
        // was. Each of the eight key bytes serves every eighth position and so depends on the
        // earlier plain bytes at its own positions.
        k = static_cast<std::uint8_t>(((k << 3) | (k >> 5)) ^ counter ^ plain[i]);
        // The step is odd, so the counter takes all 256 values before it repeats: 00, 3D, 7A, B7,
        // F4, then 31 as it wraps.
        counter = static_cast<std::uint8_t>(counter + 0x3D);
    }
    return plain;
}

} // namespace slow

TEST(SecurityCheckWords, AgreeWithAByteByByteReadingAtEveryLength)
{
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 300; ++size)
        sizes.push_back(size);
    // 1027 is 4 * 256 + 3: four full rounds of the counter and a tail that fills no word.
    sizes.push_back(1027);
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> plain(size);
        for (std::size_t i = 0; i < size; ++i)
            plain[i] = static_cast<std::uint8_t>((i * 167 + size * 13) ^ (i >> 3));
        ASSERT_EQ(SumWord(plain), slow::SumWord(plain));
        ASSERT_EQ(CrcWord(plain), slow::CrcWord(plain));

        std::vector<std::uint8_t> sealed = plain;
        const SecurityCheck block = SecurityCheck::Seal(sealed);
        // A copy, because Unscramble moves the key on; what it ends as must equal the final key in
        // the block.
        std::array<std::uint8_t, 8> key = block.key;
        ASSERT_EQ(slow::Unscramble(sealed, key), plain);
        ASSERT_EQ(key, block.finalKey);
        ASSERT_EQ(block.sum, slow::SumWord(plain));
        ASSERT_EQ(block.crc, slow::CrcWord(plain));
        ASSERT_TRUE(SecurityCheck::Verify(sealed, block));
        ASSERT_EQ(sealed, plain);
    }
}

// A memo hands back the checksums of the very bytes it remembers and of
// nothing else, however alike.
TEST(SecurityCheckMemo, SealsWithRememberedSumsOnlyForTheSameBytes)
{
    ChecksumMemo memo;
    std::vector<std::uint8_t> plain = Pattern(40);
    std::vector<std::uint8_t> sealed = plain;
    const SecurityCheck first = SecurityCheck::Seal(sealed);
    // This call gives the memo its content: the bytes that Verify unscrambles, with their sums.
    ASSERT_TRUE(SecurityCheck::Verify(sealed, first, &memo));
    // A change in the first byte, one in the last, and at 40 an added zero byte, so that the
    // lengths differ while the first 40 bytes agree.
    for (std::size_t change : {std::size_t{0}, std::size_t{39}, std::size_t{40}}) {
        SCOPED_TRACE(change);
        std::vector<std::uint8_t> other = plain;
        if (change < other.size())
            other[change] ^= 1;
        else
            other.push_back(0);
        const std::vector<std::uint8_t> otherPlain = other;
        const SecurityCheck block = SecurityCheck::Seal(other, &memo);
        EXPECT_EQ(block.sum, SumWord(otherPlain));
        EXPECT_EQ(block.crc, CrcWord(otherPlain));
        EXPECT_TRUE(SecurityCheck::Verify(other, block));
    }
    std::vector<std::uint8_t> again = plain;
    const SecurityCheck same = SecurityCheck::Seal(again, &memo);
    EXPECT_EQ(same.sum, first.sum);
    EXPECT_EQ(same.crc, first.crc);
}

TEST(SecurityCheckSeal, TheEmptyBlockIsAllZero)
{
    SecurityCheck empty;
    EXPECT_TRUE(empty.IsEmpty());
    std::uint8_t encoded[SecurityCheck::kSize];
    empty.Encode(encoded);
    // None of the bytes can be negative, so a total of zero means that each one is zero.
    EXPECT_EQ(std::accumulate(std::begin(encoded), std::end(encoded), 0), 0);
    std::vector<std::uint8_t> bytes = Pattern(10);
    EXPECT_FALSE(SecurityCheck::Seal(bytes).IsEmpty());
}

} // namespace
} // namespace qel
