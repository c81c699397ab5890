#include "platform/scramble_lanes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace qel {
namespace {

// The recurrence one byte at a time: the plain definition the bit-matrix
// instructions must agree with. Returns the key word after the bytes.
std::uint64_t BytewiseScramble(std::vector<std::uint8_t>& bytes, std::uint64_t key,
                               const std::array<std::uint64_t, 32>& counters, int rotation, PlainSide plain)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t lane = i % 8;
        const auto k = static_cast<std::uint8_t>(key >> (8 * lane));
        const std::uint8_t read = bytes[i];
        const auto written = static_cast<std::uint8_t>(read ^ k);
        bytes[i] = written;
        const auto counter = static_cast<std::uint8_t>(counters[(i / 8) % 32] >> (8 * lane));
        const auto rotated = static_cast<std::uint8_t>((k << rotation) | (k >> (8 - rotation)));
        const auto next = static_cast<std::uint8_t>(rotated ^ counter ^ (plain == PlainSide::Read ? read : written));
        key = (key & ~(std::uint64_t{0xFF} << (8 * lane))) | (std::uint64_t{next} << (8 * lane));
    }
    return key;
}

// Where the processor has the instructions they are used; the plain loop
// is for processors without them.
bool ProcessorCanScramble()
{
#if defined(__x86_64__)
    return __builtin_cpu_supports("gfni") && __builtin_cpu_supports("sse2");
#else
    return false;
#endif
}

TEST(ScrambleLanes, FewerThanFourWordsAreLeftToTheCaller)
{
    std::vector<std::uint8_t> bytes(24, 0x5A);
    const std::array<std::uint64_t, 32> counters{};
    EXPECT_FALSE(ScrambleLanes(bytes.data(), 3, 1, counters, 3, PlainSide::Read).has_value());
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(24, 0x5A));
}

// Every rotation, both sides, and word counts around the steps of four and
// past the 32 counter words, where they come round again.
TEST(ScrambleLanes, TheWordsAndKeyAreTheBytewiseOnes)
{
    std::mt19937_64 random(5);
    std::array<std::uint64_t, 32> counters{};
    for (std::uint64_t& counter : counters)
        counter = random();
    for (int rotation = 1; rotation < 8; ++rotation)
        for (PlainSide plain : {PlainSide::Read, PlainSide::Written})
            for (std::size_t words : {4u, 5u, 7u, 8u, 25u, 32u, 33u, 70u}) {
                SCOPED_TRACE(testing::Message() << "rotation " << rotation << ", "
                                                << (plain == PlainSide::Read ? "read" : "written") << ", " << words
                                                << " words");
                std::vector<std::uint8_t> bytes(words * 8);
                for (std::uint8_t& byte : bytes)
                    byte = static_cast<std::uint8_t>(random());
                const std::uint64_t key = random();
                std::vector<std::uint8_t> fast = bytes;
                const std::optional<LanesDone> done = ScrambleLanes(fast.data(), words, key, counters, rotation, plain);
                if (!ProcessorCanScramble())
                    GTEST_SKIP() << "this processor has no bit-matrix instructions";
                ASSERT_TRUE(done.has_value()) << "the processor has the instructions";
                ASSERT_EQ(done->words, words / 4 * 4);
                std::vector<std::uint8_t> slow(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(8 * done->words));
                const std::uint64_t slowKey = BytewiseScramble(slow, key, counters, rotation, plain);
                EXPECT_EQ(done->key, slowKey);
                EXPECT_TRUE(std::equal(slow.begin(), slow.end(), fast.begin()));
                EXPECT_TRUE(std::equal(fast.begin() + static_cast<std::ptrdiff_t>(8 * done->words), fast.end(),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(8 * done->words)))
                    << "the words after the last four are left alone";
            }
}

} // namespace
} // namespace qel
