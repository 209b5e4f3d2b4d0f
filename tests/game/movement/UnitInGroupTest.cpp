/*
 * Checks what a marching unit keeps or loses between groups, and what its template must contain.
 * Units come from a pool when a group is sent and go back to it on death, so the tests send a
 * one-unit group, kill the unit and look at the same object again. The fixture's types have speed
 * 0, which keeps the units in place while a test inspects them. The last test uses no fixture: it
 * loads the real unit database and checks the layer, collider and renderers of the playable units.
 */
#include "game/movement/UnitInGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MissingComponentException.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "game/movement/PathWithRoad.h"
#include "tests/game/movement/MovementFixture.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::BonusTypes;
using Project_Valdrum::ColorRGBA;
using Project_Valdrum::UnitInGroup;
using Project_Valdrum::UnitsGroup;

class UnitInGroupTest : public ::testing::Test, protected MovementFixture {
  protected:
    // Types and points come from the member initializers and so exist before Ready() runs. The two
    // colours must differ, or a reused unit that kept its old one would go unnoticed.
    UnitInGroupTest() {
        human.color = {0.0f, 0.0f, 1.0f, 1.0f};
        ai.color = {1.0f, 0.0f, 0.0f, 1.0f};
        Ready();
        Connect(a, b);
        Hold(a, knight, 20, &human);
        Hold(b, knight, 20, &ai);
    }

    UnitsGroup* Send(Project_Valdrum::ControlPoint* from, Project_Valdrum::ControlPoint* to,
                     FakePlayer* owner, Project_Valdrum::UnitType& type) {
        return dynamic_cast<UnitsGroup*>(groupsFactory->Create(
            owner, &type,
            std::make_unique<Project_Valdrum::PathWithRoad>(
                from, to, std::vector<Project_Valdrum::AbstractControlPoint*>{from, to}),
            1));
    }
    // Needs a Body child with a renderer, so it fits the knight and not the ghost.
    static ColorRGBA Colour(UnitInGroup* unit) {
        return unit->gameObject()
            .Find("Body")
            ->GetComponent<engine::Renderer>()
            ->GetMaterial()
            .GetColor();
    }

    Project_Valdrum::UnitType& knight = AddUnitType(BonusTypes::ATTACK, "Knight", 0.0f, 1);
    Project_Valdrum::UnitType& ghost =
        AddUnitType(BonusTypes::ROAD, "Ghost", 0.0f, 1, 0.1f, /*withBody=*/false);
    Project_Valdrum::Village* a = Point("A", {0, 0, 0});
    Project_Valdrum::Village* b = Point("B", {3, 0, 0});
};

TEST_F(UnitInGroupTest, AUnitWearsItsOwnersColourAndChangesItWhenReused) {
    UnitInGroup* blue = Send(a, b, &human, knight)->Units().front();
    UnitInGroup* red = Send(b, a, &ai, knight)->Units().front();
    EXPECT_EQ(Colour(blue), human.color);
    EXPECT_EQ(Colour(red), ai.color);

    // Red is still marching, so blue is the knight the pool can hand back; it must come out with
    // the new owner's colour and full health.
    blue->Dead();
    UnitInGroup* again = Send(b, a, &ai, knight)->Units().front();
    EXPECT_EQ(again, blue);
    EXPECT_EQ(Colour(again), ai.color);
    EXPECT_EQ(again->Health(), 100);
}

TEST_F(UnitInGroupTest, AUnitInThePoolForgetsAGroupThatIsGone) {
    UnitsGroup* group = Send(a, b, &human, knight);
    UnitInGroup* unit = group->Units().front();
    EXPECT_EQ(unit->Group(), group);
    // The death of its one unit makes the group go, while the unit lives on in the pool and must
    // not keep a dangling pointer. The weak reference can still be asked after the group is
    // destroyed.
    const engine::WeakRef<UnitsGroup> groupLife(group);
    unit->Dead();
    ASSERT_TRUE(RunUntil([&] { return groupLife.IsGone(); }));
    EXPECT_EQ(unit->Group(), nullptr);
}

TEST_F(UnitInGroupTest, ATemplateWithoutRenderersCannotMarch) {
    // The garrison is switched to ghosts so that the group has one to send. The exception then
    // comes out of the factory call and names the clone, not the template.
    a->SetGarrison(&ghost, 20);
    try {
        Send(a, b, &human, ghost);
        ADD_FAILURE() << "a unit without renderers marched";
    } catch (const engine::MissingComponentException& e) {
        EXPECT_STREQ(e.what(),
                     "There is no mesh renderer attached to the 'Ghost(Clone)' game object or its "
                     "children");
    }
}

// The marching units the game ships: one template for every unit type a player can play.
TEST(ShippedUnitTemplates, EveryPlayableTypeHasAUnitTowersCanSee) {
    engine::Runtime runtime;
    auto& registry = runtime.Service<engine::ComponentRegistry>();
    engine::PhysicsTypes::Register(registry);
    engine::RenderTypes::Register(registry);
    Project_Valdrum::BattlefieldTypes::Register(registry);
    Project_Valdrum::PresentationTypes::Register(registry);
    Project_Valdrum::MovementTypes::Register(registry);
    auto& resources = runtime.Service<engine::Resources>();
    resources.SetRoot(VALDRUM_RESOURCES_DIR);
    auto* views =
        resources.Load<Project_Valdrum::UnitsViewsDatabase>("DataBases/UnitsViewsDatabase");
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Battle");
    auto* pool = scene.CreateGameObject("UnitsPool")->AddComponent<Project_Valdrum::UnitsPool>();
    pool->Construct(views);
    // Counted so that an empty or shortened database cannot pass by running the loop too few
    // times.
    int playable = 0;
    for (const Project_Valdrum::UnitInfo& info : views->Units()) {
        if (info.Bonus() == BonusTypes::PEASANT) {
            continue;
        }
        ++playable;
        SCOPED_TRACE(info.NameKey());
        UnitInGroup* unit = pool->Obtain(info.NameKey());
        EXPECT_EQ(unit->gameObject().Layer(), 11);
        auto* collider = unit->gameObject().GetComponent<engine::SphereCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->IsTrigger());
        EXPECT_LT(collider->Radius(), 0.2f);
        auto* wrapper =
            unit->gameObject().GetComponentInChildren<Project_Valdrum::RenderersWrapper>();
        ASSERT_NE(wrapper, nullptr);
        ASSERT_FALSE(wrapper->Renderers.empty());
        for (engine::Renderer* renderer : wrapper->Renderers) {
            ASSERT_NE(renderer, nullptr);
            // Each renderer in the wrapper must sit on the Body object itself, not on some other
            // child, and must have at least one material.
            EXPECT_EQ(&renderer->gameObject(), unit->gameObject().Find("Body"));
            EXPECT_FALSE(renderer->Materials().empty());
        }
    }
    EXPECT_EQ(playable, 3);
}

}  // namespace
}  // namespace ValdrumTests
