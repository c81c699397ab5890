#include "platform/crc_fold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace qel {
namespace {

// The CRC register after `bytes`, one bit at a time: the plain definition
// the folding must agree with.
std::uint32_t BitwiseRegister(std::uint32_t crc, const std::uint8_t* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc;
}

std::uint32_t RegisterOfRemainder(const CrcRemainder& remainder)
{
    std::uint8_t bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(remainder.low >> (8 * i));
        bytes[8 + i] = static_cast<std::uint8_t>(remainder.high >> (8 * i));
    }
    return BitwiseRegister(0, bytes, sizeof bytes);
}

// Where the processor has the instructions the fold is used; the tables
// are for processors without them.
bool ProcessorCanFold()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
#else
    return false;
#endif
}

TEST(CrcFold, FewerThanFourBlocksAreLeftToTheTables)
{
    const std::vector<std::uint8_t> bytes(48, 0x5A);
    EXPECT_FALSE(FoldCrcBlocks(bytes.data(), 3, 0xFFFFFFFFu).has_value());
}

// Four blocks (one fold of the four lanes into one), five to seven (the
// single folds after them), eight and more (the 512-bit steps), and
// registers other than the starting one.
TEST(CrcFold, TheFoldedRegisterIsTheBitwiseOne)
{
    std::mt19937 random(7);
    for (std::size_t blocks : {4u, 5u, 7u, 8u, 9u, 12u, 63u, 64u, 257u}) {
        std::vector<std::uint8_t> bytes(blocks * 16);
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        for (std::uint32_t start : {0xFFFFFFFFu, 0u, 0x12345678u}) {
            const std::optional<CrcRemainder> folded = FoldCrcBlocks(bytes.data(), blocks, start);
            if (!ProcessorCanFold())
                GTEST_SKIP() << "this processor has no carry-less multiplication";
            ASSERT_TRUE(folded.has_value()) << blocks << " blocks: the processor has the instructions";
            EXPECT_EQ(RegisterOfRemainder(*folded), BitwiseRegister(start, bytes.data(), bytes.size()))
                << blocks << " blocks from " << start;
        }
    }
}

} // namespace
} // namespace qel
