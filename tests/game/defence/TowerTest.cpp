/*
 * Checks the tower's own rules: what injection demands, the garrison, the values of both levels,
 * upgrade and capture, and then the tower prefabs that ship with the game. Readiness is read by
 * comparing two numbers, since a tower is ready to fire when ShootProgress has reached ShootDelay.
 * A change of level or owner moves both, and several tests check that a ready tower stays ready
 * through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "TowerFixture.h"
#include "engine/core/MissingComponentException.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "game/Game.h"
#include "game/battlefield/TowerGarrison.h"
#include "game/defence/TowerTurret.h"
#include "tests/support/NamedParameter.h"

namespace Project_Valdrum::Tests {
namespace {

class TowerTest : public ::testing::Test, public TowerFixture {};

TEST_F(TowerTest, InjectionNamesWhatIsMissing) {
    // Added directly and not through the container, so that Construct can be called by hand with
    // one collaborator missing at a time.
    auto* tower = scene.CreateGameObject("Bare")->AddComponent<Tower>();
    using valdrum_test::NamedParameter;
    EXPECT_EQ(NamedParameter([&] { tower->Construct(nullptr, &sessions); }), "towerProjectilePool");
    EXPECT_EQ(NamedParameter([&] { tower->Construct(projectiles, nullptr); }), "sessionManager");
}

TEST_F(TowerTest, ATowerWithoutItsRangeIsReportedWhenItIsInjected) {
    // The prefab has neither a range child nor a reference to one.
    Write("Prefabs/Points/Blind", R"({"name": "Blind", "components": [{"type": "Tower"},
        {"type": "RecordingView"}]})");
    engine::GameObject* original = resources().Load<engine::GameObject>("Prefabs/Points/Blind");
    // Loading has already succeeded above; the error belongs to the injection.
    EXPECT_THROW(container->InstantiateWithInjection(*original), engine::MissingComponentException);
}

TEST_F(TowerTest, ProducesNothingAndKeepsOneUnitWhatever) {
    Tower* tower = SetUpTower(&human, 3);
    EXPECT_EQ(tower->UnitProduces(), nullptr);
    EXPECT_EQ(static_cast<int>(tower->MAX_LEVEL()), 2);
    EXPECT_NE(dynamic_cast<TowerGarrison*>(tower->Garrison()), nullptr);
    EXPECT_EQ(static_cast<int>(tower->Garrison()->MaxCount()), 1);
    // The maximum of 1 does not cut down the units that the garrison was given.
    EXPECT_EQ(tower->Garrison()->UnitsCount(), 3);
    EXPECT_EQ(tower->ShootingArea(),
              tower->gameObject().Find("Range")->GetComponent<TowerShootingArea>());
}

// Level, cost, defence, capacity and the wait between shots, at both levels.
TEST_F(TowerTest, LevelTable) {
    Tower* tower = SetUpTower(&human, 30);
    struct Row {
        int level;
        float delay;
        float defence;
    };
    // One tower goes through both rows, so level 1 has to come first; LevelUp then takes it to the
    // second.
    for (const Row& row : {Row{1, 1.0f, 1.5f}, Row{2, 0.7f, 2.0f}}) {
        if (row.level == 2) {
            tower->LevelUp();
        }
        SCOPED_TRACE(row.level);
        EXPECT_EQ(tower->Level(), row.level);
        // The cost reads the same at level 2, although that is the highest level.
        EXPECT_EQ(tower->LevelUpCost(), 25);
        EXPECT_FLOAT_EQ(tower->DefenceModifier(), row.defence);
        EXPECT_FLOAT_EQ(tower->ShootDelay(), row.delay);
        EXPECT_EQ(static_cast<int>(tower->Garrison()->MaxCount()), 1);
        EXPECT_EQ(static_cast<int>(tower->Damage()), 100);
    }
}

TEST_F(TowerTest, StartsReadyAndWaitsReadyWithoutATarget) {
    Tower* tower = MakeTower();
    // Before it has an owner the tower waits 1.2; setting one below changes this to the 1.0 of
    // level 1.
    EXPECT_FLOAT_EQ(tower->ShootDelay(), 1.2f);
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 1.2f);
    tower->SetGarrison(attack(), 1);
    tower->SetOwner(&neutral);
    EXPECT_FLOAT_EQ(tower->ShootDelay(), 1.0f);
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 1.0f);
    int shots = 0;
    tower->OnShoot().AddCallable([&](engine::Object*) { ++shots; });
    // Ticks without a target neither fire nor pile up: the progress stays at the delay instead of
    // growing past it.
    clock.Tick(25);
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 1.0f);
    EXPECT_EQ(shots, 0);
}

// A completed upgrade takes 25 units and four seconds; the ready tower stays ready.
TEST_F(TowerTest, UpgradeCostsTwentyFiveAndShortensTheWait) {
    Tower* tower = SetUpTower(&human, 26);
    tower->StartUpgrade();
    EXPECT_TRUE(tower->UpgradeInProgress());
    // The price is taken at the start and not on completion: 26 - 25 = 1.
    EXPECT_EQ(tower->Garrison()->UnitsCount(), 1);
    Frames(45);
    EXPECT_EQ(tower->Level(), 2);
    EXPECT_FLOAT_EQ(tower->ShootDelay(), 0.7f);
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 0.7f);
    // Enough units for the price again, so the refusal that follows comes from the level and not
    // from the cost.
    tower->Garrison()->Add(30);
    tower->StartUpgrade();
    EXPECT_FALSE(tower->UpgradeInProgress());
}

TEST_F(TowerTest, CaptureAtLevelTwoDropsToLevelOne) {
    Tower* tower = SetUpTower(&human, 1);
    tower->LevelUp();
    tower->SetOwner(&ai);
    EXPECT_EQ(tower->Level(), 1);
    EXPECT_FLOAT_EQ(tower->ShootDelay(), 1.0f);
    // The full share of the wait is kept: 0.7 of 0.7 becomes 1.0 of 1.0.
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 1.0f);
    EXPECT_FLOAT_EQ(tower->DefenceModifier(), 1.5f);
}

// The towers of the shipped locations, loaded with the game's types: each has its range, a
// still trigger, and a turret that follows that range.
TEST(ShippedTowers, CarryTheirRangeAndTurret) {
    engine::Runtime runtime;
    Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
    int towers = 0;
    for (engine::GameObject* location :
         runtime.Service<engine::Resources>().LoadAll<engine::GameObject>("Prefabs/Locations")) {
        // The argument takes in inactive children too, so a tower that is switched off in its
        // location is checked as well.
        for (Tower* tower : location->GetComponentsInChildren<Tower>(true)) {
            SCOPED_TRACE(tower->gameObject().Path());
            ++towers;
            TowerShootingArea* area = tower->ShootingArea();
            // An assertion that ends the test, since the lines below go through the pointer.
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->gameObject().Parent(), &tower->gameObject());
            auto* range = area->gameObject().GetComponent<engine::SphereCollider>();
            ASSERT_NE(range, nullptr);
            EXPECT_TRUE(range->IsTrigger());
            EXPECT_TRUE(range->IsStatic());
            EXPECT_GT(range->Radius(), 0.5f);
            EXPECT_NE(tower->gameObject().GetComponentInChildren<TowerTurret>(true), nullptr);
        }
    }
    // Without this the test would pass when no location, or no tower in one, was found.
    EXPECT_GE(towers, 3);
}

}  // namespace
}  // namespace Project_Valdrum::Tests
