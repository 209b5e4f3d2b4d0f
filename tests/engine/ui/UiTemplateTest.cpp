// The interface's components as templates author them: read by field name, copied into a
// scene as a pool copies its templates, and live there.
#include <gtest/gtest.h>

#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/FollowTarget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// What the plate's button does, as a game component would.
class PlateLogic : public engine::Component {
  public:
    void Upgrade() { ++upgrades; }
    // Counted on each object apart, so a test can tell which copy's root a click reached.
    int upgrades = 0;
};

class UiTemplateTest : public ui_test::UiFixture {
  protected:
    // The component type and its button method are registered before any template is loaded,
    // because the template below refers to both by these names.
    UiTemplateTest() {
        rt.Service<engine::ComponentRegistry>().RegisterComponent<PlateLogic>("PlateLogic");
        rt.Service<engine::ButtonActions>().Register<PlateLogic>("Upgrade", &PlateLogic::Upgrade);
        // Replaces the root the base fixture set, so that templates are read from a folder the
        // test can write to.
        rt.Service<engine::Resources>().SetRoot(folder.Path());
        // The shipped sprites are linked rather than copied, which puts them under the new root at
        // no cost. This overload throws if the link cannot be made, and the test then fails before
        // its body runs.
        std::filesystem::create_directory_symlink(
            std::filesystem::path(VALDRUM_RESOURCES_DIR) / "Sprites", folder.Path() / "Sprites");
        std::filesystem::create_directories(folder.Path() / "Prefabs/HUD");
        valdrum_test::TempFolder::Write(folder.Path() / "Prefabs/HUD/Plate.json", R"({
          "name": "HUDControlPoint",
          "components": [{"type": "FollowTarget"}, {"type": "PlateLogic"}],
          "children": [
            {"name": "Back", "components": [{"type": "Sprite", "fields": {
              "sprite": "plate", "type": "Sliced", "size": [118, 62]}}]},
            {"name": "Count", "position": [0, -10, 0], "components": [{"type": "Label", "fields": {
              "text": "[b]0", "fontSize": 26, "depth": 2, "alignment": "Center",
              "effect": "Shadow", "effectColor": [0, 0, 0, 0.5]}}]},
            {"name": "Fill", "position": [0, 17, 0], "components": [{"type": "Slider", "fields": {
              "size": [96, 12], "depth": 1, "background": "bar_back", "foreground": "bar_fill",
              "foregroundColor": [0.2, 0.45, 0.95, 1], "value": 0.5, "padding": 1}}]},
            {"name": "Upgrade", "position": [0, 56, 0], "components": [
              {"type": "Sprite", "fields": {"sprite": "button_upgrade", "size": [110, 52],
                                            "depth": 4}},
              {"type": "Button", "fields": {"pressedTint": [0.7, 0.7, 0.7, 1],
                "onClick": [{"target": {"path": ""}, "method": "Upgrade"}]}}]},
            {"name": "Text", "components": [
              {"type": "Label", "fields": {"stretch": false, "overflow": "Wrap"}},
              {"type": "TweenPosition", "fields": {"from": [0, -40, 0], "to": [0, -120, 0],
                "duration": 1.5, "curve": "EaseOut", "style": "Once"}}]}
          ]})");
    }
    // Built before the constructor's body, which writes into it, and destroyed before the runtime,
    // which belongs to the base class.
    valdrum_test::TempFolder folder;
};

TEST_F(UiTemplateTest, AnAuthoredPlateBecomesLiveWidgetsInEachCopy) {
    // Loaded once and copied twice, so both plates come from the same template. The path is given
    // without its .json ending.
    const auto& plate =
        *rt.Service<engine::Resources>().Load<engine::GameObject>("Prefabs/HUD/Plate");
    engine::GameObject* a = engine::Instantiate(plate, scene);
    engine::GameObject* b = engine::Instantiate(plate, scene);
    // Only the second root is moved. The first stays where the template put it, which makes the
    // distance between the copies exactly 300.
    b->GetTransform().SetLocalPosition({300, 0, 0});

    // The values are read from a copy, not from the template, so they must survive both the
    // reading of the file and the copying.
    auto* count = a->Find("Count")->GetComponent<engine::Label>();
    EXPECT_EQ(count->Text(), "[b]0");
    EXPECT_EQ(count->FontSize(), 26.0f);
    EXPECT_EQ(count->GetEffect(), engine::Label::Effect::Shadow);
    auto* fill = a->Find("Fill")->GetComponent<engine::Slider>();
    EXPECT_EQ(fill->Value(), 0.5f);
    EXPECT_EQ(fill->ForegroundColor(), (engine::Color{0.2f, 0.45f, 0.95f, 1}));
    EXPECT_EQ(a->Find("Text")->GetComponent<engine::TweenPosition>()->GetCurve(),
              engine::Tween::Curve::EaseOut);
    EXPECT_EQ(a->Find("Back")->GetComponent<engine::Sprite>()->GetType(),
              engine::Sprite::Type::Sliced);

    // Laid out under their own roots, the copies' children sit apart.
    ui().Layout();
    const glm::vec2 backA = a->Find("Back")->GetComponent<engine::Sprite>()->Rect().Center();
    const glm::vec2 backB = b->Find("Back")->GetComponent<engine::Sprite>()->Rect().Center();
    // Back has no position of its own in the template, so the whole difference comes from the
    // roots.
    EXPECT_EQ(backB - backA, glm::vec2(300, 0));
    // The counts cover both copies: six widgets and one button each. The loaded template must not
    // add its own to them, or there would be a third button.
    EXPECT_EQ(ui().Widgets().size(), 12u);
    EXPECT_EQ(ui().Buttons().size(), 2u);

    // Each copy's button acts on its own copy's root.
    auto* upgrade = b->Find("Upgrade")->GetComponent<engine::Button>();
    EXPECT_EQ(upgrade->PressedTint(), (engine::Color{0.7f, 0.7f, 0.7f, 1}));
    rt.Frame(0.016f);
    upgrade->Click();
    // The click goes to the second copy alone. Had the target still pointed at the template or at
    // the first copy, these counters would not read 1 and 0.
    EXPECT_EQ(b->GetComponent<PlateLogic>()->upgrades, 1);
    EXPECT_EQ(a->GetComponent<PlateLogic>()->upgrades, 0);
}

// Shrink is not a value the overflow field accepts, so loading has to throw, and the message must
// tell an author where the mistake is and what could stand there.
TEST_F(UiTemplateTest, AWidgetFieldOfTheWrongKindNamesItsPlace) {
    valdrum_test::TempFolder::Write(folder.Path() / "Prefabs/HUD/Bad.json", R"({
      "name": "Bad", "components": [{"type": "Label", "fields": {"overflow": "Shrink"}}]})");
    try {
        rt.Service<engine::Resources>().Load<engine::GameObject>("Prefabs/HUD/Bad");
        // FAIL records the failure and returns from the test, so the catch below does not mistake
        // it for the expected refusal.
        FAIL() << "expected the template to be refused";
    } catch (const std::exception& e) {
        // The place is a path into the JSON with components counted from 0, here the first
        // component's overflow field.
        EXPECT_NE(std::string(e.what()).find("/components/0/fields/overflow"), std::string::npos)
            << e.what();
        // Resize does not occur in the template, so it can reach the message only from the
        // reader's own accepted values.
        EXPECT_NE(std::string(e.what()).find("Resize"), std::string::npos) << e.what();
    }
}

}  // namespace
