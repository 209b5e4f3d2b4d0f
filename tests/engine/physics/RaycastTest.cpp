/*
 * Casts rays at sphere, box and plane colliders and checks which are hit, how far away and in what
 * order. The fixture makes a runtime with one scene and names two layers; Make then places objects
 * there, and their colliders are found through the runtime's Physics service. Most rays start at
 * height 50 and point straight down, so a distance is 50 minus the height of the surface hit. The
 * last test covers the layer names and masks by themselves, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ArgumentException.h"
#include "engine/core/KeyNotFoundException.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/Runtime.h"

namespace {

// These are layer indices, not masks: index 8 stands for bit 1 << 8 in a LayerMask.
constexpr int kClickable = 8;
constexpr int kUnits = 11;

class RaycastTest : public ::testing::Test {
  protected:
    // The names must be set before a test asks for a mask, since Mask throws on a name it does not
    // know. The runtime is already built when this body runs.
    RaycastTest() {
        physics().Layers().SetName(kClickable, "ClickableObjects");
        physics().Layers().SetName(kUnits, "Units");
    }
    engine::Physics& physics() { return rt.Service<engine::Physics>(); }
    engine::Scene& scene() { return *rt.GetScenes().ActiveScene(); }

    template <class C>
    C* Make(const std::string& name, glm::vec3 position, int layer) {
        // The collider is added last, when the object already has its position and layer.
        engine::GameObject* go = scene().CreateGameObject(name);
        go->GetTransform().SetPosition(position);
        go->SetLayer(layer);
        return go->AddComponent<C>();
    }

    // A ray straight down onto the ground at (x, z).
    static engine::Ray Down(float x, float z) { return {{x, 50, z}, {0, -1, 0}}; }

    static std::vector<std::string> Names(const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) {
            out.push_back(h.collider->gameObject().Name());
        }
        return out;
    }

    engine::Runtime rt;
    // scene() dereferences the active scene, so this one has to be created before any test body
    // runs, and after rt, which owns the scene list.
    engine::Scene& made = rt.GetScenes().CreateEmptyScene("Test");
};

TEST_F(RaycastTest, EachKindIsHitWhereItsTransformPutsIt) {
    auto* ground = Make<engine::PlaneCollider>("Ground", {0, 0, 0}, 0);
    auto* ball = Make<engine::SphereCollider>("Ball", {5, 0, 0}, kClickable);
    ball->SetRadius(1.0f);
    auto* crate = Make<engine::BoxCollider>("Crate", {-5, 0, 0}, kClickable);
    crate->SetSize({2, 4, 2});
    crate->SetCenter({0, 1, 0});
    auto* tile = Make<engine::PlaneCollider>("Tile", {0, 3, 10}, kClickable);
    tile->SetInfinite(false);
    tile->SetSize({2, 2});

    struct Case {
        engine::Ray ray;
        engine::Collider* expected;
        float distance;
    };
    // The ball's top is at 1, so 50 - 1 = 49. The crate is 4 high around height 1, so its top is
    // at 3 and the distance 47. The tile reaches only 1 to each side, so the ray at x = 1.5 misses
    // it and falls to the ground at 50.
    const std::vector<Case> cases = {
        {Down(5, 0), ball, 49},       {Down(-5, 0), crate, 47},   {Down(0, 10), tile, 47},
        {Down(1.5f, 10), ground, 50}, {Down(20, 20), ground, 50},
    };
    for (const Case& c : cases) {
        engine::RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(c.ray, hit));
        EXPECT_EQ(hit.collider, c.expected) << c.expected->gameObject().Name();
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.expected->gameObject().Name();
        EXPECT_EQ(hit.transform, &c.expected->transform());
        EXPECT_NEAR(glm::distance(hit.point, c.ray.GetPoint(c.distance)), 0.0f, 1e-4f);
    }
    (void)ground;
}

TEST_F(RaycastTest, MasksSelectLayersByName) {
    Make<engine::PlaneCollider>("Ground", {0, 0, 0}, 0);
    Make<engine::SphereCollider>("Point", {0, 0, 0}, kClickable);
    Make<engine::SphereCollider>("Unit", {0, 2, 0}, kUnits);
    const engine::LayerTable& layers = physics().Layers();

    struct Case {
        engine::LayerMask mask;
        std::string nearest;
    };
    // All three objects lie under the same ray, so the mask alone decides the result: Unit is the
    // highest and wins whenever its layer is included.
    const std::vector<Case> cases = {
        {layers.Mask({"ClickableObjects"}), "Point"},
        {layers.Mask({"Default"}), "Ground"},
        {layers.Mask({"Units", "Default"}), "Unit"},
        {engine::LayerMask::Everything(), "Unit"},
    };
    for (const Case& c : cases) {
        engine::RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(Down(0, 0), hit, engine::Physics::kNoLimit, c.mask));
        EXPECT_EQ(hit.collider->gameObject().Name(), c.nearest);
    }
    engine::RaycastHit hit;
    // No object is on layer 5, so nothing can be hit.
    EXPECT_FALSE(
        physics().Raycast(Down(0, 0), hit, engine::Physics::kNoLimit, engine::LayerMask::Of(5)));
    // The mask fits the ground, but it is 50 away and the limit is 10.
    EXPECT_FALSE(physics().Raycast(Down(0, 0), hit, 10.0f, layers.Mask({"Default"})));
}

TEST_F(RaycastTest, RaycastAllKeepsTheWorldsOrderWhileRaycastTakesTheNearest) {
    // Enabled far to near: the unsorted list keeps that order.
    Make<engine::SphereCollider>("Far", {0, 0, 0}, kClickable);
    Make<engine::SphereCollider>("Middle", {0, 5, 0}, kClickable);
    Make<engine::SphereCollider>("Near", {0, 10, 0}, kClickable);
    const auto mask = physics().Layers().Mask({"ClickableObjects"});
    EXPECT_EQ(Names(physics().RaycastAll(Down(0, 0), engine::Physics::kNoLimit, mask)),
              (std::vector<std::string>{"Far", "Middle", "Near"}));
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Down(0, 0), hit, engine::Physics::kNoLimit, mask));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Near");

    // A static collider comes after the moving ones; a slot freed before a step goes to the
    // next one enabled after it.
    auto* ground = Make<engine::SphereCollider>("Static", {0, -5, 0}, kClickable);
    ground->SetStatic(true);
    // Middle held the second place. Once the step has run, Late takes that place and is listed
    // second, although it was enabled last and is the nearest to the ray's start.
    scene().Find("Middle")->SetActive(false);
    physics().Step();
    Make<engine::SphereCollider>("Late", {0, 20, 0}, kClickable);
    std::vector<engine::RaycastHit> hits;
    physics().RaycastAll(Down(0, 0), hits, 100.0f, mask);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Far", "Late", "Near", "Static"}));
}

TEST_F(RaycastTest, InactiveAndDestroyedCollidersAreNotHit) {
    auto* ball = Make<engine::SphereCollider>("Ball", {0, 0, 0}, 0);
    EXPECT_EQ(physics().ColliderCount(), 1u);
    engine::RaycastHit hit;
    ball->gameObject().SetActive(false);
    EXPECT_FALSE(physics().Raycast(Down(0, 0), hit));
    ball->gameObject().SetActive(true);
    EXPECT_TRUE(physics().Raycast(Down(0, 0), hit));
    // The collider goes with its object at once, so ball must not be used after this line.
    scene().DestroyImmediate(&ball->gameObject());
    EXPECT_FALSE(physics().Raycast(Down(0, 0), hit));
    EXPECT_EQ(physics().ColliderCount(), 0u);
}

TEST_F(RaycastTest, ParentsRotateAndScaleTheShape) {
    engine::GameObject* parent = scene().CreateGameObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    engine::GameObject* child = scene().CreateGameObject("Child", parent);
    child->GetTransform().SetLocalPosition({0, 0, 1});  // 2 units along the parent's forward (+x)
    auto* box = child->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 0, 1});  // another 2 along +x
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Down(14, 0), hit));
    EXPECT_NEAR(hit.distance, 49.0f, 1e-4f);  // half height 0.5 scaled by 2
    // The box is centred at x = 10 + 2 + 2 = 14 and is 2 wide after scaling, so it covers 13 to
    // 15: 15.1 misses, 14.9 hits. In z it reaches 1 to each side, so 0.9 is still inside.
    EXPECT_FALSE(physics().Raycast(Down(15.1f, 0), hit));
    EXPECT_TRUE(physics().Raycast(Down(14.9f, 0.9f), hit));
    // A static collider is still cast against where it is now.
    box->SetStatic(true);
    parent->GetTransform().SetPosition({0, 0, 0});
    // With the parent at the origin the centre moves from 14 to 4. No Step runs in between, so the
    // cast itself has to use the current transform.
    EXPECT_TRUE(physics().Raycast(Down(4, 0), hit));
}

TEST(LayerTableTest, NamesLayersOnce) {
    engine::LayerTable layers;
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    EXPECT_EQ(layers.IndexOf("ClickableObjects"), -1);
    layers.SetName(8, "ClickableObjects");
    EXPECT_EQ(layers.IndexOf("ClickableObjects"), 8);
    // Each name sets the bit of its index, here 256 + 1 = 257.
    EXPECT_EQ(layers.Mask({"ClickableObjects", "Default"}).bits, (1u << 8) | 1u);
    EXPECT_THROW(layers.Mask({"Clickable"}), engine::KeyNotFoundException);
    // A name belongs to one layer at a time, layer 0 keeps its name Default, and indices end at
    // 31, one for each bit of the mask.
    EXPECT_THROW(layers.SetName(9, "ClickableObjects"), engine::ArgumentException);
    EXPECT_THROW(layers.SetName(0, "Ground"), engine::ArgumentException);
    EXPECT_THROW(layers.SetName(32, "Sky"), std::out_of_range);
    layers.SetName(8, "");
    EXPECT_EQ(layers.IndexOf("ClickableObjects"), -1);
    // Shifting a 32-bit value by 40 is undefined in C++, so an index beyond the mask has to be
    // answered with false, not with a shifted bit.
    EXPECT_FALSE(engine::LayerMask::Of(40).Contains(40));
}

}  // namespace
