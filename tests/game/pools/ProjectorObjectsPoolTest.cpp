/*
 * Checks that an idle instance of one template is not handed out for another: with an area
 * projector idle, a request for the battle one makes a new object.
 */
#include "game/pools/ProjectorObjectsPool.h"

#include <gtest/gtest.h>

#include "tests/game/pools/PoolFixture.h"

namespace {

using namespace ValdrumTests;

class ProjectorObjectsPoolTest : public ::testing::Test, public PoolFixture {};

TEST_F(ProjectorObjectsPoolTest, EachTemplateHasItsOwnIdleQueue) {
    // Pools look up the name inside the template, not the file name.
    Template("Battle", "BattleProjector");
    Template("Area", "ShootingAreaProjector");
    auto* pool = MakePool<MarkerPool>();
    Plate* area = pool->Obtain("ShootingAreaProjector");
    pool->Release(area);

    Plate* battle = pool->Obtain("BattleProjector");
    EXPECT_NE(battle, area);
    EXPECT_EQ(battle->gameObject().Name(), "BattleProjector(Clone)");
    EXPECT_EQ(pool->Obtain("ShootingAreaProjector"), area);
}

}  // namespace
