/*
 * Checks which widget and which button lie under a point, and how touches turn into clicks. The
 * buttons made by the fixture write their names into one shared list, so a test reads from it who
 * was clicked and how often. Lookups are asked directly at a point, while the press and release
 * test feeds the input and runs a frame for each step. The last tests cover what a click calls, in
 * which order, and which setups are refused.
 */
#include <gtest/gtest.h>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiCamera.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class HitTestTest : public ui_test::UiFixture {
  protected:
    // A button over (x, y)-(x + 100, y + 100) that counts its clicks.
    engine::Button* AddButton(const std::string& name, glm::vec2 at, int depth = 0,
                              engine::GameObject* parent = nullptr) {
        // The sprite has to be there before the button, which cannot be added to an object without
        // a widget.
        auto* widget = Add<engine::Sprite>(name, parent, at);
        widget->SetDepth(depth);
        auto* button = widget->gameObject().AddComponent<engine::Button>();
        // The name is captured by value because the handler outlives this call.
        button->OnClick().AddCallable([this, name](engine::Object*) { clicks.push_back(name); });
        return button;
    }
    void Frame(bool down, glm::vec2 at = {0, 0}) {
        if (down) {
            // Input is set before the frame runs, so that frame already sees it. When the finger
            // is up the position is ignored, and a release counts for the place touched last.
            rt.GetInput().SetTouch(at);
        } else {
            rt.GetInput().Lift();
        }
        rt.Frame(1.0f / 60.0f);
    }

    std::vector<std::string> clicks;
};

TEST_F(HitTestTest, TheTopmostWidgetThatTakesTouchesWins) {
    engine::Button* low = AddButton("Low", {0, 0}, 1);
    engine::Button* high = AddButton("High", {50, 50}, 2);
    // A label over both takes no touches: numbers floating over a button do not cover it.
    auto* text = Add<engine::Label>("Text", nullptr, {0, 0});
    text->SetText("-7");
    // Depth 9 is above both buttons, so a label that took touches would hide them from the lookups
    // below.
    text->SetDepth(9);
    text->SetFontSize(200);

    struct Case {
        glm::vec2 at;
        engine::Button* expected;
    };
    // The buttons overlap from 50 to 100 on both axes. (75, 75) lies in both and goes to depth 2,
    // (10, 10) and (140, 140) lie in one each, and (160, 20) is outside both.
    const Case cases[] = {
        {{10, 10}, low}, {{75, 75}, high}, {{140, 140}, high}, {{160, 20}, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui().ButtonAt(c.at), c.expected) << c.at.x << ", " << c.at.y;
    }
    // Depth, not the order they came up, decides.
    low->GetWidget()->SetDepth(3);
    EXPECT_EQ(ui().ButtonAt({75, 75}), low);
}

TEST_F(HitTestTest, InactiveAndCoveredButtonsAreNotFound) {
    engine::Button* button = AddButton("Button", {0, 0});
    EXPECT_EQ(ui().ButtonAt({50, 50}), button);

    button->gameObject().SetActive(false);
    EXPECT_EQ(ui().ButtonAt({50, 50}), nullptr);
    EXPECT_EQ(ui().HitTest({50, 50}), nullptr);
    button->gameObject().SetActive(true);

    // A panel over it that catches touches hides it from the finger.
    engine::Widget* panel = Add<engine::Widget>("Panel", nullptr, {0, 0}, {720, 1280});
    panel->SetCatchesTouches(true);
    panel->SetDepth(5);
    EXPECT_EQ(ui().HitTest({50, 50}), panel);
    // The lookup stops at the topmost widget that takes touches: the panel has no button, and the
    // one beneath it is not tried.
    EXPECT_EQ(ui().ButtonAt({50, 50}), nullptr);
    panel->SetDepth(-5);
    EXPECT_EQ(ui().ButtonAt({50, 50}), button);
}

TEST_F(HitTestTest, ThePointerIsOverTheInterfaceWhereTheTouchIsOrWasLast) {
    AddButton("Button", {0, 0});
    rt.GetInput().SetTouch({50, 50});
    // No frame has run since the touch was set, so the answer comes from the input as it is now.
    EXPECT_TRUE(engine::UiCamera::IsPointerOverUI(rt));
    rt.GetInput().Lift();
    EXPECT_TRUE(engine::UiCamera::IsPointerOverUI(rt)) << "a lifted finger was last there";
    rt.GetInput().SetTouch({300, 300});
    EXPECT_FALSE(engine::UiCamera::IsPointerOverUI(rt));
}

// A click is a touch that goes down on a button and comes up on the same button.
TEST_F(HitTestTest, ATouchDownAndUpOnAButtonClicksItOnce) {
    scene.CreateGameObject("UiCamera")->AddComponent<engine::UiCamera>();
    engine::Button* a = AddButton("A", {0, 0});
    AddButton("B", {200, 0});

    Frame(true, {50, 50});
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(a->GetWidget()->Tint(), a->PressedTint());
    // A small move that stays on the button keeps the press alive.
    Frame(true, {55, 50});
    Frame(false);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(a->GetWidget()->Tint(), engine::Color{});

    clicks.clear();
    Frame(true, {50, 50});  // down on A, up on B: neither
    Frame(true, {250, 50});
    EXPECT_FALSE(a->IsPressed()) << "the finger left it";
    Frame(false);
    // Sliding onto a button with the finger already down does not press it.
    Frame(true, {400, 400});  // down on nothing, up on A: neither
    Frame(true, {50, 50});
    Frame(false);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTestTest, ClickHandlersCanBeClearedAndAuthoredActionsRunFirst) {
    struct Counter : engine::Component {
        void Count() { ++count; }
        int count = 0;
    };
    // Ties the name to a method of Counter, so that AddAction can refer to it by text.
    rt.Service<engine::ButtonActions>().Register<Counter>("Count", &Counter::Count);
    engine::Button* button = AddButton("Button", {0, 0});
    auto* counter = scene.CreateGameObject("Menu")->AddComponent<Counter>();
    button->AddAction(&counter->gameObject(), "Count");
    // Starts at -1 to tell the outcomes apart: -1 if the handler never ran, 0 if it ran before the
    // action, 1 if after.
    int seenByHandler = -1;
    button->OnClick().AddCallable([&](engine::Object* sender) {
        EXPECT_EQ(sender, button);
        seenByHandler = counter->count;
    });
    button->Click();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(seenByHandler, 1);

    button->ClearClickHandlers();
    clicks.clear();
    button->Click();
    // Clearing drops the authored action as well as the handlers added in code, so the count stays
    // at 1.
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTestTest, AButtonNeedsAWidgetAndActionsThatExist) {
    engine::GameObject* bare = scene.CreateGameObject("Bare");
    EXPECT_THROW(bare->AddComponent<engine::Button>(), engine::MissingComponentException);

    engine::Button* button = AddButton("Button", {0, 0});
    // An unknown action is accepted here and refused only once the button starts, in the first
    // frame.
    button->AddAction(scene.CreateGameObject("Menu"), "Open");
    try {
        rt.Frame(0.016f);  // Start checks the actions
        FAIL() << "expected the unknown action to be refused";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "The button on 'Button' names the action 'Open' of 'Menu', which has no "
                     "component with it");
    }
}

}  // namespace
