/*
 * Puts widgets into a scene, asks the interface for its draw list and checks the quads that come
 * out: where they lie in screen pixels, which part of an atlas page they show and in what colour.
 * The list shows the widgets as they were when BuildDrawList was called, so a test builds again to
 * see a change. The order of the quads matters as much as their number, since later ones are drawn
 * over earlier ones.
 */
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::Rect;

class DrawListTest : public ui_test::UiFixture {
  protected:
    engine::Sprite* AddSprite(const std::string& sprite, glm::vec2 at, glm::vec2 size) {
        auto* s = Add<engine::Sprite>(sprite, nullptr, at, size);
        s->SetSpriteName(sprite);
        return s;
    }
    // The name must be one the overlay atlas has, because the result is dereferenced at once.
    const engine::SpriteAtlas::Sprite& Frame(const std::string& name) {
        return *ui().FindSprite(engine::SpriteAtlas::OVERLAY, name);
    }
    static engine::UiRect Of(const engine::UiQuad& q) { return {q.min, q.max}; }
};

TEST_F(DrawListTest, ASimpleSpriteIsOneQuadOfItsAtlasRectangle) {
    AddSprite("badge", {10, 20}, {0, 0});  // its own size
    const engine::UiDrawList& list = ui().BuildDrawList();
    ASSERT_EQ(list.Quads().size(), 1u);
    const engine::UiQuad& q = list.Quads()[0];
    // The rectangle is x, y, width and height in atlas pixels, so z and w are sizes, not the far
    // corner.
    const glm::vec4 r = Frame("badge").rect;
    EXPECT_EQ(Of(q), Rect(10, 20, 10 + r.z, 20 + r.w));
    const engine::TexturePage* page = list.Page(q.page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(q.uvMin, glm::vec2(r.x, r.y) / glm::vec2(page->Width(), page->Height()));
    EXPECT_EQ(q.uvMax, glm::vec2(r.x + r.z, r.y + r.w) / glm::vec2(page->Width(), page->Height()));
    EXPECT_EQ(std::vector<int>(q.color, q.color + 4), (std::vector<int>{255, 255, 255, 255}));
    // The picture's pixels are what a backend uploads: the badge's centre is dark and opaque.
    const auto at = static_cast<std::size_t>((r.y + r.w / 2) * page->Width() + r.x + r.z / 2) * 4;
    // Pixels are four bytes each, row after row: (row * width + column) * 4 finds the pixel and +
    // 3 its alpha.
    EXPECT_EQ(page->Pixels()[at + 3], 204);

    // On a screen half as high, the same quad in half the pixels.
    rt.GetInput().SetScreenSize({360, 640});
    EXPECT_EQ(Of(ui().BuildDrawList().Quads()[0]), Rect(5, 10, 5 + r.z / 2, 10 + r.w / 2));
}

TEST_F(DrawListTest, ASlicedSpriteKeepsItsBordersAndAFillNarrowsIt) {
    engine::Sprite* bar = AddSprite("bar_back", {100, 100}, {200, 40});
    bar->SetType(engine::Sprite::Type::Sliced);
    bar->SetColor({1, 0, 0, 0.5f});
    const auto& quads = ui().BuildDrawList().Quads();
    // Three rows of three, from the top left: 0 and 8 are opposite corners and 4 is the middle.
    // With borders of 8 pixels, the 200x40 bar at (100, 100) leaves 108 to 292 by 108 to 132 for
    // the middle.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(Of(quads[0]), Rect(100, 100, 108, 108)) << "a corner as drawn";
    EXPECT_EQ(Of(quads[4]), Rect(108, 108, 292, 132)) << "the middle stretched";
    EXPECT_EQ(Of(quads[8]), Rect(292, 132, 300, 140));
    EXPECT_EQ(std::vector<int>(quads[4].color, quads[4].color + 4),
              (std::vector<int>{255, 0, 0, 128}));

    bar->SetFillAmount(0.5f);
    // Half of 200 is 100, so the right edge moves from 300 to 200. The bar still has its last
    // corner, as the narrowing is taken out of the stretched part.
    EXPECT_EQ(ui().BuildDrawList().Quads()[8].max.x, 200.0f) << "narrowed, its end still round";
    bar->SetType(engine::Sprite::Type::Simple);
    const engine::UiQuad cut = ui().BuildDrawList().Quads()[0];
    EXPECT_EQ(Of(cut), Rect(100, 100, 200, 140));
    const glm::vec4 r = Frame("bar_back").rect;
    // A simple sprite is cut, not squeezed: the texture range ends halfway across the sprite too.
    // Multiplying by the page width of 512 turns it back into atlas pixels.
    EXPECT_FLOAT_EQ(cut.uvMax.x * 512.0f, r.x + r.z / 2);
    bar->SetFillAmount(0.0f);
    // An empty fill gives no quads at all, not quads without width.
    EXPECT_TRUE(ui().BuildDrawList().Quads().empty());
}

TEST_F(DrawListTest, ASliderFillsItsForegroundToItsValueInItsColour) {
    auto* slider = Add<engine::Slider>("Fill", nullptr, {0, 0}, {104, 24});
    slider->SetBackground("bar_back");
    slider->SetForeground("bar_fill");
    slider->SetForegroundColor({0.2f, 0.45f, 0.95f, 1});
    slider->SetValue(0.25f);
    const auto& quads = ui().BuildDrawList().Quads();
    // Nine quads of the background come first, then nine of the foreground. That makes 9 the
    // foreground's first corner, 13 its middle and 17 its last corner, which ends at 104 * 0.25 =
    // 26.
    ASSERT_EQ(quads.size(), 18u);
    EXPECT_EQ(quads[9].min, glm::vec2(0, 0));
    EXPECT_EQ(quads[17].max, glm::vec2(26, 24));
    EXPECT_EQ(quads[13].color[2], 242);
    // A value above the range is held at 1, so the foreground cannot grow past its background.
    slider->SetValue(7.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
}

TEST_F(DrawListTest, ALabelDrawsItsRingsFirstThenItsGlyphsInsideItsBox) {
    auto* label = Add<engine::Label>("Count", nullptr, {50, 60});
    label->SetText("[b]5 /[FF0000]20[-][/b]");
    label->SetFontSize(30);
    label->SetColor({1, 1, 0, 1});
    const auto& quads = ui().BuildDrawList().Quads();
    // Four glyphs with ink (the space has none), a ring and a fill each.
    ASSERT_EQ(quads.size(), 8u);
    const engine::UiRect box = label->ScreenRect();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        // All rings come before all fills, so no ring covers a neighbouring glyph. Quads 4 to 7
        // are the fills of 5, /, 2 and 0, which is why 4 has the label's colour and 6 the tag's.
        const bool ring = i < 4;
        EXPECT_EQ(quads[i].color[0], ring ? 0 : 255) << i;
        EXPECT_GE(quads[i].min.x, box.min.x - 3) << i;
        EXPECT_LE(quads[i].max.x, box.max.x + 3) << i;
        EXPECT_GE(quads[i].min.y, box.min.y - 3) << i;
        EXPECT_LE(quads[i].max.y, box.max.y + 3) << i;
    }
    EXPECT_EQ(quads[4].color[1], 255) << "the label's yellow";
    EXPECT_EQ(quads[6].color[1], 0) << "the tag's red";
    // Drawn again unchanged, the glyph pages are not touched: nothing to upload.
    std::vector<std::uint32_t> versions;
    for (const auto* page : ui().BuildDrawList().Pages()) {
        versions.push_back(page->Version());
    }
    ui().BuildDrawList();
    for (std::size_t i = 0; i < versions.size(); ++i) {
        EXPECT_EQ(ui().BuildDrawList().Pages()[i]->Version(), versions[i]);
    }
}

TEST_F(DrawListTest, WidgetsAreDrawnByDepthAndOnlyWhileActive) {
    engine::Sprite* top = AddSprite("white", {0, 0}, {10, 10});
    top->SetDepth(2);
    engine::Sprite* bottom = AddSprite("badge", {0, 0}, {10, 10});
    bottom->SetDepth(1);
    auto list = ui().BuildDrawList().Quads();
    ASSERT_EQ(list.size(), 2u);
    // A quad does not name its sprite, so its texture corner tells which one it is. The badge was
    // added second but has the lower depth, and so comes first.
    EXPECT_EQ(list[0].uvMin, glm::vec2(Frame("badge").rect.x, Frame("badge").rect.y) / 512.0f);
    top->gameObject().SetActive(false);
    EXPECT_EQ(ui().BuildDrawList().Quads().size(), 1u);
}

TEST_F(DrawListTest, ASpriteTheAtlasLacksDrawsNothingAndIsReportedOnce) {
    engine::Sprite* icon = AddSprite("icon_dragon", {0, 0}, {10, 10});
    EXPECT_TRUE(ui().BuildDrawList().Quads().empty());
    AddSprite("icon_dragon", {0, 0}, {10, 10});
    ui().BuildDrawList();
    // Two widgets ask for the missing name and the list is built twice, yet there is one message.
    ASSERT_EQ(rt.GetLog().Captured().size(), 1u);
    EXPECT_EQ(rt.GetLog().Captured()[0],
              "The sprite 'icon_dragon' is not in the atlas Sprites/Overlay");
    icon->SetSpriteName("icon_guard");
    // The renamed sprite is drawn again, while the second widget still has the missing name and
    // adds nothing.
    EXPECT_EQ(ui().BuildDrawList().Quads().size(), 1u);
}

}  // namespace
