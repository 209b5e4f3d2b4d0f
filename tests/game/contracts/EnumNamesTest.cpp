/*
 * Holds the names and stored numbers of four game enumerations against tables written out by hand.
 * Each specialisation of Expected gives the table for one enumeration, and the typed tests run the
 * same checks over all four: names to numbers and back, text that must be refused, and numbers
 * without a name. Because the tables are independent of EnumNames, renaming or renumbering a value
 * fails here. Two further tests cover names shared by two enumerations and the wording of the
 * error.
 */
#include "game/contracts/EnumNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/contracts/BattleTypes.h"
#include "game/contracts/BonusTypes.h"
#include "game/contracts/GameStates.h"
#include "game/contracts/OwnerTypes.h"

namespace Project_Valdrum {
namespace {

// Pins the stored type to the same 32 bits as NamedValue::value, so casts between an enumeration
// and the tables lose nothing.
static_assert(std::is_same_v<std::underlying_type_t<OwnerTypes>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<BonusTypes>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<BattleTypes>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<GameStates>, std::int32_t>);

struct NamedValue {
    std::string name;
    std::int32_t value;
};

// Every value with its stored number and the name data files use for it.
template <class E>
std::vector<NamedValue> Expected();
// The general template above has no body, so an enumeration added to GameEnums without a table of
// its own fails to build instead of going unchecked.
template <>
std::vector<NamedValue> Expected<OwnerTypes>() {
    return {{"Human", 0}, {"AI", 1}, {"Neutral", 2}};
}
template <>
std::vector<NamedValue> Expected<BonusTypes>() {
    return {{"NONE", 0}, {"PEASANT", 1}, {"ROAD", 2}, {"ATTACK", 3}, {"DEFENCE", 4}};
}
template <>
std::vector<NamedValue> Expected<BattleTypes>() {
    return {{"SIEGE", 0}, {"ROAD", 1}, {"DEFENCE", 2}};
}
template <>
std::vector<NamedValue> Expected<GameStates>() {
    return {{"Pause", 0}, {"InProgress", 1}};
}

template <class E>
class EnumNamesTest : public ::testing::Test {};
using GameEnums = ::testing::Types<OwnerTypes, BonusTypes, BattleTypes, GameStates>;
TYPED_TEST_SUITE(EnumNamesTest, GameEnums);

// For BonusTypes the row ROAD, 2 is followed both ways: the value 2 must give "ROAD", and "ROAD"
// must give the value 2 from Parse and TryParse alike.
TYPED_TEST(EnumNamesTest, NamesAndNumbersGoBothWays) {
    const auto expected = Expected<TypeParam>();
    // The loop visits only the expected rows, so a value added to EnumNames alone would go
    // unnoticed without this comparison of sizes.
    ASSERT_EQ(EnumNames<TypeParam>::values.size(), expected.size());
    for (const NamedValue& e : expected) {
        const auto value = static_cast<TypeParam>(e.value);
        EXPECT_EQ(ToString(value), e.name);
        EXPECT_EQ(Parse<TypeParam>(e.name), value) << e.name;
        EXPECT_EQ(TryParse<TypeParam>(e.name), value) << e.name;
    }
}

// Near misses must be refused as well as plain nonsense: TryParse answers with an empty result and
// Parse throws.
TYPED_TEST(EnumNamesTest, OtherTextIsNoValue) {
    const std::string first = Expected<TypeParam>().front().name;
    std::string otherCase = first;  // names are case-sensitive
    // Flips the case of each letter, which changes names in capitals and mixed ones alike: "NONE"
    // becomes "none" and "Human" becomes "hUMAN".
    for (char& c : otherCase) {
        c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                        : static_cast<char>(std::toupper(c));
    }
    // "0" is among them because a stored number, though valid as a value, is not accepted as text.
    for (const std::string& text :
         {std::string(), first + " ", " " + first, first + "S", otherCase, std::string("0")}) {
        EXPECT_FALSE(TryParse<TypeParam>(text).has_value()) << '"' << text << '"';
        EXPECT_THROW(Parse<TypeParam>(text), engine::FormatException) << '"' << text << '"';
    }
}

// The listed numbers run from 0 without gaps, so the count is the first one that is not in use.
// For BonusTypes, with five values, the numbers tried are -1, 5 and 15.
TYPED_TEST(EnumNamesTest, NumberOutsideTheListHasNoName) {
    const auto count = static_cast<std::int32_t>(Expected<TypeParam>().size());
    for (std::int32_t raw : {-1, count, count + 10}) {
        EXPECT_THROW(ToString(static_cast<TypeParam>(raw)), engine::ArgumentException) << raw;
    }
}

// A name has a number only within its enumeration, so the type given to Parse decides: "ROAD" is 2
// as a bonus but 1 as a kind of battle.
TEST(EnumNames, SameNameInTwoEnumerationsKeepsEachOnesNumber) {
    EXPECT_EQ(Parse<BonusTypes>("ROAD"), BonusTypes::ROAD);
    EXPECT_EQ(static_cast<int>(Parse<BonusTypes>("ROAD")), 2);
    EXPECT_EQ(static_cast<int>(Parse<BattleTypes>("ROAD")), 1);
    EXPECT_EQ(static_cast<int>(Parse<BonusTypes>("DEFENCE")), 4);
    EXPECT_EQ(static_cast<int>(Parse<BattleTypes>("DEFENCE")), 2);
}

TEST(EnumNames, BadTextSaysWhatWasExpected) {
    try {
        Parse<OwnerTypes>("Neutrall");
        FAIL() << "no error";
    } catch (const engine::FormatException& e) {
        // Compares the whole text, so the message must quote the input, name the enumeration and
        // list its values in their stored order.
        EXPECT_STREQ(e.what(),
                     "\"Neutrall\" is not a value of OwnerTypes (expected one of Human, AI, "
                     "Neutral)");
    }
}

}  // namespace
}  // namespace Project_Valdrum
