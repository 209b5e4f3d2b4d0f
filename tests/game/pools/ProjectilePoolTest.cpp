#include "game/pools/ProjectilePool.h"

#include <gtest/gtest.h>

#include "engine/core/InvalidOperationException.h"
#include "tests/game/pools/PoolFixture.h"

namespace {

using namespace ValdrumTests;

class ProjectilePoolTest : public ::testing::Test, public PoolFixture {};

TEST_F(ProjectilePoolTest, NewInstancesComeFromTheFactoryAndReusedOnesDoNot) {
    Template("TowerProjectile", "TowerProjectile");
    auto* pool = MakePool<ShotPool>();
    Plate* shot = pool->Obtain("TowerProjectile");
    EXPECT_EQ(pool->Factory().made, 1);
    pool->Release(shot);
    EXPECT_EQ(pool->Obtain("TowerProjectile"), shot);
    EXPECT_EQ(pool->Factory().made, 1);
    pool->Obtain("TowerProjectile");
    EXPECT_EQ(pool->Factory().made, 2);
}

}  // namespace

namespace {

// Counts the hooks its object has run.
struct Wakeful : engine::Component {
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

class ProjectilesAheadTest : public ::testing::Test, public PoolFixture {
  protected:
    ProjectilesAheadTest() {
        runtime.Service<engine::ComponentRegistry>().RegisterComponent<Wakeful>("Wakeful");
        Write(std::string(kPlatesFolder) + "/TowerProjectile",
              R"({"name": "TowerProjectile", "position": [0, 2, 0],
                  "components": [{"type": "Plate"}, {"type": "Wakeful"}]})");
        pool = MakePool<ShotPool>();
        pool->gameObject().GetTransform().SetPosition({5, 0, 0});
    }
    ShotPool* pool = nullptr;
};

// Made ahead, a shot waits without having run a hook; handed out, it starts as a new one would,
// under the pool where the template puts it, before the factory makes any.
TEST_F(ProjectilesAheadTest, ShotsMadeAheadStartTheirLivesWhenHandedOut) {
    pool->GrowTo("TowerProjectile(Clone)", 2);
    EXPECT_EQ(pool->Factory().made, 0);
    for (int i = 0; i < 2; ++i) {
        Plate* shot = pool->Obtain("TowerProjectile");
        const Wakeful& hooks = *shot->gameObject().GetComponent<Wakeful>();
        EXPECT_EQ(hooks.awakes, 1);
        EXPECT_EQ(hooks.enables, 1);
        EXPECT_TRUE(shot->gameObject().ActiveInHierarchy());
        EXPECT_EQ(shot->gameObject().Parent(), &pool->gameObject());
        EXPECT_EQ(shot->gameObject().GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    }
    EXPECT_EQ(pool->Factory().made, 0);
    Plate* made = pool->Obtain("TowerProjectile");
    EXPECT_EQ(pool->Factory().made, 1);

    // Idle ones count toward what is asked for; an unknown template is refused.
    pool->Release(made);
    pool->GrowTo("TowerProjectile", 1);
    EXPECT_EQ(pool->Obtain("TowerProjectile"), made);
    EXPECT_THROW(pool->GrowTo("Arrow", 1), engine::InvalidOperationException);
}

TEST_F(ProjectilesAheadTest, ClearDestroysTheShotsMadeAhead) {
    pool->GrowTo("TowerProjectile", 3);
    pool->Clear();
    runtime.Frame(1.0f / 60.0f);
    pool->Obtain("TowerProjectile");
    EXPECT_EQ(pool->Factory().made, 1);
}

}  // namespace
