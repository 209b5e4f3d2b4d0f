// Text measured from the shipped font's own metrics, the same in every backend.
#include <gtest/gtest.h>

#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class TextMeasureTest : public ui_test::UiFixture {
  protected:
    glm::vec2 Measure(
        std::string_view text, float size = 30, float maxWidth = 0,
        engine::TextLayout::Alignment alignment = engine::TextLayout::Alignment::Left) {
        engine::TextLayout::Settings settings;
        settings.fontSize = size;
        settings.maxWidth = maxWidth;
        settings.alignment = alignment;
        layout.Build(text, settings, ui().Glyphs());
        return layout.Size();
    }
    engine::TextLayout layout;
};

TEST_F(TextMeasureTest, AWidthIsTheSumOfTheFontsAdvancesAtTheLabelsSize) {
    engine::FontFace face(
        engine::GlyphAtlas::FindFont(VALDRUM_RESOURCES_DIR, engine::FontStyle::Regular));
    int expected = 0;
    for (char c : std::string("12 / 30")) {
        expected += face.Advance(30, static_cast<char32_t>(c));
    }
    // DejaVu carries no kerning for digits and slashes.
    EXPECT_EQ(Measure("12 / 30").x, static_cast<float>(expected));
    EXPECT_EQ(Measure("12 / 30").y, static_cast<float>(face.Line(30).lineHeight));
    EXPECT_EQ(Measure("[b]12 / 30[/b]").x > Measure("12 / 30").x, true) << "bold is wider";
    EXPECT_EQ(Measure("[FF0000]12[-] / 30").x, Measure("12 / 30").x) << "colour takes no room";
    EXPECT_NEAR(Measure("12 / 30", 60).x, 2 * Measure("12 / 30", 30).x, 4.0f);
}

TEST_F(TextMeasureTest, CyrillicIsMeasuredFromItsOwnGlyphs) {
    const float word = Measure("Победа").x;
    EXPECT_GT(word, 60.0f);
    ASSERT_EQ(layout.Glyphs().size(), 6u);
    EXPECT_EQ(layout.Glyphs()[0].character, U'П');
    // A broken byte is one replacement character, not a crash.
    Measure(
        "a\xFF"
        "b");
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_EQ(layout.Glyphs()[1].character, U'\uFFFD');
}

TEST_F(TextMeasureTest, LinesBreakAtNewlinesAndBetweenWordsAndAlign) {
    const float one = Measure("Next").x;
    const glm::vec2 two = Measure("Next\nbattle");
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(two.y, 2 * Measure("x").y);

    const float words = Measure("Next battle now").x;
    const glm::vec2 wrapped = Measure("Next battle now", 30, words - 1.0f);
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(wrapped.x, words - 1.0f);
    const float lastPen = layout.Glyphs().back().pen.x;
    EXPECT_EQ(lastPen, Measure("no").x) << "'now' starts the second line";

    // A word wider than the width breaks inside it rather than run over.
    Measure("Victory", 30, one * 0.5f);
    EXPECT_GE(layout.LineCount(), 2);

    Measure("ab\nabcd", 30, 0, engine::TextLayout::Alignment::Right);
    const float right = layout.Size().x;
    const float bEnds = layout.Glyphs()[1].pen.x + static_cast<float>(ui().Glyphs().Advance(
                                                       engine::FontStyle::Regular, 30, U'b'));
    EXPECT_EQ(bEnds, right);
    Measure("ab\nabcd", 30, 0, engine::TextLayout::Alignment::Center);
    const float centred = layout.Glyphs()[0].pen.x;
    EXPECT_NEAR(centred, (right - Measure("ab").x) / 2, 1.0f);
}

// A label lays its text out again only when what it shows changes, however often it is laid
// out: a plate whose count stands still costs no text work.
TEST_F(TextMeasureTest, ALabelLaysOutAgainOnlyWhenItsTextOrSizeChanges) {
    auto* label = Add<engine::Label>("Count");
    label->SetText("[b]5 / 20[/b]");
    ui().Layout();
    EXPECT_EQ(label->LayoutCount(), 1);
    for (int i = 0; i < 10; ++i) {
        label->SetText("[b]5 / 20[/b]");
        label->SetColor({1, 0, 0, 1});
        ui().Layout();
        ui().BuildDrawList();
    }
    EXPECT_EQ(label->LayoutCount(), 1);
    label->SetText("[b]6 / 20[/b]");
    ui().Layout();
    EXPECT_EQ(label->LayoutCount(), 2);
    label->SetFontSize(40);
    ui().Layout();
    EXPECT_EQ(label->LayoutCount(), 3);
}

}  // namespace
