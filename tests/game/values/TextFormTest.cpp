/*
 * Fixes the text form of int, float, double and bool in both directions. Of writes floats with
 * seven significant digits and doubles with fifteen, so reading back is exact only for values that
 * survive that rounding. Parse and TryParse accept the whole text or nothing; on a mismatch
 * TryParse returns an empty optional and Parse throws. Float numbers out of range are not a
 * mismatch: they are held at the ends of the type.
 */
#include "game/values/TextForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/FormatException.h"

using Quillet::Security::TextForm;

TEST(TextForm, WritesEachTypeInItsOwnForm) {
    EXPECT_EQ(TextForm::Of(0), "0");
    EXPECT_EQ(TextForm::Of(-42), "-42");
    EXPECT_EQ(TextForm::Of(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(TextForm::Of(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(TextForm::Of(2.5f), "2.5");
    // The nearest float is 123456792; cut to seven digits it needs the exponent form, as its nine
    // whole digits no longer fit.
    EXPECT_EQ(TextForm::Of(123456789.0f), "1.234568e+08");
    EXPECT_EQ(TextForm::Of(0.1f), "0.1");
    EXPECT_EQ(TextForm::Of(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(TextForm::Of(0.1), "0.1");
    EXPECT_EQ(TextForm::Of(true), "True");
    EXPECT_EQ(TextForm::Of(false), "False");
}

TEST(TextForm, LongestNumbersFitTheBuffer) {
    // MaxNumberLength is an upper bound, so the cases combine what makes a text long: a minus
    // sign, all the digits and a three-digit exponent.
    EXPECT_LE(TextForm::Of(-std::numeric_limits<double>::denorm_min()).size(),
              TextForm::MaxNumberLength);
    EXPECT_LE(TextForm::Of(-1.2345678901234567e-300).size(), TextForm::MaxNumberLength);
    EXPECT_LE(TextForm::Of(std::numeric_limits<float>::lowest()).size(), TextForm::MaxNumberLength);
}

TEST(TextForm, ReadsBackWhatItWrites) {
    for (int v :
         {0, 1, -1, 7, 100, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_EQ(TextForm::Parse<int>(TextForm::Of(v)), v);
    }
    // Floats that are the nearest to a decimal of at most 7 digits come back unchanged.
    for (float v :
         {0.0f, -0.5f, 0.1f, 2.7f, 1e-30f, 3.25e20f, 3.402823e38f,
          std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(TextForm::Parse<float>(TextForm::Of(v)), v) << v;
    }
    for (double v :
         {0.1, -123.456, 1e-300, 0.333333333333333, std::numeric_limits<double>::denorm_min()}) {
        EXPECT_EQ(TextForm::Parse<double>(TextForm::Of(v)), v) << v;
    }
    // NaN equals nothing, itself included, and -0.0f equals 0.0f, so neither could be checked by
    // the comparisons above.
    EXPECT_TRUE(std::isnan(TextForm::Parse<float>(TextForm::Of(std::nanf("")))));
    EXPECT_TRUE(std::signbit(TextForm::Parse<float>(TextForm::Of(-0.0f))));
    EXPECT_TRUE(TextForm::Parse<bool>("True"));
    EXPECT_FALSE(TextForm::Parse<bool>("False"));
}

TEST(TextForm, FlagsReadWithoutRegardToCase) {
    EXPECT_TRUE(TextForm::Parse<bool>("true"));
    EXPECT_TRUE(TextForm::Parse<bool>("TRUE"));
    EXPECT_FALSE(TextForm::Parse<bool>("false"));
}

TEST(TextForm, NumbersBeyondTheRangeOfAFloatTypeStayAtItsEnds) {
    const float maxF = std::numeric_limits<float>::max();
    const double maxD = std::numeric_limits<double>::max();
    EXPECT_EQ(TextForm::Parse<float>("1e39"), maxF);
    EXPECT_EQ(TextForm::Parse<float>("-1e39"), -maxF);
    // Written in plain digits there is no exponent to judge by, so the limit has to follow from
    // the magnitude itself.
    EXPECT_EQ(TextForm::Parse<float>("1000000000000000000000000000000000000000"), maxF);
    EXPECT_EQ(TextForm::Parse<float>("1e-50"), 0.0f);
    EXPECT_EQ(TextForm::Parse<float>("0.00000000000000000000000000000000000000000000000001"), 0.0f);
    // This is the largest double, 1.7976931348623157e+308, rounded up at fifteen digits. The text
    // lies just beyond the range, and holding it at the end is what lets the largest double
    // survive writing and reading.
    EXPECT_EQ(TextForm::Parse<double>("1.79769313486232e+308"), maxD);
    EXPECT_EQ(TextForm::Parse<double>("-1.79769313486232e+308"), -maxD);
    EXPECT_EQ(TextForm::Parse<double>("1e99999999999"), maxD);
    EXPECT_EQ(TextForm::Parse<double>("1e-400"), 0.0);
    // A number too small for the type becomes zero but keeps its sign, which == cannot show.
    EXPECT_TRUE(std::signbit(TextForm::Parse<double>("-1e-400")));
}

TEST(TextForm, RejectsTextOfAnotherForm) {
    // Blanks, a plus sign and trailing characters are refused, and so are the two numbers just
    // outside the range: unlike the float types, an int is not held at its ends.
    const char* notInts[] = {"",           "+5",          " 5",   "5 ",  "1.5",
                             "2147483648", "-2147483649", "five", "0x10"};
    for (const char* text : notInts) {
        EXPECT_FALSE(TextForm::TryParse<int>(text).has_value()) << text;
    }
    // The decimal comma, the f suffix and hexadecimal floats are refused too.
    const char* notFloats[] = {"", "abc", "1,5", "1.5f", " 1", "--1", "0x1p3"};
    for (const char* text : notFloats) {
        EXPECT_FALSE(TextForm::TryParse<float>(text).has_value()) << text;
        EXPECT_FALSE(TextForm::TryParse<double>(text).has_value()) << text;
    }
    const char* notFlags[] = {"", "1", "0", "Yes", "Tru", "True "};
    for (const char* text : notFlags) {
        EXPECT_FALSE(TextForm::TryParse<bool>(text).has_value()) << text;
    }
}

TEST(TextForm, ParseNamesTheTextAndTheFormExpected) {
    // Caught by hand because the message is under test; FAIL covers the case where nothing is
    // thrown.
    try {
        TextForm::Parse<int>("12a");
        FAIL() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_STREQ(e.what(), "The text '12a' is not a 32-bit integer");
    }
}
