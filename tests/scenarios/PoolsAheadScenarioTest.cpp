// A battle's pools are grown ahead: the groups and shots of a minute of battle take units and
// projectiles made before, and make none.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/composition/PoolsWarmer.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerProjectile.h"
#include "game/movement/UnitInGroup.h"
#include "tests/support/ScriptedGame.h"

namespace {

using Project_Valdrum::PoolsWarmer;
using Project_Valdrum::Tower;
using Project_Valdrum::TowerProjectile;
using Project_Valdrum::UnitInGroup;

TEST(PoolsAheadScenario, AMinuteOfBattleTakesWhatWasMadeAhead) {
    valdrum_test::ScriptedGame game;
    game.Start("Battle");
    // The second location, the Ridge, has a tower between the castles.
    game.Play(R"([{"select_unit": "ROAD"}, {"frames": 1}, {"menu": "open"},
                  {"menu": "surrender"}, {"frames": 1}, {"next": true},
                  {"select_unit": "ROAD"}, {"frames": 1}])",
              "pools");
    engine::Scene& scene = *game.runtime.GetScenes().ActiveScene();
    const auto units = [&] { return scene.FindObjectsOfType<UnitInGroup>(true).size(); };
    const auto shots = [&] { return scene.FindObjectsOfType<TowerProjectile>(true).size(); };
    const std::size_t unitsMade = units();
    const std::size_t shotsMade = shots();
    EXPECT_GE(unitsMade, 3u * PoolsWarmer::UNITS_PER_TYPE) << "three marching unit types";
    EXPECT_GE(shotsMade, Tower::SHOTS_IN_FLIGHT);
    int fired = 0;
    for (Tower* tower : scene.FindObjectsOfType<Tower>()) {
        tower->OnShoot().AddCallable([&fired](engine::Object*) { ++fired; });
    }

    // Groups set out from both sides, walk into the tower's fire and fight on the roads.
    game.Play(R"([{"swipe": ["HomeCastle", "Hamlet"]}, {"until_clock": 15},
                  {"swipe": ["Hamlet", "RidgeTower"]}, {"until_clock": 40},
                  {"swipe": ["HomeCastle", "RidgeTower"]}, {"until_clock": 60}])",
              "pools");
    EXPECT_GT(fired, 0);
    EXPECT_EQ(units(), unitsMade);
    EXPECT_EQ(shots(), shotsMade);
}

}  // namespace
