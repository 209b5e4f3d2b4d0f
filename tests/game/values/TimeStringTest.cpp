#include "game/values/TimeString.h"

#include <gtest/gtest.h>

#include <cmath>

using Quillet::UI::TimeString;

TEST(TimeString, ClockTextOfSeconds) {
    const struct {
        double seconds;
        bool bold;
        const char* text;
    } cases[] = {
        {300.0, false, "5:00"},
        {59.9, false, "0:59"},
        {0.0, false, "0:00"},
        {61.0, true, "[b]1:01[/b]"},
        {9.0, false, "0:09"},
        {10.0, false, "0:10"},
        {599.5, false, "9:59"},
        {600.0, false, "10:00"},
        {3599.99, false, "59:59"},
        // From an hour on: hours, then minutes and seconds of two digits each.
        {3600.0, false, "1:00:00"},
        {3661.0, false, "1:01:01"},
        {7322.0, true, "[b]2:02:02[/b]"},
        {36000.0, false, "10:00:00"},
        {1e12, false, "596523:14:07"},  // stays at the largest whole second
        // Below zero: the clock of the magnitude after a minus sign.
        {-0.5, false, "0:00"},
        {-5.0, false, "-0:05"},
        {-3661.0, false, "-1:01:01"},
        {-1e12, false, "-596523:14:08"},
        {std::nan(""), false, "0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeString::Get(c.seconds, c.bold), c.text) << c.seconds;
    }
}

TEST(TimeString, FloatSecondsReadTheSame) {
    EXPECT_EQ(TimeString::Get(299.9f, false), "4:59");
    EXPECT_EQ(TimeString::Get(61.0f, true), "[b]1:01[/b]");
}
