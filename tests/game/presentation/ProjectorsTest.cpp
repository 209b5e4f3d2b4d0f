/*
 * Plays selections, swipes, captures and sessions against the marker controller and checks which
 * points are marked, in which colour and at what scale. FakeControls raises the events; the
 * controller answers by taking markers from the pool, placing them under points and handing them
 * back, and OnGround reads the outcome from the scene. Marks follow an owner change only once a
 * frame has run, so a test that captures a point calls Frames(1) before it looks for new marks.
 * One fixture makes the pool, the controls and the controller, and a second adds a map of linked
 * points.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/MissingComponentException.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/Village.h"
#include "game/contracts/IControlsManager.h"
#include "game/presentation/BattleProjector.h"
#include "game/presentation/BattleProjectorsPool.h"
#include "game/presentation/ProjectorsController.h"
#include "game/presentation/SelectProjector.h"
#include "tests/game/defence/TowerFixture.h"
#include "tests/support/NamedParameter.h"

namespace Project_Valdrum::Tests {
namespace {

using Projectors::BattleProjector;
using Projectors::ProjectorsController;
using Projectors::SelectProjector;

// Controls that raise their selection and swipe events when the test says so.
class FakeControls : public engine::Object, public IControlsManager {
  public:
    float UnitPercent() const override { return 1.0f; }
    void SetUnitPercent(float) override {}
    IControlPoint* SelectedControlPoint() const override { return selected; }
    engine::Event<engine::Object*, IControlPoint*>& OnSelect() override { return select; }
    engine::Event<engine::Object*, IControlPoint*>& OnDeselect() override { return deselect; }
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeEnter() override { return enter; }
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeLeave() override { return leave; }
    engine::Event<engine::Object*>& OnSwipeEnd() override { return end; }

    // As the controls manager selects: the old point deselected first.
    void Select(IControlPoint* point) {
        Deselect();
        // Set before the event goes out, so a handler that asks SelectedControlPoint() already
        // gets the new point.
        selected = point;
        select.Raise(this, point);
    }
    void Deselect() {
        // With nothing selected no event is raised. A handler of the event still sees the old
        // point as selected, because the field is cleared afterwards.
        if (selected) {
            deselect.Raise(this, selected);
            selected = nullptr;
        }
    }

    IControlPoint* selected = nullptr;
    engine::Event<engine::Object*, IControlPoint*> select;
    engine::Event<engine::Object*, IControlPoint*> deselect;
    // The swipe events have no helper: the tests raise them on these members, enter and leave with
    // the point they want under the finger.
    engine::Event<engine::Object*, IControlPoint*> enter;
    engine::Event<engine::Object*, IControlPoint*> leave;
    engine::Event<engine::Object*> end;
};

// The same values stand as _humanColor and _enemyColor in the template text below; OnGround
// compares the drawn colour with these, so the two places change together. Neutral points are
// drawn in the enemy colour too.
const ColorRGBA kHuman{0, 0, 1, 1};
const ColorRGBA kEnemy{1, 0, 0, 1};

void ExpectScale(const Projectors::BaseProjector& marker, float scale) {
    const Vec3 actual = marker.transform().LocalScale();
    EXPECT_FLOAT_EQ(actual.x, scale);
    EXPECT_FLOAT_EQ(actual.y, scale);
    EXPECT_FLOAT_EQ(actual.z, scale);
}

// The towers' battle, with the projectors pool, its two templates, the fake controls and the
// controller with its selection marker, made as the battle scene makes them.
class ProjectorsTest : public ::testing::Test, public TowerFixture {
  protected:
    ProjectorsTest() {
        // The two templates differ only in name, which is how OnGround tells their markers apart.
        for (const char* name : {"BattleProjector", "ShootingAreaProjector"}) {
            Write(std::string("Prefabs/Projectors/") + name, R"({"name": ")" + std::string(name) +
                                                                 R"(", "rotation": [90, 0, 0],
                "components": [{"type": "SpriteRenderer", "fields": {"sprite": "marker_battle"}},
                  {"type": "BattleProjector", "fields": {
                    "_humanColor": [0, 0, 1, 1], "_enemyColor": [1, 0, 0, 1]}}]})");
        }
        pool = scene.CreateGameObject("BattleProjectorsPool")->AddComponent<BattleProjectorsPool>();
        container->Bind<BattleProjectorsPool>().FromInstance(pool);
        container->Bind<IControlsManager>().FromInstance(&controls);
        controller = MakeController(R"({"_selectObj": {"path": "SelectProjector"}})");
        select = controller->SelectObj();
    }

    // fields is the JSON object of the controller's own fields, which lets a test leave the
    // selection marker out. The marker child starts inactive, so seeing it active shows that the
    // controller switched it on.
    ProjectorsController* MakeController(const std::string& fields) {
        // The counter gives each call a file name of its own. It is raised here, so the load below
        // subtracts one: at 4 the text goes to Projectors4, the counter becomes 5, and Projectors4
        // is loaded.
        Write("Prefabs/Test/Projectors" + std::to_string(madePoints++),
              R"({"name": "Projectors", "components": [
                {"type": "ProjectorsController", "fields": )" +
                  fields + R"(}],
              "children": [{"name": "SelectProjector", "active": false,
                "components": [{"type": "SpriteRenderer"}, {"type": "SelectProjector"}]}]})");
        engine::GameObject* original = resources().Load<engine::GameObject>(
            "Prefabs/Test/Projectors" + std::to_string(madePoints - 1));
        return container->InstantiateWithInjection(*original)->GetComponent<ProjectorsController>();
    }

    template <class Point>
    Point* Place(Point* point, const std::string& name, IPlayer* owner, Vec3 at) {
        // OnGround reports points by this name, so two points in a test that calls it must not
        // share one.
        point->gameObject().SetName(name);
        point->transform().SetPosition(at);
        point->SetGarrison(attack(), 3);
        point->SetOwner(owner);
        return point;
    }
    Village* MakeVillage(const std::string& name, IPlayer* owner, Vec3 at = Vec3(0.0f)) {
        return Place(MakePoint<Village>("Village", R"({"_unitProduces": "ATTACK"})"), name, owner,
                     at);
    }
    Castle* MakeCastle(const std::string& name, IPlayer* owner, Vec3 at = Vec3(0.0f)) {
        return Place(MakePoint<Castle>("Castle"), name, owner, at);
    }
    Tower* MakeTower(const std::string& name, IPlayer* owner, Vec3 at = Vec3(0.0f)) {
        return Place(TowerFixture::MakeTower(), name, owner, at);
    }
    // A road between the two, in the neighbour lists of both.
    static void Link(ControlPoint* a, ControlPoint* b) {
        // Copied, extended and set back, so earlier roads stay: Home linked to Mill and then to
        // Farm lists both. Both ends must list each other, because marks are worked out from a
        // point's neighbours.
        std::vector<Neighbour> fromA = a->Neighbours();
        fromA.push_back({nullptr, b});
        a->SetNeighbours(fromA);
        std::vector<Neighbour> fromB = b->Neighbours();
        fromB.push_back({nullptr, a});
        b->SetNeighbours(fromB);
    }

    // The markers of a template on the ground: the point each marks, and whether in the human
    // colour (checked against the colour drawn).
    std::map<std::string, bool> OnGround(const std::string& name = "BattleProjector") {
        std::map<std::string, bool> marked;
        // Idle markers stay children of the pool but are not found here; the checks for an empty
        // ground after a deselection depend on that.
        for (BattleProjector* marker : scene.FindObjectsOfType<BattleProjector>()) {
            // Both kinds of marker are BattleProjectors, so the name of the instance decides.
            // Instances carry their template's name with (Clone) added.
            if (marker->gameObject().Name() != name + "(Clone)") {
                continue;
            }
            const std::string point = marker->ControlPoint()->gameObject().Name();
            // A second marker under one point would otherwise vanish in the map, where it
            // overwrites the first.
            EXPECT_FALSE(marked.contains(point)) << "two markers under " << point;
            EXPECT_EQ(marker->mSprite()->GetColor(), marker->HumanColored() ? kHuman : kEnemy);
            marked[point] = marker->HumanColored();
        }
        return marked;
    }
    // Counts the markers in use and the idle ones together, so a number that does not grow shows
    // that markers were reused.
    std::size_t PooledInstances() const { return pool->gameObject().ChildCount(); }

    FakeControls controls;
    BattleProjectorsPool* pool = nullptr;
    ProjectorsController* controller = nullptr;
    SelectProjector* select = nullptr;
};

// The map most tests play on:
//   Home (human castle) - Mill (neutral village)   Home - Farm (human village)
//   Hut (human village) - Den (enemy village)      Keep (neutral tower), alone
class ProjectorsMapTest : public ProjectorsTest {
  protected:
    ProjectorsMapTest() {
        home = MakeCastle("Home", &human, {0, 0, -3});
        mill = MakeVillage("Mill", &neutral, {-1.5f, 0, -1});
        farm = MakeVillage("Farm", &human, {1.5f, 0, -1});
        hut = MakeVillage("Hut", &human, {-2, 0, 2});
        den = MakeVillage("Den", &ai, {-1, 0, 3});
        keep = MakeTower("Keep", &neutral, {2, 0, 2});
        // Roads decide the marks through the owner at the other end: Den is the enemy's and still
        // qualifies through Hut, while Hut is the human's and has only Den.
        Link(home, mill);
        Link(home, farm);
        Link(hut, den);
        Frames(1);  // the owner changes of the set-up are behind us
    }

    Castle* home = nullptr;
    Village* mill = nullptr;
    Village* farm = nullptr;
    Village* hut = nullptr;
    Village* den = nullptr;
    Tower* keep = nullptr;
};

TEST_F(ProjectorsTest, InjectionNamesWhatIsMissing) {
    using valdrum_test::NamedParameter;
    ProjectorsController* bare = controller;
    // Each call has one null and three real arguments, so the name can come only from that one.
    EXPECT_EQ(NamedParameter([&] { bare->Construct(nullptr, pool, bus, &sessions); }),
              "controlsManager");
    EXPECT_EQ(NamedParameter([&] { bare->Construct(&controls, nullptr, bus, &sessions); }),
              "battleProjectorPool");
    EXPECT_EQ(NamedParameter([&] { bare->Construct(&controls, pool, nullptr, &sessions); }),
              "battleEventsBus");
    EXPECT_EQ(NamedParameter([&] { bare->Construct(&controls, pool, bus, nullptr); }),
              "sessionManager");
}

TEST_F(ProjectorsTest, AControllerWithoutItsSelectionMarkerIsReported) {
    EXPECT_THROW(MakeController("{}"), engine::MissingComponentException);
}

// Every marker lies just over the ground under its point; the selection marker is 0.1 larger.
TEST_F(ProjectorsTest, MarkersScaleByTheKindOfPoint) {
    struct Row {
        ControlPoint* point;
        float battle;
        float selected;
    };
    // At height 0.4 a marker that simply copied the position would show: the check below wants x
    // and z of the point but a y of 0.01.
    const Vec3 at{1.5f, 0.4f, -2.0f};
    for (const Row& row : {Row{MakeCastle("Castle", &human, at), 1.0f, 1.1f},
                           Row{MakeVillage("Village", &human, at), 0.66f, 0.76f},
                           Row{MakeTower("Tower", &human, at), 0.66f, 0.76f}}) {
        SCOPED_TRACE(row.point->gameObject().Name());
        BattleProjector* marker = pool->Obtain("BattleProjector");
        marker->Init(row.point);
        // One selection marker serves all rows, so the castle's 1.1 must be replaced by 0.76 in
        // the next row, not multiplied.
        select->Init(row.point);
        for (const auto& [projector, scale] :
             {std::pair<Projectors::BaseProjector*, float>{marker, row.battle},
              {select, row.selected}}) {
            ExpectScale(*projector, scale);
            EXPECT_EQ(projector->transform().Position(), Vec3(1.5f, 0.01f, -2.0f));
        }
        EXPECT_EQ(marker->ControlPoint(), row.point);
        EXPECT_EQ(select->ControlPoint(), row.point);
        pool->Release(marker);
    }
}

TEST_F(ProjectorsMapTest, ASelectionMarksEveryOtherPointWithARoadToTheHumans) {
    controls.Select(home);
    EXPECT_TRUE(select->gameObject().ActiveSelf());
    EXPECT_EQ(select->ControlPoint(), home);
    // Not Home itself, not Hut (its only neighbour is the enemy's), not the lone Keep.
    const std::map<std::string, bool> expected{{"Mill", false}, {"Farm", true}, {"Den", false}};
    EXPECT_EQ(OnGround(), expected);
    EXPECT_EQ(controller->ActiveProjectors().size(), 3u);

    // Another of the human's points: the old markers go back first, and come out again.
    controls.Select(hut);
    const std::map<std::string, bool> fromHut{
        {"Home", true}, {"Mill", false}, {"Farm", true}, {"Den", false}};
    EXPECT_EQ(OnGround(), fromHut);
    // Three markers came back and four were needed, so one was made. Taking new ones before the
    // old are returned would have made seven.
    EXPECT_EQ(PooledInstances(), 4u);

    controls.Deselect();
    EXPECT_FALSE(select->gameObject().ActiveSelf());
    EXPECT_TRUE(OnGround().empty());
    EXPECT_TRUE(controller->ActiveProjectors().empty());
}

TEST_F(ProjectorsMapTest, TheSwipeMarkerFollowsTheFingerOverUnmarkedPointsOnly) {
    controls.Select(home);
    const std::map<std::string, bool> battle{{"Mill", false}, {"Farm", true}, {"Den", false}};
    for (ControlPoint* marked : std::vector<ControlPoint*>{home, mill, farm}) {
        // Home is the selected point and the other two already have a mark, so none of them gets a
        // swipe marker.
        controls.enter.Raise(&controls, marked);
        EXPECT_EQ(controller->SwipeProjector(), nullptr);
        EXPECT_EQ(OnGround(), battle);
    }
    controls.enter.Raise(&controls, keep);
    BattleProjector* swipe = controller->SwipeProjector();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->ControlPoint(), keep);
    ExpectScale(*swipe, 0.66f);
    controls.enter.Raise(&controls, hut);
    EXPECT_EQ(controller->SwipeProjector(), swipe) << "one swipe marker moves on";
    EXPECT_EQ(swipe->ControlPoint(), hut);
    EXPECT_TRUE(swipe->HumanColored());
    controls.enter.Raise(&controls, mill);
    EXPECT_EQ(swipe->ControlPoint(), hut) << "over a marked point it stays where it was";
    EXPECT_EQ(controller->ActiveProjectors().size(), 4u);

    // The marker lies under Hut, yet leaving Mill takes it away: the point in the event need not
    // be the one the marker is under.
    controls.leave.Raise(&controls, mill);
    EXPECT_EQ(controller->SwipeProjector(), nullptr);
    EXPECT_EQ(OnGround(), battle);

    // With nothing selected the first swipe frame marks the source itself.
    controls.Deselect();
    controls.enter.Raise(&controls, home);
    ASSERT_NE(controller->SwipeProjector(), nullptr);
    EXPECT_EQ(controller->SwipeProjector()->ControlPoint(), home);
    ExpectScale(*controller->SwipeProjector(), 1.0f);
    controls.enter.Raise(&controls, mill);
    EXPECT_EQ(OnGround(), (std::map<std::string, bool>{{"Mill", false}}));
    controls.end.Raise(&controls);
    EXPECT_TRUE(OnGround().empty());
    EXPECT_TRUE(controller->ActiveProjectors().empty());
}

TEST_F(ProjectorsMapTest, ACaptureRebuildsTheMarkersAtTheEndOfItsFrame) {
    controls.Select(home);
    // Keep has no road, so its entry in the set below is the swipe marker.
    controls.enter.Raise(&controls, keep);
    // Two owner changes in one frame: Mill is the human's now, and Hut the enemy's.
    mill->SetOwner(&human);
    hut->SetOwner(&ai);
    const std::map<std::string, bool> before{
        {"Mill", false}, {"Farm", true}, {"Den", false}, {"Keep", false}};
    EXPECT_EQ(OnGround(), before) << "nothing changes before the frame ends";

    // Mill keeps its place through Home and only its colour changes. Hut has changed hands but
    // stays unmarked, with the enemy's Den as its one neighbour.
    Frames(1);
    // Den has no human neighbour left; the swipe marker went with the old set.
    EXPECT_EQ(OnGround(), (std::map<std::string, bool>{{"Mill", true}, {"Farm", true}}));
    EXPECT_EQ(controller->SwipeProjector(), nullptr);
    EXPECT_EQ(controller->ActiveProjectors().size(), 2u);
    controls.enter.Raise(&controls, keep);
    ASSERT_NE(controller->SwipeProjector(), nullptr);
    EXPECT_EQ(controller->SwipeProjector()->ControlPoint(), keep);

    // The selected point taken: the controls let it go at once, and the refresh finds no
    // selection.
    home->SetOwner(&ai);
    // The fake does not react to a capture, so the test deselects for it, before the frame in
    // which the refresh runs.
    controls.Deselect();
    Frames(1);
    EXPECT_TRUE(OnGround().empty());
    EXPECT_FALSE(select->gameObject().ActiveSelf());
}

TEST_F(ProjectorsTest, ShootingAreasKeepTheColourOfTheSessionStartUntilItEnds) {
    Tower* ours = MakeTower("Ours", &human);
    Tower* theirs = MakeTower("Theirs", &neutral);
    Castle* castle = MakeCastle("Castle", &human);
    // The towers exist before the session starts, since that is when the areas are laid out; the
    // castle gets none.
    sessions.StartSession();
    const std::map<std::string, bool> areas{{"Ours", true}, {"Theirs", false}};
    EXPECT_EQ(OnGround("ShootingAreaProjector"), areas);
    EXPECT_EQ(controller->ActiveTowerProjectors().size(), 2u);

    ours->SetOwner(&ai);
    theirs->SetOwner(&human);
    Frames(1);
    EXPECT_EQ(OnGround("ShootingAreaProjector"), areas);

    controls.Select(castle);
    // The castle has no roads, so selecting it marks nothing and the swipe over the tower supplies
    // the marker that the next check needs.
    controls.enter.Raise(&controls, theirs);
    EXPECT_FALSE(OnGround().empty());
    sessions.EndSession(nullptr);
    EXPECT_TRUE(OnGround().empty());
    EXPECT_TRUE(OnGround("ShootingAreaProjector").empty());
    EXPECT_FALSE(select->gameObject().ActiveSelf());
    EXPECT_TRUE(controller->ActiveTowerProjectors().empty());
    EXPECT_EQ(controller->SwipeProjector(), nullptr);

    // The next session takes the idle markers again.
    sessions.StartSession();
    EXPECT_EQ(OnGround("ShootingAreaProjector"),
              (std::map<std::string, bool>{{"Ours", false}, {"Theirs", true}}));
    // Two shooting areas and the one swipe marker of the first session; the second session made
    // none.
    EXPECT_EQ(PooledInstances(), 3u);
}

}  // namespace
}  // namespace Project_Valdrum::Tests
