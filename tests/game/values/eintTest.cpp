/*
 * Checks that an eint behaves like a plain int: it reads back every number, wraps on overflow and
 * converts implicitly. An operator with the eint on the left gives an eint; with a plain number on
 * the left the result is plain.
 */
#include "game/values/eint.h"

#include <gtest/gtest.h>

using Quillet::SmartVariables::eint;

TEST(eint, ReadsBackEveryNumber) {
    for (int v : {0, 1, -1, 9, 10, -10, 100, 123456, eint::MaxValue, eint::MinValue}) {
        const eint x(v);
        EXPECT_EQ(static_cast<int>(x), v);
        EXPECT_EQ(x.ToString(), std::to_string(v));
    }
}

TEST(eint, ArithmeticWrapsAround) {
    // Results are taken modulo 2 to the power 32: 2147483647 * 2 is 4294967294, which reads as -2,
    // and 65536 * 65536 is exactly that power and gives 0. Signed overflow is undefined for a
    // plain int, so the operators have to provide this themselves.
    const struct {
        int left;
        char op;
        int right;
        int result;
    } cases[] = {
        {2147483647, '+', 1, -2147483647 - 1},
        {-2147483647 - 1, '-', 1, 2147483647},
        {-2147483647 - 1, '+', -1, 2147483647},
        {0, '-', -2147483647 - 1, -2147483647 - 1},
        {2147483647, '*', 2, -2},
        {-2147483647 - 1, '*', -1, -2147483647 - 1},
        {65536, '*', 65536, 0},
        {7, '+', 5, 12},
        {7, '-', 12, -5},
        {-6, '*', 7, -42},
    };
    for (const auto& c : cases) {
        const eint left(c.left);
        const eint result = c.op == '+'   ? left + c.right
                            : c.op == '-' ? left - c.right
                                          : left * c.right;
        EXPECT_EQ(static_cast<int>(result), c.result) << c.left << ' ' << c.op << ' ' << c.right;
    }
}

TEST(eint, ConvertsLikeThePlainType) {
    eint x = 42;
    int i = x;
    float f = x;
    EXPECT_EQ(i, 42);
    EXPECT_EQ(f, 42.0f);
    // 16777217 is 2 to the power 24 plus 1, the first whole number a float cannot hold; it rounds
    // to the even neighbour.
    EXPECT_EQ(static_cast<float>(eint(16777217)), 16777216.0f);
    EXPECT_TRUE(x > 41);
    EXPECT_EQ(x + eint(8), 50);  // the right side reads as int
    EXPECT_EQ(1 + x, 43);        // plain on the left: plain result
    x = x - 2;
    EXPECT_EQ(static_cast<int>(x), 40);
}

TEST(eint, Constants) {
    EXPECT_EQ(eint::MaxValue, 2147483647);
    EXPECT_EQ(eint::MinValue, -2147483647 - 1);
}
