/*
 * Checks that numbers go into the {n} places of a pattern, and that refilling one TextPattern
 * keeps its buffer.
 */
#include "engine/ui/TextPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextPatternTest, FillsTheNumberedPlacesAndLeavesEverythingElse) {
    // Shared by all cases, so a short text that follows a longer one must not keep the old tail.
    engine::TextPattern pattern;
    const struct {
        const char* pattern;
        std::initializer_list<int> values;
        const char* text;
    } cases[] = {
        {"[b]{0}", {5}, "[b]5"},
        {"[b]{0} / {1}[/b]", {12, 30}, "[b]12 / 30[/b]"},
        {"[b]-{0}[/b]", {2147483647}, "[b]-2147483647[/b]"},
        {"{1}{0}{1}", {1, -2}, "-21-2"},
        {"{2} {x} {} {0", {7}, "{2} {x} {} {0"},
        {"no places", {1}, "no places"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pattern.Fill(c.pattern, c.values), c.text) << c.pattern;
    }
}

TEST(TextPatternTest, ANewNumberReusesTheBufferOnceItHasGrown) {
    engine::TextPattern pattern;
    // The longer text goes first: 100 / 100 grows the buffer, and 7 / 9 then fits in it.
    const char* first = pattern.Fill("[b]{0} / {1}[/b]", {100, 100}).data();
    EXPECT_EQ(pattern.Fill("[b]{0} / {1}[/b]", {7, 9}).data(), first);
}

}  // namespace
