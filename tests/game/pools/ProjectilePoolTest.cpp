/*
 * Checks that a projectile pool turns to its factory only when no idle instance is left: the count
 * is 1 after the first shot, still 1 after its reuse, and 2 once the queue is empty.
 */
#include "game/pools/ProjectilePool.h"

#include <gtest/gtest.h>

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
