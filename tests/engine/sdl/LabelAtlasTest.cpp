/*
 * Labels are placed in a scene, packed into one texture page by the atlas, and checked through the
 * resulting quads and page. Show adds a label, Build reads the UI world again, and only then do
 * Quads and Page reflect the change. The page's version tells whether its picture changed between
 * builds, which is how the tests see that an unchanged interface causes no new upload.
 */
#include "engine/sdl/LabelAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiWorld.h"

namespace {

class LabelAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running. The members, the atlas included, are
        // constructed before this check, so the atlas gets an empty path when no font is found.
        if (engine::TextPainter::FindFont({}).empty()) {
            GTEST_SKIP() << "no DejaVu font on this machine";
        }
    }

    engine::Label* Show(const std::string& text, float size = 36.0f) {
        auto* label = scene.CreateGameObject("UI")->AddComponent<engine::Label>();
        label->SetText(text);
        label->SetFontSize(size);
        return label;
    }
    void Build() { atlas.Build(rt.Service<engine::UiWorld>(), screen); }
    // Each quad shows a rectangle of the page of its own size, and no two overlap.
    void ExpectQuadsOwnTheirTexels() const {
        const auto& quads = atlas.Quads();
        // One side converts both u and v to texels, which holds because the page is square. If the
        // side were 512, a quad 64 pixels wide would have to span 0.125 in u.
        const float side = static_cast<float>(atlas.Page().size.x);
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const auto& q = quads[i];
            EXPECT_NEAR((q.uvMax.x - q.uvMin.x) * side, q.max.x - q.min.x, 1e-3f);
            EXPECT_NEAR((q.uvMax.y - q.uvMin.y) * side, q.max.y - q.min.y, 1e-3f);
            EXPECT_GE(q.uvMin.x, 0.0f);
            EXPECT_LE(q.uvMax.y, 1.0f);
            for (std::size_t j = 0; j < i; ++j) {
                const auto& o = quads[j];
                // Two rectangles are apart once they are separated along one axis. Touching edges
                // count as apart, since neither then covers a texel of the other.
                const bool apart = q.uvMax.x <= o.uvMin.x || o.uvMax.x <= q.uvMin.x ||
                                   q.uvMax.y <= o.uvMin.y || o.uvMax.y <= q.uvMin.y;
                EXPECT_TRUE(apart) << "quads " << j << " and " << i << " share texels";
            }
        }
    }

    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    engine::LabelAtlas atlas{engine::TextPainter::FindFont({})};
    const glm::ivec2 screen{720, 1280};
};

TEST_F(LabelAtlasTest, ASteadyInterfaceGoesToTheCardOnce) {
    engine::Label* score = Show("12");
    engine::Label* title = Show("Valdrum", 80.0f);
    title->SetAnchor({0.0f, 0.0f});
    title->SetPivot({0.0f, 0.0f});
    Show("");
    Build();
    ASSERT_EQ(atlas.Quads().size(), 2u) << "an empty label shows nothing";
    // Taken after the first build, so the two unchanged builds below can be compared with it.
    const std::uint64_t version = atlas.Page().version;
    EXPECT_EQ(atlas.Quads()[1].min, glm::vec2(0.0f, 0.0f)) << "pivot on anchor";
    // The score label keeps its default placement, so its middle should fall at half of 720 x
    // 1280, give or take a pixel.
    const glm::vec2 centre = (atlas.Quads()[0].min + atlas.Quads()[0].max) * 0.5f;
    EXPECT_NEAR(centre.x, 360.0f, 1.0f);
    EXPECT_NEAR(centre.y, 640.0f, 1.0f);
    Build();
    Build();
    EXPECT_EQ(atlas.Page().version, version);

    score->SetText("13");
    Build();
    EXPECT_NE(atlas.Page().version, version);
    ExpectQuadsOwnTheirTexels();
}

TEST_F(LabelAtlasTest, AFullPageMakesRoomFromTheTextsShownThenGrows) {
    engine::Label* counter = Show("0", 60.0f);
    // Texts that come and go fill the page; it keeps its size, making room from the ones gone.
    for (int i = 0; i < 200; ++i) {
        // Only one text is shown at a time, so the space of the 199 others can be taken back.
        counter->SetText("count " + std::to_string(i));
        Build();
        ASSERT_EQ(atlas.Quads().size(), 1u) << i;
    }
    EXPECT_EQ(atlas.Page().size.x, engine::LabelAtlas::FIRST_SIDE);
    // More shown at once than the page holds: it grows.
    std::vector<engine::Label*> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back(Show("label number " + std::to_string(i), 60.0f));
    }
    Build();
    // The 40 new labels and the counter, which is still shown.
    EXPECT_EQ(atlas.Quads().size(), 41u);
    EXPECT_GT(atlas.Page().size.x, engine::LabelAtlas::FIRST_SIDE);
    EXPECT_EQ(atlas.Page().size.x, atlas.Page().size.y);
    ExpectQuadsOwnTheirTexels();
}

}  // namespace
