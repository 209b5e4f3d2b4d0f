/*
 * Drives the touch controls through whole runtime frames and reads the outcome in three places:
 * the log of raised events, the requests kept by the recording factory, and whether the arrow is
 * up. The camera looks straight down on four villages, and ScreenOf turns a place on the ground
 * into the pixel that a finger would press. Tap and Swipe are made of Touch and Lift, which run a
 * frame apiece, so the controls see the gesture step by step. Input opens once the human's unit is
 * chosen, which the fixture does as its last step.
 */
#include "game/input/ControlsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/contracts/IPath.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/input/MeshArrow.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/PathWithoutRoad.h"
#include "tests/game/movement/MovementFixture.h"
#include "tests/support/NamedParameter.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::AbstractControlPoint;
using Project_Valdrum::ControlsManager;
using Project_Valdrum::IControlPoint;
using Project_Valdrum::IPath;
using Project_Valdrum::IPlayer;
using Project_Valdrum::IUnitType;
using Project_Valdrum::Village;

// Remembers what it was asked to send.
class RecordingGroupFactory : public Project_Valdrum::IUnitGroupsFactory {
  public:
    // Owns the path, so that a test can look into it long after the call that sent it.
    struct Sent {
        IPlayer* owner;
        IUnitType* unit;
        std::unique_ptr<IPath> path;
        int count;
    };

    Project_Valdrum::IUnitsGroup* Create(IPlayer* owner, IUnitType* unit,
                                         std::unique_ptr<IPath> path, int count) override {
        sent.push_back({owner, unit, std::move(path), count});
        // No group is made; the tests look at the request alone.
        return nullptr;
    }

    std::vector<Sent> sent;
};

// The controls with a widget that the finger can be over, besides the interface's own.
class ControlsOverUI : public ControlsManager {
  public:
    bool overUI = false;

  protected:
    // The base class still has its say, so real widgets count even while the flag is off. The test
    // with the button depends on that.
    bool isPointerOverUI() const override { return overUI || ControlsManager::isPointerOverUI(); }
};

// The constructor gives this layer its name, and Clickable() puts the villages on it.
constexpr int CLICKABLE = 8;

