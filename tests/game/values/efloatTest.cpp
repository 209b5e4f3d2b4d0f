/*
 * Checks efloat, which holds a float at seven significant digits. Its own operators +, * and /
 * store their result again as an efloat, so every step is rounded to seven digits; other operators
 * fall back to plain float. That rounding is what keeps long sums of decimal steps on their
 * decimal values, at the price of the digits beyond the seventh.
 */
#include "game/values/efloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Quillet::Security::TextForm;
using Quillet::SmartVariables::efloat;

TEST(efloat, KeepsSevenSignificantDigits) {
    const efloat third(1.0f / 3.0f);
    EXPECT_EQ(static_cast<float>(third), 0.3333333f);
    EXPECT_NE(static_cast<float>(third), 1.0f / 3.0f);
    EXPECT_EQ(third.ToString(), "0.3333333");
    // The text kept is 1.234568e+08, which reads back as 123456800.
    EXPECT_EQ(static_cast<float>(efloat(123456789.0f)), 123456800.0f);
}

TEST(efloat, TenthsAddUpCleanly) {
    efloat clock(0.0f);
    float plain = 0.0f;
    // Adding 0.1f leaves a small error each time. The efloat rounds it away before the next
    // addition, while the plain float collects it and misses 300 after 3000 steps.
    for (int i = 0; i < 3000; ++i) {
        clock = clock + 0.1f;
        plain += 0.1f;
    }
    EXPECT_EQ(static_cast<float>(clock), 300.0f);
    EXPECT_NE(plain, 300.0f);
}

TEST(efloat, EverySumOfTenthsReadsAsItsTenth) {
    efloat clock(0.0f);
    for (int tenths = 1; tenths <= 3000; ++tenths) {
        clock = clock + 0.1f;
        // Checks each step, not just the total. The division is done in double, so the expected
        // float is the one nearest to the tenth.
        ASSERT_EQ(clock.ToString(), TextForm::Of(static_cast<float>(tenths / 10.0)))
            << "after " << tenths << " additions";
    }
}

TEST(efloat, OperatorResultsKeepTheFloatsEdges) {
    // A sum beyond the float range becomes infinity; it is not held at the largest float, as a too
    // large text is when parsed.
    EXPECT_TRUE(std::isinf(static_cast<float>(efloat(efloat::MaxValue) + efloat::MaxValue)));
    EXPECT_TRUE(std::isnan(static_cast<float>(efloat(efloat::NaN) * 2.0f)));
    EXPECT_EQ(static_cast<float>(efloat(efloat::Epsilon) * 1.0f), efloat::Epsilon);
    EXPECT_EQ(static_cast<float>(efloat(8.1f) + 0.1f), 8.2f);
    EXPECT_EQ(static_cast<float>(efloat(10.0f) * 0.3333333f), 3.333333f);
}

// Casting an out-of-range float or a NaN to int is undefined in C++, so the conversion has to
// define these cases: the ends of int for numbers too large, 0 for NaN.
TEST(efloat, ExplicitIntTruncatesTowardZero) {
    const struct {
        float value;
        int result;
    } cases[] = {
        {2.7f, 2},
        {-2.7f, -2},
        {0.99f, 0},
        {-0.99f, 0},
        {5.0f, 5},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()},
        {efloat::NaN, 0},
        {efloat::PositiveInfinity, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(efloat(c.value)), c.result) << c.value;
    }
}

TEST(efloat, Operators) {
    const efloat x(1.5f);
    EXPECT_EQ(static_cast<float>(x + 0.25f), 1.75f);
    EXPECT_EQ(static_cast<float>(x * 4.0f), 6.0f);
    EXPECT_EQ(static_cast<float>(x / 3.0f), 0.5f);
    // The quotient is rounded when stored, so it equals the seven-digit decimal and not 1.0f /
    // 3.0f.
    EXPECT_EQ(static_cast<float>(efloat(1.0f) / 3.0f), 0.3333333f);
    EXPECT_TRUE(std::isinf(static_cast<float>(x / 0.0f)));
    EXPECT_EQ(x - 0.5f, 1.0f);  // no minus of its own: plain result
    EXPECT_TRUE(x > 1);
}

TEST(efloat, SpecialValuesRoundTrip) {
    EXPECT_TRUE(std::isnan(static_cast<float>(efloat(efloat::NaN))));
    EXPECT_EQ(static_cast<float>(efloat(efloat::PositiveInfinity)), efloat::PositiveInfinity);
    EXPECT_EQ(static_cast<float>(efloat(efloat::NegativeInfinity)), efloat::NegativeInfinity);
    EXPECT_EQ(static_cast<float>(efloat(efloat::Epsilon)), efloat::Epsilon);
    // The largest float is about 3.4028235e38; at seven digits it comes back slightly smaller,
    // unlike the other special values here.
    EXPECT_EQ(static_cast<float>(efloat(efloat::MaxValue)), 3.402823e38f);
    EXPECT_EQ(static_cast<float>(efloat(efloat::MinValue)), -3.402823e38f);
    EXPECT_TRUE(std::signbit(static_cast<float>(efloat(-0.0f))));
}

TEST(efloat, Constants) {
    EXPECT_EQ(efloat::MaxValue, std::numeric_limits<float>::max());
    EXPECT_EQ(efloat::MinValue, -std::numeric_limits<float>::max());
    EXPECT_EQ(efloat::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::isnan(efloat::NaN));
}

TEST(efloat, NeverWrittenReadsZero) {
    const efloat never;
    EXPECT_EQ(static_cast<float>(never), 0.0f);
    EXPECT_EQ(never.ToString(), "0");
}
