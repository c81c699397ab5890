// The economy's 64-bit arithmetic: products and sums saturate instead of
// wrapping, and a damaged divisor never stops the program.
#include <gtest/gtest.h>

#include "empire/wide_math.h"

namespace qel {
namespace {

TEST(WideMath, ProductsAndSumsSaturateTowardTheirSign)
{
    EXPECT_EQ(Mul(-3, 4), -12);
    EXPECT_EQ(Mul(kWideMax, 2), kWideMax);
    EXPECT_EQ(Mul(kWideMax, -2), kWideMin);
    EXPECT_EQ(Mul(-2, kWideMax), kWideMin);
    EXPECT_EQ(Mul(kWideMin, -2), kWideMax);
    // -1 times the lowest value is one past the highest.
    EXPECT_EQ(Mul(-1, kWideMin), kWideMax);
    EXPECT_EQ(Mul(kWideMin, -1), kWideMax);

    EXPECT_EQ(Add(-3, 4), 1);
    EXPECT_EQ(Add(kWideMax, 1), kWideMax);
    EXPECT_EQ(Add(kWideMin, -1), kWideMin);
    EXPECT_EQ(Add(kWideMin, -2), kWideMin);
}

TEST(WideMath, DivisionTruncatesAndSurvivesBadDivisors)
{
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(7, -2), -3);
    EXPECT_EQ(Div(7, -1), -7);
    EXPECT_EQ(Div(7, 1), 7);
    EXPECT_EQ(Div(7, 0), 7);  // as if by 1
    EXPECT_EQ(Div(kWideMin, -1), kWideMax);
}

TEST(WideMath, LimitsOfTheResults)
{
    EXPECT_EQ(AtLeastZero(-1), 0);
    EXPECT_EQ(AtLeastZero(0), 0);
    EXPECT_EQ(AtLeastZero(1), 1);
    EXPECT_EQ(Clamp32(kWideMax), 2'147'483'647);
    EXPECT_EQ(Clamp32(kWideMin), -2'147'483'647 - 1);
    EXPECT_EQ(Clamp32(-5), -5);
}

} // namespace
} // namespace qel