// Four villages on the ground seen from above: A and B of the human's, joined by a road, C of
// the computer's, N neutral; the arrow, the camera and the controls.
class ControlsManagerTest : public ::testing::Test, protected MovementFixture {
  protected:
    ControlsManagerTest() {
        runtime.Layers().SetName(CLICKABLE, "ClickableObjects");
        engine::GameObject* eye = scene->CreateGameObject("Camera");
        eye->GetTransform().SetPosition(Vec3(0.0f, 30.0f, 0.0f));
        // The view runs along the y axis, so y cannot serve as the up direction; z does.
        eye->GetTransform().LookAt(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
        camera = eye->AddComponent<engine::Camera>();
        // Gives a finger that is on no village something to point at; the arrow runs to this
        // ground.
        scene->CreateGameObject("Ground")->AddComponent<engine::PlaneCollider>();

        engine::GameObject* arrowObject = scene->CreateGameObject("Arrow");
        arrowObject->AddComponent<engine::MeshFilter>();
        arrowObject->AddComponent<engine::MeshRenderer>()->SetMaterials(
            {engine::Material("Body"), engine::Material("Head")});
        arrow = arrowObject->AddComponent<Project_Valdrum::MeshArrow>();
        arrowObject->SetActive(false);

        walker = &AddUnitType(Project_Valdrum::BonusTypes::PEASANT, "Walker", 1.0f);
        Ready();
        a = Clickable("A", Vec3(-6.0f, 0.0f, 0.0f));
        b = Clickable("B", Vec3(6.0f, 0.0f, 0.0f));
        c = Clickable("C", Vec3(0.0f, 0.0f, 8.0f));
        n = Clickable("N", Vec3(0.0f, 0.0f, -8.0f));
        // The one road on the map. A gesture from A to C therefore finds no route.
        Connect(a, b);
        Hold(a, *walker, 5, &player);
        Hold(b, *walker, 3, &player);
        Hold(c, *walker, 3, &ai);
        Hold(n, *walker, 3, &neutral);

        controls = scene->CreateGameObject("Controls")->AddComponent<ControlsOverUI>();
        controls->Construct(&sessions, &groups, camera, arrow);
        // The handlers write into one list, so tests can check the order across the different
        // events and not just that they came.
        controls->OnSelect().AddCallable(
            [this](engine::Object*, IControlPoint* p) { log.push_back("select " + Name(p)); });
        controls->OnDeselect().AddCallable(
            [this](engine::Object*, IControlPoint* p) { log.push_back("deselect " + Name(p)); });
        controls->OnSwipeEnter().AddCallable(
            [this](engine::Object*, IControlPoint* p) { log.push_back("enter " + Name(p)); });
        controls->OnSwipeLeave().AddCallable(
            [this](engine::Object*, IControlPoint* p) { log.push_back("leave " + Name(p)); });
        controls->OnSwipeEnd().AddCallable([this](engine::Object*) { log.push_back("end"); });
        // Comes last because the controls take no touches before this choice;
        // SessionEndClosesInputUntilTheNextUnitChoice relies on the same rule.
        sessions.SetHumanPlayerUnit(walker);
    }

    Village* Clickable(const std::string& name, Vec3 position) {
        Village* point = Point(name, position);
        point->gameObject().SetLayer(CLICKABLE);
        point->gameObject().AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
        return point;
    }

    static std::string Name(IControlPoint* p) {
        // Casting a null pointer gives null again, so a missing point also comes out as "none".
        auto* point = dynamic_cast<AbstractControlPoint*>(p);
        return point ? point->gameObject().Name() : "none";
    }

    // Whole pixels, so that distances on the screen are exact.
    glm::vec2 ScreenOf(Vec3 world) const {
        return glm::round(glm::vec2(camera->WorldToScreenPoint(world)));
    }
    glm::vec2 ScreenOf(const AbstractControlPoint* p) const {
        return ScreenOf(p->transform().Position());
    }

    // The position is merely stored until a frame runs; the frame is what lets the controls act on
    // it.
    void Touch(glm::vec2 at) {
        runtime.GetInput().SetTouch(at);
        runtime.Frame(0.02f);
    }
    // The release needs a frame of its own, since taps are decided and groups sent when the finger
    // goes up.
    void Lift() {
        runtime.GetInput().Lift();
        runtime.Frame(0.02f);
    }
    void Tap(const AbstractControlPoint* p) {
        Touch(ScreenOf(p));
        Lift();
    }
    // Press, slide in small steps, lift.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        constexpr int STEPS = 20;
        // Runs from 0 up to and including STEPS, so the first touch is exactly at the start and
        // the last exactly at the end. The casts keep the fraction from being cut to 0 by integer
        // division.
        for (int i = 0; i <= STEPS; ++i) {
            Touch(from + (to - from) * (static_cast<float>(i) / static_cast<float>(STEPS)));
        }
        Lift();
    }

    IUnitType* walker = nullptr;
    // The movement's human is a stand-in; the controls want the human's own class.
    Project_Valdrum::HumanPlayer player{{0.0f, 0.0f, 1.0f, 1.0f}, &sessions, bus};
    RecordingGroupFactory groups;
    engine::Camera* camera = nullptr;
    Project_Valdrum::MeshArrow* arrow = nullptr;
    ControlsOverUI* controls = nullptr;
    Village* a = nullptr;
    Village* b = nullptr;
    Village* c = nullptr;
    Village* n = nullptr;
    std::vector<std::string> log;
};

TEST_F(ControlsManagerTest, ConstructNamesTheFirstMissingCollaborator) {
    auto* fresh = scene->CreateGameObject("Other")->AddComponent<ControlsManager>();
    using valdrum_test::NamedParameter;
    // With everything missing the first parameter is named; the calls below fill them in from the
    // left, so each reaches the next check.
    EXPECT_EQ(NamedParameter([&] { fresh->Construct(nullptr, nullptr, nullptr, nullptr); }),
              "sessionManager");
    EXPECT_EQ(NamedParameter([&] { fresh->Construct(&sessions, nullptr, camera, arrow); }),
              "groupFactory");
    EXPECT_EQ(NamedParameter([&] { fresh->Construct(&sessions, &groups, nullptr, arrow); }),
              "gameCamera");
    EXPECT_EQ(NamedParameter([&] { fresh->Construct(&sessions, &groups, camera, nullptr); }),
              "meshArrow");
}

