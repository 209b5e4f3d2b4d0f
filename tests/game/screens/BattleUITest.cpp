// What the battle UI shows while a battle runs: the countdown and the percentage buttons.
#include <gtest/gtest.h>

#include "engine/core/ArgumentNullException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Game.h"
#include "game/contracts/IControlsManager.h"
#include "game/screens/TimerLabel.h"
#include "game/screens/UIUnitPercentSelector.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Project_Valdrum;

class TimerLabelTest : public ::testing::Test {
  protected:
    // A countdown on its label, not shown yet.
    TimerLabel* Timer() {
        engine::GameObject* object = scene.CreateGameObject("Timer");
        // Inactive before the countdown is added, so the test can hand it a clock, or none, before
        // it is shown.
        object->SetActive(false);
        label = object->AddComponent<engine::Label>();
        return object->AddComponent<TimerLabel>();
    }

    // rt stands before scene, whose initialiser uses it; members are built in this order.
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Battle");
    valdrum_test::FakeClock clock;
    engine::Label* label = nullptr;
};

TEST_F(TimerLabelTest, ItCountsDownTheSessionsThreeHundredSecondsFromTheMomentItIsShown) {
    TimerLabel* timer = Timer();
    timer->Construct(&clock);
    // 300 - 41.95 leaves 258.05 seconds, cut down to 258, which is 4:18. The tick then takes the
    // rest below 258.
    clock.seconds = 41.95f;
    timer->gameObject().SetActive(true);
    EXPECT_EQ(label->Text(), "4:18") << "at once, before the next tick";
    clock.Tick();
    EXPECT_EQ(label->Text(), "4:17");
    // The rest is rounded down, and the seconds have two digits: 299.9 left is 4:59, 50 left is
    // 0:50, and 0.1 left is already 0:00.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "5:00"}, {0.1f, "4:59"}, {250.0f, "0:50"}, {299.9f, "0:00"}, {300.0f, "0:00"}};
    for (const auto& [seconds, text] : cases) {
        timer->HandleSeconds(&clock, seconds);
        EXPECT_EQ(label->Text(), text) << seconds;
    }
    // Hidden, it no longer follows the clock.
    timer->gameObject().SetActive(false);
    // The clock is still near 42 seconds, so a countdown that went on listening would write about
    // 4:17 over the 0:00 of the last case.
    clock.Tick();
    EXPECT_EQ(label->Text(), "0:00");
    EXPECT_FALSE(clock.onTick.HasHandlers());
}

TEST_F(TimerLabelTest, AMissingClockOrLabelFailsWhenTheCountdownIsShown) {
    TimerLabel* timer = Timer();
    // Construct takes the null without complaint; the exception comes when the object is shown.
    timer->Construct(nullptr);
    EXPECT_THROW(timer->gameObject().SetActive(true), engine::ArgumentNullException);

    engine::GameObject* bare = scene.CreateGameObject("Bare");
    bare->SetActive(false);
    bare->AddComponent<TimerLabel>()->Construct(&clock);
    EXPECT_THROW(bare->SetActive(true), engine::MissingComponentException);
}

// The touch controls as far as the percentage buttons see them.
class FakeControls : public engine::Object, public IControlsManager {
  public:
    float UnitPercent() const override { return percent; }
    void SetUnitPercent(float value) override {
        percent = value;
        // Counts the writes, so a test can tell a share set to its old value from one not set at
        // all.
        ++sets;
    }
    IControlPoint* SelectedControlPoint() const override { return nullptr; }
    // One event stands in for four, since no test here raises them.
    engine::Event<engine::Object*, IControlPoint*>& OnSelect() override { return point; }
    engine::Event<engine::Object*, IControlPoint*>& OnDeselect() override { return point; }
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeEnter() override { return point; }
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeLeave() override { return point; }
    engine::Event<engine::Object*>& OnSwipeEnd() override { return end; }

