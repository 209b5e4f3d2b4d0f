/*
 * Checks how a control point wears its owner's colour and how upgrade effects play, using
 * templates written here as well as the effects the game ships. A village is instantiated through
 * the container, SetOwner repaints its listed renderers, and the tests read the colour back from
 * the materials. Effects come from a pool; Set places and starts one, and Stop ends it. A view
 * with nothing to paint and an effect without particles are both reported at creation, not at
 * first use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MissingComponentException.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Instantiate.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/battlefield/NeutralPlayer.h"
#include "game/battlefield/Village.h"
#include "game/presentation/ControlPointView.h"
#include "game/presentation/RenderersWrapper.h"
#include "game/presentation/UpgradeFX.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace Project_Valdrum::Tests {
namespace {

// Both materials of the template start out white, so a part that still reads white has not been
// painted by an owner.
const ColorRGBA kWhite{1, 1, 1, 1};
const ColorRGBA kRed{1, 0, 0, 1};
const ColorRGBA kGrey{0.5f, 0.5f, 0.5f, 1};

// A village as a location carries it: the painted body is a child with two renderers, one of
// them listed for the owner's colour.
constexpr const char* kPaintedVillage = R"({"name": "Village", "components": [
    {"type": "Village", "fields": {"_unitProduces": "ATTACK"}},
    {"type": "ControlPointView"}],
  "children": [{"name": "Body", "components": [
    {"type": "RenderersWrapper", "fields": {"Renderers": [{"path": "Body/Walls"}]}}],
    "children": [
      {"name": "Walls", "components": [{"type": "MeshRenderer",
        "fields": {"materials": [{"name": "Wall", "color": [1, 1, 1, 1]}]}}]},
      {"name": "Roof", "components": [{"type": "MeshRenderer",
        "fields": {"materials": [{"name": "Roof", "color": [1, 1, 1, 1]}]}}]}]}]})";

class ControlPointVisualsTest : public ::testing::Test, public BattlefieldFixture {
  protected:
    ControlPointVisualsTest() {
        // The type must exist before a village is made: the template names ATTACK as what it
        // produces, and Painted uses this first entry for the garrison.
        units.Units.emplace_back(BonusTypes::ATTACK, 0, 5, 10.0f, 0.3f);
        Write("Prefabs/Points/Painted", kPaintedVillage);
        Pool();
    }

    Village* Painted() {
        engine::GameObject* original =
            resources().Load<engine::GameObject>("Prefabs/Points/Painted");
        auto* village = container->InstantiateWithInjection(*original)->GetComponent<Village>();
        // The garrison is set to 0 units of that type. No owner is set here; each test chooses its
        // own.
        village->SetGarrison(&units.Units[0], 0);
        return village;
    }
    // Reads the current colour of a child of the body, so "Walls" is looked up as "Body/Walls".
    // The part must exist and have a renderer, since the results are used directly.
    static ColorRGBA Colour(Village* village, const char* part) {
        return village->gameObject()
            .Find(std::string("Body/") + part)
            ->GetComponent<engine::MeshRenderer>()
            ->GetMaterial()
            .GetColor();
    }

    HumanPlayer human{kRed, &sessions, bus};
    NeutralPlayer neutral{kGrey, &sessions, bus};
};

TEST_F(ControlPointVisualsTest, TwoPointsOfOneTemplateWearTheirOwnersColours) {
    Village* mine = Painted();
    Village* free = Painted();
    mine->SetOwner(&human);
    free->SetOwner(&neutral);
    // Read after the second village has been painted grey. If the two copies shared the template's
    // material, this wall would have turned grey too.
    EXPECT_EQ(Colour(mine, "Walls"), kRed);
    EXPECT_EQ(Colour(free, "Walls"), kGrey);
    // Only the listed renderers take the colour.
    EXPECT_EQ(Colour(mine, "Roof"), kWhite);
}

TEST_F(ControlPointVisualsTest, AChangeToNoOwnerKeepsTheColour) {
    Village* village = Painted();
    village->SetOwner(&human);
    // Without an owner there is no new colour to take, so the last one stays instead of going back
    // to the template's white.
    village->SetOwner(nullptr);
    EXPECT_EQ(Colour(village, "Walls"), kRed);
}

TEST_F(ControlPointVisualsTest, APointWithoutRenderersToPaintFailsAtCreation) {
    // The only wrapper sits on an inactive child and lists no renderers, which leaves the view
    // nothing to paint.
    Write("Prefabs/Points/Bare", R"({"name": "Bare", "components": [{"type": "ControlPointView"}],
        "children": [{"name": "Hidden", "active": false,
                      "components": [{"type": "RenderersWrapper"}]}]})");
    engine::GameObject* original = resources().Load<engine::GameObject>("Prefabs/Points/Bare");
    try {
        engine::Instantiate(*original, scene);
        FAIL() << "a view without renderers was made";
    } catch (const engine::MissingComponentException& e) {
        // The message has to say both what is missing and on which object, so that the template at
        // fault can be found. Only these fragments are compared, not the full wording.
        EXPECT_NE(std::string(e.what()).find("mesh renderer"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos) << e.what();
    }
}

TEST_F(ControlPointVisualsTest, TheEffectPlaysWhereItIsSetAndStops) {
    UpgradeFX* fx = pool->Obtain("UpgradeAnimation");
    auto* particles = fx->gameObject().GetComponent<engine::ParticleSystem>();
    // An effect fresh from the pool is silent until Set is called.
    EXPECT_FALSE(particles->IsPlaying());
    fx->Set(Vec3(2, 0, -3));
    EXPECT_EQ(fx->transform().Position(), Vec3(2, 0, -3));
    EXPECT_TRUE(particles->IsPlaying());
    fx->Stop();
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(ControlPointVisualsTest, AnEffectWithoutParticlesFailsAtCreation) {
    engine::GameObject* object = scene.CreateGameObject("Dull");
    // The exception comes out of AddComponent itself, so the particle system has to be on the
    // object before this component is added.
    EXPECT_THROW(object->AddComponent<UpgradeFX>(), engine::MissingComponentException);
}

}  // namespace
}  // namespace Project_Valdrum::Tests

namespace Project_Valdrum::Tests {
namespace {

// The effects the game ships load into the pool as they are.
TEST(UpgradeEffectsData, TheShippedEffectsLoad) {
    // Uses a runtime of its own in place of the fixture, so that resources come from the game's
    // folder and not from templates written by a test.
    engine::Runtime runtime;
    auto& registry = runtime.Service<engine::ComponentRegistry>();
    // The component types and the resource root are set up before the pool is made, so that they
    // are in place for whatever it loads.
    engine::RenderTypes::Register(registry);
    PresentationTypes::Register(registry);
    runtime.Service<engine::Resources>().SetRoot(VALDRUM_RESOURCES_DIR);
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Battle");
    auto* pool = scene.CreateGameObject("UpgradeFXPool")->AddComponent<UpgradeFXPool>();
    for (const char* name : {"UpgradeAnimation", "UpgradeDoneAnimation"}) {
        UpgradeFX* fx = pool->Obtain(name);
        // Ends the test if an effect is missing, because the lines after it dereference the
        // pointer.
        ASSERT_NE(fx, nullptr) << name;
        fx->Set(Vec3(0, 0, 0));
        EXPECT_TRUE(fx->gameObject().GetComponent<engine::ParticleSystem>()->IsPlaying()) << name;
        // Stopped before it goes back, so no effect is left playing in the pool.
        fx->Stop();
        pool->Release(fx);
    }
}

}  // namespace
}  // namespace Project_Valdrum::Tests