TEST_F(ControlsManagerTest, TapsSelectTheHumansPointsAndDeselectAnythingElse) {
    Tap(a);
    // A second tap on the selected point raises nothing, as the log shows.
    Tap(a);
    EXPECT_EQ(log, (std::vector<std::string>{"select A"}));
    Tap(b);
    EXPECT_EQ(controls->SelectedControlPoint(), static_cast<IControlPoint*>(b));
    for (const AbstractControlPoint* other :
         {static_cast<AbstractControlPoint*>(c), static_cast<AbstractControlPoint*>(n)}) {
        Tap(a);
        Tap(other);
        EXPECT_EQ(controls->SelectedControlPoint(), nullptr);
    }
    Tap(a);
    // The origin is at least 6 from each village, well outside their radius of 1, so this tap
    // meets bare ground.
    Touch(ScreenOf(Vec3(0.0f)));
    Lift();
    // Changing the selection reports the old point before the new one. The tap on A that opens the
    // loop thus yields "deselect B" and then "select A", and the tap on C adds "deselect A".
    EXPECT_EQ(log, (std::vector<std::string>{"select A", "deselect A", "select B", "deselect B",
                                             "select A", "deselect A", "select A", "deselect A",
                                             "select A", "deselect A"}));
    EXPECT_TRUE(groups.sent.empty());
}

// 9.9 pixels is still a tap, 10 a swipe.
TEST_F(ControlsManagerTest, TheSwipeBorderIsTenPixels) {
    struct Case {
        float moved;
        bool swipe;
    };
    for (const Case& k : std::vector<Case>{{9.9f, false}, {10.0f, true}}) {
        SCOPED_TRACE(k.moved);
        log.clear();
        Touch(ScreenOf(a));
        // ScreenOf gives whole pixels and the move is along one axis, so the distance is the
        // number in the table.
        Touch(ScreenOf(a) + glm::vec2(0.0f, k.moved));
        EXPECT_EQ(arrow->IsActive(), k.swipe);
        Lift();
        // The last event tells the two apart: a tap ends in a selection, a swipe in "end".
        EXPECT_EQ(log.back(), k.swipe ? "end" : "select A");
        EXPECT_FALSE(arrow->IsActive());
    }
}

TEST_F(ControlsManagerTest, ASwipeThatComesBackUnderTheBorderIsATapAtTheRelease) {
    Touch(ScreenOf(a));
    Touch(ScreenOf(a) + glm::vec2(30.0f, 0.0f));
    EXPECT_TRUE(arrow->IsActive());
    // Back within ten pixels of the start. What counts at the release is the present distance and
    // not the farthest one.
    Touch(ScreenOf(a) + glm::vec2(5.0f, 0.0f));
    EXPECT_FALSE(arrow->IsActive());
    Lift();
    // The swipe had already reported A when it passed the border, but no "end" follows because the
    // release was a tap.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "select A"}));
    EXPECT_TRUE(groups.sent.empty());
}

TEST_F(ControlsManagerTest, SwipingAlongTheRoadSendsAndReportsTheTargets) {
    Swipe(ScreenOf(a), ScreenOf(b));
    EXPECT_EQ(log.front(), "enter A");
    EXPECT_EQ(log[1], "leave A");
    // The second to last entry, as "end" closes the log.
    EXPECT_EQ(log[log.size() - 2], "enter B");
    EXPECT_EQ(log.back(), "end");
    ASSERT_EQ(groups.sent.size(), 1u);
    const RecordingGroupFactory::Sent& sent = groups.sent[0];
    EXPECT_EQ(sent.owner, static_cast<IPlayer*>(&player));
    EXPECT_EQ(sent.unit, walker);
    // The share has not been set, so the whole garrison of 5 goes.
    EXPECT_EQ(sent.count, 5);
    auto* road = dynamic_cast<Project_Valdrum::PathWithRoad*>(sent.path.get());
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->From(), a);
    EXPECT_EQ(road->To(), b);
    EXPECT_EQ(road->ControlPoints(), (Project_Valdrum::PathWithRoad::Chain{a, b}));
    // Swipes leave the selection alone; the arrow is down again.
    EXPECT_EQ(controls->SelectedControlPoint(), nullptr);
    EXPECT_FALSE(arrow->IsActive());
}

