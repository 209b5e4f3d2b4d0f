/*
 * Places widgets on a 720 x 1280 screen and checks the rectangles, scales and drawing order that
 * come out of a layout. Tests change anchors, pivots, transforms, parents or the screen size, call
 * Layout, and only then read the results. Rect is in interface units and ScreenRect in pixels; the
 * two agree while the screen is 1280 high.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::Rect;

class WidgetLayoutTest : public ui_test::UiFixture {};

TEST_F(WidgetLayoutTest, AnchorPivotSizeAndPositionPlaceARootWidgetOnTheScreen) {
    struct Case {
        glm::vec2 anchor, pivot, position;
        engine::UiRect expected;
    };
    // The top-left corner is the screen size times the anchor, plus the position, minus the
    // widget's size times the pivot. In the third case x is 720 * 0.5 - 100 * 0.5 = 310 and y is
    // 1280 * 0.5 - 50 * 0.5 = 615.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {10, 20}, Rect(10, 20, 110, 70)},
        {{1, 1}, {1, 1}, {0, 0}, Rect(620, 1230, 720, 1280)},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Rect(310, 615, 410, 665)},
        {{0.5f, 0}, {0.5f, 0}, {0, 30}, Rect(310, 30, 410, 80)},
    };
    // The same widget goes through all the cases, so each layout must replace the rectangle of the
    // one before.
    engine::Widget* w = Add<engine::Widget>("W", nullptr, {0, 0}, {100, 50});
    for (const Case& c : cases) {
        w->SetAnchor(c.anchor);
        w->SetPivot(c.pivot);
        w->transform().SetLocalPosition({c.position, 0});
        ui().Layout();
        EXPECT_EQ(w->Rect(), c.expected);
        EXPECT_EQ(w->ScreenRect(), c.expected) << "one pixel to a unit at 1280 high";
    }
}

TEST_F(WidgetLayoutTest, ChildrenArePlacedInTheirParentAndScaledWithIt) {
    engine::Widget* parent = Add<engine::Widget>("Parent", nullptr, {100, 100}, {200, 100});
    engine::Widget* child = Add<engine::Widget>("Child", &parent->gameObject(), {0, 0}, {20, 20});
    child->SetAnchor({0.5f, 0.5f});
    child->SetPivot({0.5f, 0.5f});
    ui().Layout();
    // The parent's centre is (200, 150), and the child reaches 10 to each side of it.
    EXPECT_EQ(child->Rect(), Rect(190, 140, 210, 160));
    EXPECT_EQ(child->ParentWidget(), parent);

    // A parent twice the size: its rectangle grows from its pivot (top-left), the child's
    // offset and size double with it.
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({5, 0, 0});
    ui().Layout();
    EXPECT_EQ(parent->Rect(), Rect(100, 100, 500, 300));
    // The parent's centre is now (300, 200). The offset of 5 counts as 10 and the size of 20 as
    // 40, so x runs from 310 - 20 to 310 + 20.
    EXPECT_EQ(child->Rect(), Rect(290, 180, 330, 220));
    EXPECT_EQ(child->Scale(), glm::vec2(2, 2));
}

TEST_F(WidgetLayoutTest, PlainObjectsBetweenWidgetsArePassedOver) {
    engine::Widget* parent = Add<engine::Widget>("Parent", nullptr, {100, 100}, {200, 100});
    engine::GameObject* plain = scene.CreateGameObject("Pool", &parent->gameObject());
    // Position and scale are far from neutral, so the child would land well away from (110, 110)
    // if either were counted.
    plain->GetTransform().SetLocalPosition({999, 999, 0});
    plain->GetTransform().SetLocalScale({5, 5, 5});
    engine::Widget* child = Add<engine::Widget>("Plate", plain, {10, 10}, {20, 20});
    ui().Layout();
    EXPECT_EQ(child->ParentWidget(), parent);
    EXPECT_EQ(child->Rect(), Rect(110, 110, 130, 130));

    // Moved under another widget, it is placed there from the next layout on.
    engine::Widget* other = Add<engine::Widget>("Other", nullptr, {400, 400}, {100, 100});
    // The child keeps its local offset of (10, 10), now measured from the new parent's corner at
    // (400, 400).
    child->gameObject().SetParent(&other->gameObject(), false);
    ui().Layout();
    EXPECT_EQ(child->ParentWidget(), other);
    EXPECT_EQ(child->Rect(), Rect(410, 410, 430, 430));
}

TEST_F(WidgetLayoutTest, AStretchingWidgetCoversItsParent) {
    engine::Widget* parent = Add<engine::Widget>("Parent", nullptr, {100, 100}, {200, 100});
    engine::Widget* fill = Add<engine::Widget>("Fill", &parent->gameObject(), {0, 5});
    fill->SetStretch(true);
    engine::Widget* screen = Add<engine::Widget>("Dim");
    screen->SetStretch(true);
    ui().Layout();
    // The default size of 100 x 100 gives way to the parent's 200 x 100, but the position still
    // counts and shifts the rectangle down by 5. Without a parent widget, the screen is what gets
    // covered.
    EXPECT_EQ(fill->Rect(), Rect(100, 105, 300, 205));
    EXPECT_EQ(screen->Rect(), Rect(0, 0, 720, 1280));
}

// The interface is authored for 1280 pixels high and scales with the screen's height: what is
// centred stays centred, and the headless run knows each rectangle in pixels.
TEST_F(WidgetLayoutTest, OtherScreensScaleTheInterfaceByTheirHeight) {
    engine::Widget* centre = Add<engine::Widget>("Centre", nullptr, {0, 0}, {100, 100});
    centre->SetAnchor({0.5f, 0.5f});
    centre->SetPivot({0.5f, 0.5f});
    engine::Widget* corner = Add<engine::Widget>("Corner", nullptr, {0, 0}, {100, 100});
    corner->SetAnchor({1, 0});
    corner->SetPivot({1, 0});

    rt.GetInput().SetScreenSize({360, 640});
    ui().Layout();
    EXPECT_FLOAT_EQ(ui().ScreenScale(), 0.5f);
    // At half scale the 100-unit square is 50 pixels wide. Its centre lies at (180, 320), so it
    // starts at (155, 295).
    EXPECT_EQ(centre->ScreenRect(), Rect(155, 295, 205, 345));
    EXPECT_EQ(corner->ScreenRect(), Rect(310, 0, 360, 50));

    rt.GetInput().SetScreenSize({1280, 720});
    ui().Layout();
    EXPECT_FLOAT_EQ(ui().ScreenScale(), 0.5625f);
    // The scale is 720 / 1280 = 0.5625, which makes the interface about 2275.6 units wide. That
    // width is not a whole number, so the right edge is compared with a tolerance.
    EXPECT_NEAR(corner->ScreenRect().max.x, 1280.0f, 1e-3f);
    EXPECT_NEAR(corner->ScreenRect().Size().x, 56.25f, 1e-3f);
}

TEST_F(WidgetLayoutTest, DepthAddsToTheParentsAndOrdersDrawing) {
    engine::Widget* panel = Add<engine::Widget>("Panel");
    panel->SetDepth(10);
    engine::Widget* inPanel = Add<engine::Widget>("InPanel", &panel->gameObject());
    inPanel->SetDepth(1);
    engine::Widget* loose = Add<engine::Widget>("Loose");
    loose->SetDepth(5);
    engine::Widget* later = Add<engine::Widget>("Later");
    later->SetDepth(5);
    ui().Layout();
    EXPECT_EQ(inPanel->DrawDepth(), 11);
    // Lower depths are drawn first. Loose and Later share depth 5 and keep the order they were
    // made in; InPanel comes last with 10 + 1 = 11.
    const std::vector<engine::Widget*> expected{loose, later, panel, inPanel};
    EXPECT_EQ(ui().DrawOrder(), expected);
}

TEST_F(WidgetLayoutTest, ALabelTakesTheSizeOfItsTextOrKeepsItsWidthAndWraps) {
    auto* label = Add<engine::Label>("Label", nullptr, {0, 0}, {1, 1});
    label->SetFontSize(30);
    label->SetText("Valdrum");
    ui().Layout();
    // Kept as a copy, because the label gets another text below and the wrapped size is measured
    // against this single word.
    const glm::vec2 text = label->TextSize();
    EXPECT_GT(text.x, 60.0f);
    EXPECT_EQ(label->Rect().Size(), text);

    label->SetOverflow(engine::Label::Overflow::Wrap);
    // One and a half words of width hold one Valdrum but not two, which forces the break. The
    // height of 1 is not kept: the label grows to its two lines.
    label->SetSize({text.x * 1.5f, 1});
    label->SetText("Valdrum Valdrum");
    ui().Layout();
    EXPECT_EQ(label->GetLayout().LineCount(), 2);
    EXPECT_EQ(label->Rect().Size().x, text.x * 1.5f);
    EXPECT_EQ(label->Rect().Size().y, 2 * text.y);
}

}  // namespace
