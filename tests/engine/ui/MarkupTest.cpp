/*
 * Checks how tags in a text are cut into spans of one weight and colour, and how they are
 * stripped. Each span is turned into a short string, so a whole parse can be compared with one
 * line of a table.
 */
#include "engine/ui/Markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A span as text: its characters, "b" when bold, and its colour tag when it has one.
std::string Describe(std::string_view text) {
    std::vector<engine::Markup::Span> spans;
    engine::Markup::Parse(text, spans);
    std::string out;
    char hex[8];
    for (const auto& s : spans) {
        if (!out.empty()) {
            out += "|";
        }
        // A span holds byte offsets into the text, with the end not included, so the text must
        // outlive the spans.
        out += std::string(text.substr(s.begin, s.end - s.begin));
        if (s.bold) {
            out += ":b";
        }
        if (s.colored) {
            // Six digits and the closing zero take seven of the eight bytes.
            std::snprintf(hex, sizeof hex, "%02X%02X%02X", s.rgb[0], s.rgb[1], s.rgb[2]);
            out += std::string(":") + hex;
        }
    }
    return out;
}

TEST(Markup, TagsCutTheTextIntoSpansOfOneLook) {
    struct Case {
        const char* text;
        const char* spans;
    };
    // Colours nest: [-] goes back to the one before, so r2 is red again after the green g, and w
    // has none.
    const Case cases[] = {
        {"plain", "plain"},
        {"[b]5 / 20[/b]", "5 / 20:b"},
        {"[b]7", "7:b"},  // bold to the end
        {"a[b]b[/b]c", "a|b:b|c"},
        {"Music: [5DE362]ON[-]", "Music: |ON:5DE362"},
        {"[ff0000]r[00ff00]g[-]r2[-]w", "r:FF0000|g:00FF00|r2:FF0000|w"},
        {"[b][AEAEAE]OFF[-][/b]", "OFF:b:AEAEAE"},
        {"[-]x", "x"},                                         // nothing to go back from
        {"[x] [12345] [GGGGGG] [", "[x] [12345] [GGGGGG] ["},  // not tags: shown as written
        {"", ""},
        {"[b][/b]", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.text), c.spans) << c.text;
    }
}

TEST(Markup, StrippedTextKeepsWhatIsShown) {
    EXPECT_EQ(engine::Markup::Strip("[b]12 / 30[/b]"), "12 / 30");
    EXPECT_EQ(engine::Markup::Strip("Музыка: [5DE362]ВКЛ[-]"), "Музыка: ВКЛ");
}

TEST(Markup, ALabelsOwnStyleHoldsOutsideTags) {
    std::vector<engine::Markup::Span> spans;
    // The last argument is the label's own weight, here bold, and [/b] cannot take the text below
    // it.
    engine::Markup::Parse("a[/b]b", spans, true);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_TRUE(spans[1].bold) << "[/b] goes back to the label's own style";
}

}  // namespace
