/*
 * Pins down how eint stores a number, through its accessors: the Base64 text is split into halves
 * A and B, and a separate encrypted copy stays empty until Encrypt is called. From then on reads
 * come from that copy, and an operator carries it into its result. Two kinds of equality follow:
 * Equals compares the stored fields, while == compares the plain ints.
 */
#include "game/values/ScrambledValue.h"

#include <gtest/gtest.h>

#include "game/values/Cryptographer.h"
#include "game/values/eint.h"

using Quillet::Security::Cryptographer;
using Quillet::SmartVariables::eint;

TEST(ScrambledValue, HoldsOnlyTheHalvesOfTheScrambledText) {
    const eint five(5);
    // "5" is one byte: four Base64 characters, two in each half.
    EXPECT_EQ(five.GetA().size(), 2u);
    EXPECT_EQ(five.GetB().size(), 2u);
    EXPECT_EQ(five.GetA() + five.GetB(), Cryptographer::Encode(5));
    EXPECT_EQ(Cryptographer::Decode<int>(five.GetA() + five.GetB()), 5);
    EXPECT_TRUE(five.GetEncryptedValue().empty());

    // Padded Base64 has a length divisible by four, so a longer text with a sign still splits into
    // equal halves.
    const eint big(-2147483647);
    EXPECT_EQ(big.GetA().size(), big.GetB().size());
    EXPECT_EQ(big.GetA() + big.GetB(), Cryptographer::Encode(-2147483647));
}

TEST(ScrambledValue, SameNumberInOneRunGivesSameTexts) {
    const eint x(1234);
    const eint y(1234);
    EXPECT_EQ(x.GetA(), y.GetA());
    EXPECT_EQ(x.GetB(), y.GetB());
    EXPECT_TRUE(x.Equals(y));
    EXPECT_NE((x + 1).GetA() + (x + 1).GetB(), x.GetA() + x.GetB());
}

TEST(ScrambledValue, NeverWrittenReadsAsDefault) {
    const eint never;
    EXPECT_TRUE(never.GetA().empty());
    EXPECT_TRUE(never.GetB().empty());
    EXPECT_EQ(static_cast<int>(never), 0);
    EXPECT_EQ(never.ToString(), "0");
    // The unwritten value has empty texts and eint(0) has the text of a written zero, so the
    // fields differ although both read 0.
    EXPECT_FALSE(never.Equals(eint(0)));
}

TEST(ScrambledValue, EqualsComparesEveryFieldNotTheNumber) {
    // An operator keeps the left side's construction value, so the fields differ.
    const eint sum = eint(3) + 2;
    EXPECT_EQ(static_cast<int>(sum), 5);
    EXPECT_FALSE(sum.Equals(eint(5)));
    EXPECT_TRUE(sum.Equals(eint(3) + 2));
    EXPECT_TRUE(sum == eint(5));  // plain numbers compare as numbers
}

TEST(ScrambledValue, EncryptedCopyIsPreferredWhenReading) {
    eint x(5);
    x.Encrypt(5);
    EXPECT_EQ(x.GetEncryptedValue(), Cryptographer::Encrypt(5));
    EXPECT_EQ(static_cast<int>(x), 5);
    // The object was built from 5, so a 7 can only come from the encrypted copy.
    x.Encrypt(7);
    EXPECT_EQ(static_cast<int>(x), 7);
    EXPECT_EQ(x.ToString(), "7");
}

TEST(ScrambledValue, EncryptedCopyFollowsLaterWrites) {
    eint x(5);
    x.Encrypt(5);
    const eint y = x + 1;
    EXPECT_EQ(static_cast<int>(y), 6);
    EXPECT_EQ(y.GetEncryptedValue(), Cryptographer::Encrypt(6));
}

TEST(ScrambledValue, OperatorsLeaveTheLeftSideAlone) {
    const eint x(10);
    const eint y = x * 3;
    EXPECT_EQ(static_cast<int>(x), 10);
    EXPECT_EQ(static_cast<int>(y), 30);
    EXPECT_TRUE(x.Equals(eint(10)));
}
