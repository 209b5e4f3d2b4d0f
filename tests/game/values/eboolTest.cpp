/*
 * Checks that ebool prints as "True" or "False", whether default-built, constructed or assigned
 * from a plain bool.
 */
#include "game/values/ebool.h"

#include <gtest/gtest.h>

using Quillet::SmartVariables::ebool;

TEST(ebool, PrintsTrueOrFalse) {
    EXPECT_EQ(ebool().ToString(), "False");
    EXPECT_EQ(ebool(true).ToString(), "True");
    EXPECT_EQ(ebool(false).ToString(), "False");
    ebool injured;
    injured = true;
    EXPECT_EQ(injured.ToString(), "True");
    EXPECT_EQ(ebool::TrueString, "True");
    EXPECT_EQ(ebool::FalseString, "False");
}
