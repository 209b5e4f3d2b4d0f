/*
 * Covers aint, an observable number whose held value is an eint. SetValue compares old and new
 * with the field-by-field equality of eint, so a change may be reported although the number stays
 * the same. Listeners receive eint values, which convert to int where the tests collect them.
 */
#include "game/values/aint.h"

#include <gtest/gtest.h>

#include <vector>

using Quillet::SmartVariables::aint;
using Quillet::SmartVariables::eint;

TEST(aint, HoldsAWrittenZeroOrTheGivenNumber) {
    const aint none;
    EXPECT_EQ(static_cast<int>(none.Value()), 0);
    EXPECT_TRUE(none.Value().Equals(eint(0)));  // built from 0, not left unwritten
    EXPECT_EQ(none.ToString(), "0");
    const aint health(100);
    EXPECT_EQ(static_cast<int>(health.Value()), 100);
    EXPECT_EQ(health.ToString(), "100");
}

TEST(aint, AddActionRunsOnceWithTheHeldValue) {
    aint health(100);
    std::vector<int> seen;
    health.AddAction([&](eint v) { seen.push_back(v); }, true);
    EXPECT_EQ(seen, (std::vector<int>{100}));
    health.SetValue(health.Value() - 1);
    EXPECT_EQ(seen, (std::vector<int>{100, 99}));
}

TEST(aint, ChangesAreTellingByEveryFieldOfTheValue) {
    aint health(100);
    int changes = 0;
    health.OnChange.AddCallable([&](eint, eint) { ++changes; });
    health.SetValue(eint(100));
    EXPECT_EQ(changes, 0);
    // Same number, but built from 3: another value to the wrapper.
    health.SetValue(eint(3) + 97);
    EXPECT_EQ(changes, 1);
    // Built the same way as the held value, so every field matches and nothing is reported.
    health.SetValue(eint(3) + 97);
    EXPECT_EQ(changes, 1);
    health.SetValue(eint(100));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(static_cast<int>(health.Value()), 100);
}

TEST(aint, OnChangeSeesOldAndNewNumbers) {
    aint health(100);
    std::vector<int> seen;
    health.OnChange.AddCallable([&](eint o, eint n) {
        seen.push_back(o);
        seen.push_back(n);
        // Records the held value during the callback: still 100, since OnChange runs before the
        // new value is stored.
        seen.push_back(health.Value());
    });
    health.SetValue(health.Value() - 10);
    EXPECT_EQ(seen, (std::vector<int>{100, 90, 100}));
}
