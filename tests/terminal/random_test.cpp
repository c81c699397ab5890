#include "terminal/random.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(Random, LinearCongruenceWithTopBitCleared)
{
    Random r(0);
    // s1 = 0 * 22695477 + 1; s2 = 22695478; s3 = 22695478 * 22695477 + 1 mod 2^32.
    EXPECT_EQ(r.Draw(), 1);
    EXPECT_EQ(r.Draw(), 22695478);
    std::uint32_t s3 = 22695478u * 22695477u + 1u;
    EXPECT_EQ(r.Draw(), static_cast<std::int32_t>(s3 & 0x7fffffffu));
}

TEST(Random, BelowIsOneDrawModuloN)
{
    Random a(12345), b(12345);
    for (int i = 0; i < 100; ++i) {
        std::int32_t n = 1 + i * 7;
        EXPECT_EQ(a.Below(n), b.Draw() % n);
    }
    // A bound of zero still uses up its draw, keeping later draws in step.
    Random c(9), d(9);
    EXPECT_EQ(c.Below(0), 0);
    d.Draw();
    EXPECT_EQ(c.Draw(), d.Draw());
}

TEST(Random, SeedForNextDrawRunsTheStepBackwards)
{
    for (std::int32_t draw : {0, 1, 22695478, 999, 2147483647}) {
        Random r(SeedForNextDraw(draw));
        EXPECT_EQ(r.Draw(), draw);
    }
    // rnd(10) of a draw of 37 is 7.
    Random r(SeedForNextDraw(37));
    EXPECT_EQ(r.Below(10), 7);
}

TEST(Random, ProcessWideSourceIsSeedable)
{
    SeedRandom(77);
    std::int32_t first = Rnd(1000);
    SeedRandom(77);
    EXPECT_EQ(Rnd(1000), first);
}

} // namespace
} // namespace qel