    float percent = 1.0f;
    int sets = 0;
    engine::Event<engine::Object*, IControlPoint*> point;
    engine::Event<engine::Object*> end;
};

class PercentButtonsTest : public ::testing::Test {
  protected:
    PercentButtonsTest() {
        // The temp folder is the resources root, so the load of Prefabs/Percent in Show() finds
        // the text written below.
        Game::Setup(rt, folder.Path());
        std::filesystem::create_directories(folder / "Prefabs");
        valdrum_test::TempFolder::Write(folder / "Prefabs" / "Percent.json", R"({
          "name": "Percent", "components": [{"type": "Widget"},
            {"type": "UIUnitPercentSelector", "fields": {"_selectedObj": {"path": "Marker"},
              "_buttons": [{"_percent": 0.25, "_button": {"path": "P25"}},
                           {"_percent": 0.5, "_button": {"path": "P50"}},
                           {"_percent": 1.0, "_button": {"path": "P100"}}]}}],
          "children": [
            {"name": "P25", "position": [70, 0, 0], "components": [{"type": "Widget"}, {"type": "Button"}]},
            {"name": "P50", "position": [210, 0, 0], "components": [{"type": "Widget"}, {"type": "Button"}]},
            {"name": "P100", "position": [490, 0, 0], "components": [{"type": "Widget"}, {"type": "Button"}]},
            {"name": "Marker", "components": [{"type": "Widget"}]}]})");
    }

    // The buttons as the battle UI shows them for the first time.
    UIUnitPercentSelector* Show() {
        const auto& original =
            *rt.Service<engine::Resources>().Load<engine::GameObject>("Prefabs/Percent");
        engine::GameObject* copy = engine::Clone(original, scene);
        auto* selector = copy->GetComponent<UIUnitPercentSelector>();
        // Construct comes before the pending hooks and the frame, because the marker is placed
        // from the share in the controls.
        selector->Construct(&controls);
        copy->RunPendingHooks();
        rt.Frame(0.0f);
        // MarkerX and Tap go through root, so a test calls Show() first.
        root = copy;
        return selector;
    }
    // Marker and buttons are children of one object, so their local x values compare directly: 70,
    // 210 and 490 stand for P25, P50 and P100.
    float MarkerX() { return root->Find("Marker")->GetTransform().LocalPosition().x; }
    void Tap(const std::string& name) { root->Find(name)->GetComponent<engine::Button>()->Click(); }

    valdrum_test::TempFolder folder;
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Battle");
    FakeControls controls;
    engine::GameObject* root = nullptr;
};

TEST_F(PercentButtonsTest, TheMarkerStartsOnTheShareInEffectAndFollowsTheTaps) {
    Show();
    EXPECT_EQ(MarkerX(), 490.0f) << "on the button of 1.0";
    EXPECT_EQ(controls.sets, 0) << "showing the buttons sets nothing";

    Tap("P25");
    EXPECT_EQ(controls.percent, 0.25f);
    EXPECT_EQ(MarkerX(), 70.0f);
    Tap("P50");
    EXPECT_EQ(controls.percent, 0.5f);
    EXPECT_EQ(MarkerX(), 210.0f);

    // The end of a session puts the whole garrison back without a word: the marker stays.
    controls.percent = 1.0f;
    // The frame gives the selector a chance to react to the changed share, which it must not do.
    rt.Frame(0.0f);
    EXPECT_EQ(MarkerX(), 210.0f);
}

TEST_F(PercentButtonsTest, AShareNoButtonHasLeavesTheMarkerWhereItIs) {
    // 0.3 lies between the shares of P25 and P50; no nearest button is chosen, and the marker
    // keeps its template position of 0.
    controls.percent = 0.3f;
    Show();
    EXPECT_EQ(MarkerX(), 0.0f);
    // The check on the controls needs no game object around the selector.
    EXPECT_THROW(UIUnitPercentSelector().Construct(nullptr), engine::ArgumentNullException);
}

}  // namespace
