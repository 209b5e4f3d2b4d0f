/*
 * Checks that a state hash depends on the exact values added, tells which named part changed, and
 * survives a round trip through hexadecimal text. Battle builds a two-part sample state whose
 * inputs the tests vary.
 */
#include "engine/core/StateHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::StateHash Battle(int garrison, float clock) {
    engine::StateHash hash;
    hash.BeginPart("clock");
    hash.Add(clock);
    hash.BeginPart("point Mill");
    hash.Add(garrison);
    hash.Add(std::string("ROAD"));
    return hash;
}

TEST(StateHashTest, TheSameStateHashesTheSameAndAChangeShowsInItsPartOnly) {
    EXPECT_EQ(Battle(4, 1.5f).Value(), Battle(4, 1.5f).Value());
    const engine::StateHash a = Battle(4, 1.5f);
    const engine::StateHash b = Battle(5, 1.5f);
    ASSERT_EQ(a.Parts().size(), 2u);
    EXPECT_EQ(a.Parts()[0].name, "clock");
    // The garrison goes in after the second part begins, so changing it from 4 to 5 must leave the
    // clock part alone.
    EXPECT_EQ(a.Parts()[0].hash, b.Parts()[0].hash);
    EXPECT_NE(a.Parts()[1].hash, b.Parts()[1].hash);
    EXPECT_NE(a.Value(), b.Value());
    // Values go in by their bits, and texts with their length.
    EXPECT_NE(Battle(4, 0.0f).Value(), Battle(4, -0.0f).Value());
    // Both hashes receive the letters "abc" in all. Only the lengths, 2 and 1 against 1 and 2,
    // keep them apart.
    engine::StateHash ab;
    ab.Add(std::string("ab"));
    ab.Add(std::string("c"));
    engine::StateHash bc;
    bc.Add(std::string("a"));
    bc.Add(std::string("bc"));
    EXPECT_NE(ab.Value(), bc.Value());
}

TEST(StateHashTest, HexadecimalTextReadsBack) {
    for (const std::uint64_t value : {0ull, 1ull, 0xcbf29ce484222325ull, ~0ull}) {
        EXPECT_EQ(engine::StateHash::FromHex(engine::StateHash::Hex(value)), value);
    }
    EXPECT_EQ(engine::StateHash::Hex(0xab), "00000000000000ab");
    // Refused are empty text, too few digits, capitals, a letter beyond f, and 17 digits instead
    // of 16.
    for (const char* bad :
         {"", "ab", "00000000000000AB", "00000000000000ag", "000000000000000ab"}) {
        EXPECT_FALSE(engine::StateHash::FromHex(bad)) << bad;
    }
}

}  // namespace
