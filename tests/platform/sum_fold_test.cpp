#include "platform/sum_fold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace qel {
namespace {

// The sums one byte at a time: the plain definition the vector
// instructions must agree with.
BlockSums BytewiseSums(const std::vector<std::uint8_t>& bytes)
{
    BlockSums sums;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        sums.total += bytes[i];
        sums.sumOfTotals += sums.total;
        const std::uint64_t lane = std::uint64_t{bytes[i]} << (8 * (i % 8));
        (i % 16 < 8 ? sums.foldLow : sums.foldHigh) ^= lane;
    }
    return sums;
}

// Where the processor has the instructions they are used; the plain loop
// is for processors without them.
bool ProcessorCanSum()
{
#if defined(__x86_64__)
    return __builtin_cpu_supports("ssse3");
#else
    return false;
#endif
}

TEST(SumFold, NoBlocksAreLeftToTheCaller)
{
    const std::vector<std::uint8_t> bytes(16, 0x5A);
    EXPECT_FALSE(SumBlocks(bytes.data(), 0).has_value());
}

// One block and a few (the lanes added together), many (the totals of the
// lanes growing), and every byte 255: the largest products of a byte and
// its weight, and sums past 2^32 that must wrap as the plain ones do.
TEST(SumFold, TheSumsAreTheBytewiseOnes)
{
    struct Case {
        std::size_t blocks;
        bool allOnes;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {13, false}, {64, false},
                 {257, false}, {1, true}, {600, true}};
    std::mt19937 random(11);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.blocks * 16, 0xFF);
        if (!c.allOnes)
            for (std::uint8_t& byte : bytes)
                byte = static_cast<std::uint8_t>(random());
        const std::optional<BlockSums> summed = SumBlocks(bytes.data(), c.blocks);
        if (!ProcessorCanSum())
            GTEST_SKIP() << "this processor has no such vector instructions";
        ASSERT_TRUE(summed.has_value()) << c.blocks << " blocks: the processor has the instructions";
        const BlockSums expected = BytewiseSums(bytes);
        SCOPED_TRACE(testing::Message() << c.blocks << " blocks" << (c.allOnes ? " of 255" : ""));
        EXPECT_EQ(summed->total, expected.total);
        EXPECT_EQ(summed->sumOfTotals, expected.sumOfTotals);
        EXPECT_EQ(summed->foldLow, expected.foldLow);
        EXPECT_EQ(summed->foldHigh, expected.foldHigh);
    }
}

} // namespace
} // namespace qel
