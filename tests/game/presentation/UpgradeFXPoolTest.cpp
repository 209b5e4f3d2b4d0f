/*
 * Tests how the effect pool hands out, takes back, refuses and destroys effects. The fixture
 * registers the component types and writes template files into the test's resources; the pool
 * reads them when it is made, so a test writes its effects before it calls MakePool. An effect
 * goes from Obtain to Release and back to Obtain, matched by its name at both ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/presentation/UpgradeFX.h"
#include "game/presentation/UpgradeFXPool.h"
#include "tests/game/pools/PoolFixture.h"
#include "tests/support/NamedParameter.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::UpgradeFX;
using Project_Valdrum::UpgradeFXPool;

class UpgradeFXPoolTest : public ::testing::Test, public PoolFixture {
  protected:
    UpgradeFXPoolTest() {
        // Registered by name, because the template texts name their components as strings, and the
        // types named there must be known before a pool reads them.
        auto& registry = runtime.Service<engine::ComponentRegistry>();
        engine::RenderTypes::Register(registry);
        registry.RegisterComponent<UpgradeFX>("UpgradeFX");
    }
    void Effect(const std::string& file, const std::string& name,
                const std::string& component = "UpgradeFX") const {
        // File and object name are separate, so that two files can hold templates of one name;
        // component replaces the effect for the template that lacks it.
        Write("Prefabs/FX/" + file,
              R"({"name": ")" + name +
                  R"(", "components": [{"type": "ParticleSystem"}, {"type": ")" + component +
                  R"("}]})");
    }
    void BothEffects() const {
        Effect("UpgradeAnimation", "UpgradeAnimation");
        Effect("UpgradeDoneAnimation", "UpgradeDoneAnimation");
    }
    static std::string Message(auto call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        // A call that throws nothing returns a text no check expects, so it shows up as a
        // mismatch.
        return "nothing";
    }
};

TEST_F(UpgradeFXPoolTest, AReleasedEffectServesTheNextRequestOfItsNameOnly) {
    BothEffects();
    auto* pool = MakePool<UpgradeFXPool>();
    UpgradeFX* first = pool->Obtain("UpgradeAnimation");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), "UpgradeAnimation(Clone)");
    EXPECT_EQ(first->gameObject().Parent(), &pool->gameObject());
    EXPECT_TRUE(first->gameObject().ActiveSelf());

    pool->Release(first);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    UpgradeFX* done = pool->Obtain("UpgradeDoneAnimation");
    EXPECT_NE(done, first);
    // The instance's own name works as well: the (Clone) ending makes no difference to which
    // template is meant.
    EXPECT_EQ(pool->Obtain("UpgradeAnimation(Clone)"), first);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    // first is in use again, so a third instance is made beside it and done.
    EXPECT_NE(pool->Obtain("UpgradeAnimation"), first);
    EXPECT_EQ(pool->gameObject().ChildCount(), 3u);
}

TEST_F(UpgradeFXPoolTest, ReleasedEffectsReadAsGoneToTheirLastUser) {
    BothEffects();
    auto* pool = MakePool<UpgradeFXPool>();
    UpgradeFX* fx = pool->Obtain("UpgradeAnimation");
    const engine::WeakRef<UpgradeFX> held(fx);
    pool->Release(fx);
    // The object still exists, inactive, in the pool; the weak reference goes because of the
    // release, not a destruction.
    EXPECT_TRUE(held.IsGone());
}

TEST_F(UpgradeFXPoolTest, NamesThatAreNoTemplateAreRefused) {
    BothEffects();
    auto* pool = MakePool<UpgradeFXPool>();
    EXPECT_EQ(Message([&] { pool->Obtain("Sparkles"); }),
              "Pool does not support Sparkles as Project_Valdrum::UpgradeFX");
    engine::GameObject* stranger = scene->CreateGameObject("Stranger(Clone)");
    stranger->AddComponent<engine::ParticleSystem>();
    auto* foreign = stranger->AddComponent<UpgradeFX>();
    EXPECT_EQ(Message([&] { pool->Release(foreign); }),
              "Pool does not support Stranger as Project_Valdrum::UpgradeFX");
    // The refused release leaves the object as it was, still active.
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(valdrum_test::NamedParameter([&] { pool->Release(nullptr); }), "fx");
}

TEST_F(UpgradeFXPoolTest, TwoTemplatesOfOneNameAreRefusedAtCreation) {
    Effect("A", "UpgradeAnimation");
    Effect("B", "UpgradeAnimation");
    EXPECT_EQ(Message([&] { MakePool<UpgradeFXPool>(); }),
              "There is more then one 'UpgradeAnimation' prefab in the folder");
}

TEST_F(UpgradeFXPoolTest, ATemplateWithoutTheEffectCannotBeRegistered) {
    Effect("UpgradeAnimation", "UpgradeAnimation", "Marker");
    EXPECT_THROW(MakePool<UpgradeFXPool>(), engine::MissingComponentException);
}

TEST_F(UpgradeFXPoolTest, ClearDestroysTheIdleEffects) {
    BothEffects();
    auto* pool = MakePool<UpgradeFXPool>();
    UpgradeFX* idle = pool->Obtain("UpgradeAnimation");
    UpgradeFX* busy = pool->Obtain("UpgradeAnimation");
    pool->Release(idle);
    pool->Clear();
    // The children are counted after a frame has run, by which time the idle effect has left the
    // pool.
    runtime.Frame(0.1f);
    ASSERT_EQ(pool->gameObject().ChildCount(), 1u);
    EXPECT_EQ(pool->gameObject().Child(0), &busy->gameObject());
    EXPECT_NE(pool->Obtain("UpgradeAnimation"), busy);
}

}  // namespace
}  // namespace ValdrumTests
