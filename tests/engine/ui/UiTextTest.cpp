#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

namespace {

using engine::UiText;

TEST(UiText, PatternsTakeTheirArgumentsByNumber) {
    EXPECT_EQ(UiText::Format("Music: {0}", {"[5DE362]ON[-]"}), "Music: [5DE362]ON[-]");
    EXPECT_EQ(UiText::Format("[{0}]{1}[-]", {"AEAEAE", "OFF"}), "[AEAEAE]OFF[-]");
    EXPECT_EQ(UiText::Format("{1} {0} {1}", {"a", "b"}), "b a b");
    EXPECT_EQ(UiText::Format("{0}_desc", {"road"}), "road_desc");
    // What has no argument, or is no placeholder, stays as it is.
    EXPECT_EQ(UiText::Format("{0} {1}", {"a"}), "a {1}");
    EXPECT_EQ(UiText::Format("{} {x} {0", {"a"}), "{} {x} {0");
    EXPECT_EQ(UiText::Format("no place", {"a"}), "no place");
}

TEST(UiText, LatinAndCyrillicChangeCaseOtherCharactersStay) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"on", "ON"},
        {"вкл", "ВКЛ"},
        {"выкл", "ВЫКЛ"},
        {"налётчики", "НАЛЁТЧИКИ"},
        {"їжак ґанок", "ЇЖАК ҐАНОК"},
        {"ў і є", "Ў І Є"},
        {"é à ü", "É À Ü"},
        {"5:00 — 100%", "5:00 — 100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UiText::ToUpper(c.lower), c.upper) << c.lower;
        EXPECT_EQ(UiText::ToLower(c.upper), c.lower) << c.upper;
    }
    // Mixed case both ways; the sharp s and the signs of multiplication and division stay.
    EXPECT_EQ(UiText::ToLower("Крепки в Обороне"), "крепки в обороне");
    EXPECT_EQ(UiText::ToUpper("ß × ÷"), "ß × ÷");
    EXPECT_EQ(UiText::ToLower("×÷"), "×÷");
}

}  // namespace