TEST_F(ControlsManagerTest, TheArrowRunsFromTheSourceToTheGroundUnderTheFinger) {
    Touch(ScreenOf(a));
    Touch(ScreenOf(Vec3(-2.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(arrow->IsActive());
    EXPECT_NEAR(glm::distance(arrow->transform().Position(), a->transform().Position()), 0.0f,
                1e-4f);
    // A lies at x = -6 and the finger at x = -2, so the arrow points along +x, which is a turn of
    // 90 degrees about y.
    EXPECT_NEAR(arrow->transform().EulerAngles().y, 90.0f, 1e-2f);
    Lift();
}

TEST_F(ControlsManagerTest, SwipesThatSendNothing) {
    struct Case {
        std::string name;
        glm::vec2 from;
        glm::vec2 to;
        std::vector<std::string> events;
    };
    // A swipe that does not start on a point of the human's reports no targets at all, even when
    // it ends on A. One that starts on A reports what it passes, and C counts as entered although
    // no road leads there. The 12 pixels of the fifth case are past the swipe border but still on
    // A.
    const std::vector<Case> cases{
        {"from the enemy", ScreenOf(c), ScreenOf(b), {"end"}},
        {"from a neutral point", ScreenOf(n), ScreenOf(a), {"end"}},
        {"from the ground", ScreenOf(Vec3(0.0f)), ScreenOf(a), {"end"}},
        {"onto the ground", ScreenOf(a), ScreenOf(Vec3(0.0f)), {"enter A", "leave A", "end"}},
        {"back onto the source",
         ScreenOf(a),
         ScreenOf(a) + glm::vec2(0.0f, 12.0f),
         {"enter A", "end"}},
        {"without a road", ScreenOf(a), ScreenOf(c), {"enter A", "leave A", "enter C", "end"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log.clear();
        Swipe(k.from, k.to);
        EXPECT_EQ(log, k.events);
        // The list is not cleared between cases, so it has to stay empty through all of them.
        EXPECT_TRUE(groups.sent.empty());
    }
}

TEST_F(ControlsManagerTest, SendsTheShareRoundedHalfToEvenAndAtLeastOne) {
    struct Case {
        float percent;
        int garrison;
        int sent;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Half of 1 is 0.5, which
    // rounds to 0 and is raised to 1, and so is the share of an empty garrison. In float 0.1f * 25
    // is exactly 2.5 and gives 2; worked out in double it would lie just above and round to 3.
    for (const Case& k : std::vector<Case>{
             {0.5f, 5, 2}, {0.5f, 7, 4}, {0.5f, 1, 1}, {0.5f, 0, 1}, {1.0f, 7, 7}, {0.1f, 25, 2}}) {
        SCOPED_TRACE(std::to_string(k.percent) + " of " + std::to_string(k.garrison));
        groups.sent.clear();
        a->SetGarrison(walker, k.garrison);
        controls->SetUnitPercent(k.percent);
        Swipe(ScreenOf(a), ScreenOf(b));
        ASSERT_EQ(groups.sent.size(), 1u);
        EXPECT_EQ(groups.sent[0].count, k.sent);
    }
}

TEST_F(ControlsManagerTest, SettingThePercentRaisesItsChange) {
    std::vector<float> changes;
    controls->OnChangeUnitPercent().AddCallable(
        [&](engine::Object*, float value) { changes.push_back(value); });
    controls->SetUnitPercent(0.25f);
    // The value can be read back, and the event carried it once.
    EXPECT_FLOAT_EQ(controls->UnitPercent(), 0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f}));
}

TEST_F(ControlsManagerTest, UnitsThatIgnoreRoadsGoStraightEvenWithoutARoute) {
    auto original = engine::GameObject::CreateDetached("Rider");
    // The view keeps a bare pointer to the template, which is why the template is handed to the
    // fixture's list below and not left to end with this test body.
    views.Units().emplace_back(Project_Valdrum::BonusTypes::ROAD, "Rider", "RiderIcon", 3, true,
                               0.1f, original.get());
    templates.push_back(std::move(original));
    types.push_back(std::make_unique<Project_Valdrum::UnitType>(Project_Valdrum::BonusTypes::ROAD,
                                                                40, 5, 10.0f, 1.0f));
    types.back()->SetInfo(&views.Units().back());
    // Growing the list of views can move its elements, so the Walker's pointer into it is set
    // again.
    types[0]->SetInfo(&views.Units()[0]);
    Project_Valdrum::UnitType* rider = types.back().get();
    a->SetGarrison(rider, 4);
    // The same swipe sends nothing for the Walker, as the case without a road shows.
    Swipe(ScreenOf(a), ScreenOf(c));
    ASSERT_EQ(groups.sent.size(), 1u);
    auto* straight = dynamic_cast<Project_Valdrum::PathWithoutRoad*>(groups.sent[0].path.get());
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->From(), a);
    EXPECT_EQ(straight->To(), c);
    EXPECT_EQ(straight->ControlPoints(), (Project_Valdrum::PathWithoutRoad::Chain{a, c}));
    EXPECT_EQ(groups.sent[0].unit, rider);
    EXPECT_EQ(groups.sent[0].count, 4);
}

TEST_F(ControlsManagerTest, TouchesOverTheInterface) {
    // A touch that starts over a widget waits until it slides off.
    controls->overUI = true;
    Touch(ScreenOf(a));
    controls->overUI = false;
    // The first touch off the interface counts as the press. Lifted on the same spot it is a tap
    // on B, and A, where the finger really came down, is not selected.
    Touch(ScreenOf(b));
    Lift();
    EXPECT_EQ(log, (std::vector<std::string>{"select B"}));
    // A tap released over a widget neither selects nor deselects.
    Touch(ScreenOf(a));
    controls->overUI = true;
    Lift();
    // B was selected before and still is: the release over the widget changed nothing.
    EXPECT_EQ(controls->SelectedControlPoint(), static_cast<IControlPoint*>(b));
    // A swipe goes on over the interface.
    controls->overUI = false;
    Touch(ScreenOf(a));
    controls->overUI = true;
    Touch(ScreenOf(b));
    Lift();
    // The swipe began on A with the interface out of the way, so ending over a widget does not
    // stop it from sending.
    EXPECT_EQ(groups.sent.size(), 1u);
}

// The interface's own buttons: a swipe that starts on one, or a tap on one, leaves the
// battlefield alone.
TEST_F(ControlsManagerTest, AButtonOverAPointTakesTheTouchesThatStartOnIt) {
    engine::GameObject* go = scene->CreateGameObject("UpgradeButton");
    // Placed on A's own pixel, so touches meant for A land on the button.
    go->GetTransform().SetLocalPosition({ScreenOf(a), 0.0f});
    auto* widget = go->AddComponent<engine::Sprite>();
    widget->SetAnchor({0.0f, 0.0f});  // centred on the point's pixel
    widget->SetSize({200.0f, 200.0f});
    go->AddComponent<engine::Button>();
    // The gesture begins where the finger leaves the button, on no point: it sends nothing.
    Swipe(ScreenOf(a), ScreenOf(b));
    // This tap begins and ends on the button, so it adds nothing to the log.
    Tap(a);
    EXPECT_TRUE(groups.sent.empty());
    EXPECT_EQ(controls->SelectedControlPoint(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));

    log.clear();
    // The same tap works once the button is hidden, which shows that the button was what held it
    // back.
    go->SetActive(false);
    Tap(a);
    EXPECT_EQ(log, (std::vector<std::string>{"select A"}));
}

// The gesture starts where the finger is first off the interface: this swipe is from B.
TEST_F(ControlsManagerTest, AGestureBeginsWhereTheFingerLeavesTheInterface) {
    controls->overUI = true;
    Touch(ScreenOf(a));
    // A slide of 40 pixels, far past the swipe border, yet movement over the interface is not
    // measured.
    Touch(ScreenOf(a) + glm::vec2(0.0f, 40.0f));
    EXPECT_FALSE(arrow->IsActive());
    controls->overUI = false;
    // The gesture starts here, at distance zero from itself, so the arrow stays down until the
    // next touch.
    Touch(ScreenOf(b));
    EXPECT_FALSE(arrow->IsActive());
    Touch(ScreenOf(a));
    EXPECT_TRUE(arrow->IsActive());
    EXPECT_NEAR(glm::distance(arrow->transform().Position(), b->transform().Position()), 0.0f,
                1e-4f);
    Lift();
    ASSERT_EQ(groups.sent.size(), 1u);
    EXPECT_EQ(groups.sent[0].path->From(), b);
    EXPECT_EQ(groups.sent[0].path->To(), a);
    // The garrison of B, which confirms the source once more; A holds 5.
    EXPECT_EQ(groups.sent[0].count, 3);
}

TEST_F(ControlsManagerTest, TheSelectionDropsWhenThePointIsTaken) {
    Tap(a);
    // The change of owner drops the selection by itself, without a touch or a frame.
    a->SetOwner(&ai);
    EXPECT_EQ(log, (std::vector<std::string>{"select A", "deselect A"}));
    EXPECT_EQ(controls->SelectedControlPoint(), nullptr);
    // Retaken by the human: nothing more is heard from it.
    a->SetOwner(&player);
    // Still the two entries from before: getting the point back does not select it again.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlsManagerTest, SessionEndClosesInputUntilTheNextUnitChoice) {
    std::vector<float> changes;
    controls->OnChangeUnitPercent().AddCallable(
        [&](engine::Object*, float value) { changes.push_back(value); });
    controls->SetUnitPercent(0.5f);
    Tap(a);
    Touch(ScreenOf(b));
    // The jump from B to C happens in one step, so C is the first point that the swipe reports and
    // B does not appear in the log.
    Touch(ScreenOf(c));
    ASSERT_TRUE(arrow->IsActive());
    sessions.EndSession(nullptr);
    EXPECT_FALSE(arrow->IsActive());
    EXPECT_EQ(controls->SelectedControlPoint(), nullptr);
    EXPECT_FLOAT_EQ(controls->UnitPercent(), 1.0f);
    // The share went back to 1.0 without raising its event; the list holds just the value that the
    // test set.
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
    Lift();
    Tap(a);
    Swipe(ScreenOf(a), ScreenOf(b));
    // "deselect A" comes from the session's end. The swipe cut short gets no "end", and the lift,
    // the tap and the swipe after it leave no trace.
    EXPECT_EQ(log, (std::vector<std::string>{"select A", "enter C", "deselect A"}));
    EXPECT_TRUE(groups.sent.empty());

    sessions.SetHumanPlayerUnit(walker);
    Tap(a);
    EXPECT_EQ(log.back(), "select A");
}

// The controls survive scene loads; the camera and arrow of the old scene do not. Without them
// a gesture in progress, later touches and the session's end do nothing.
TEST_F(ControlsManagerTest, ControlsWithoutTheirCameraDoNothing) {
    Touch(ScreenOf(a));
    scene->DestroyImmediate(&camera->gameObject());
    // Fixed pixels, because ScreenOf needs the camera that has just been destroyed.
    Touch(glm::vec2(300.0f, 300.0f));
    Lift();
    Touch(glm::vec2(320.0f, 300.0f));
    Lift();
    // Ending the session with the camera gone has to work as well, since it clears the selection
    // and the gesture.
    sessions.EndSession(nullptr);
    EXPECT_TRUE(groups.sent.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlsManagerTest, ControlsWithoutTheirArrowDoNothing) {
    // Both pixels are taken before anything is destroyed and used again for the touches after it.
    const glm::vec2 from = ScreenOf(a);
    const glm::vec2 to = ScreenOf(b);
    Touch(from);
    scene->DestroyImmediate(&arrow->gameObject());
    // Far enough to be a swipe, which is the moment when the arrow would be raised.
    Touch(to);
    Lift();
    // A plain tap needs no arrow to be drawn, yet it is ignored too, as the empty log shows.
    Touch(from);
    Lift();
    sessions.EndSession(nullptr);
    EXPECT_TRUE(groups.sent.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlsManagerTest, AGestureCutBySessionEndIsForgotten) {
    Touch(ScreenOf(a));
    sessions.EndSession(nullptr);
    // Input is open again before the finger goes up. Had the press been kept, this release would
    // count as a tap and select A.
    sessions.SetHumanPlayerUnit(walker);
    Lift();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ValdrumTests
