/*
 * Checks that an edouble holds its number at fifteen significant digits, and that this rounding
 * spares the extremes: the largest values, the smallest step, infinity and NaN all read back as
 * themselves.
 */
#include "game/values/edouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Quillet::SmartVariables::edouble;

TEST(edouble, KeepsFifteenSignificantDigits) {
    // A third has more digits than are kept, so it comes back as the fifteen-digit decimal; 0.1
    // and 2.5 are short enough to return unchanged.
    EXPECT_EQ(static_cast<double>(edouble(1.0 / 3.0)), 0.333333333333333);
    EXPECT_EQ(static_cast<double>(edouble(0.1)), 0.1);
    EXPECT_EQ(static_cast<double>(edouble(2.5)), 2.5);
    EXPECT_EQ(edouble(1.0 / 3.0).ToString(), "0.333333333333333");
    double d = edouble(8.5);
    EXPECT_EQ(d, 8.5);
}

TEST(edouble, LargestValuesStayFinite) {
    // At 15 digits the largest double rounds beyond the range; it reads back as the largest.
    EXPECT_EQ(static_cast<double>(edouble(edouble::MaxValue)), edouble::MaxValue);
    EXPECT_EQ(static_cast<double>(edouble(edouble::MinValue)), edouble::MinValue);
    EXPECT_EQ(static_cast<double>(edouble(edouble::Epsilon)), edouble::Epsilon);
    EXPECT_EQ(static_cast<double>(edouble(edouble::PositiveInfinity)), edouble::PositiveInfinity);
    // NaN compares unequal to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(static_cast<double>(edouble(edouble::NaN))));
}

TEST(edouble, Constants) {
    EXPECT_EQ(edouble::MaxValue, std::numeric_limits<double>::max());
    EXPECT_EQ(edouble::MinValue, -std::numeric_limits<double>::max());
    EXPECT_EQ(edouble::Epsilon, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(edouble::NegativeInfinity, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(static_cast<double>(edouble()), 0.0);
}
