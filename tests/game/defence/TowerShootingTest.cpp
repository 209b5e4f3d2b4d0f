/*
 * Checks how a tower finds enemies in its range, times its shots and sends projectiles that hit or
 * return to the pool. The fixture binds the services in a container; MakeTower writes the prefabs
 * as JSON and instantiates the tower from them, so it comes before any use of the tower, area or
 * turret fields. Two separate steps drive the tests: frames bring contacts and flight up to date,
 * while raising the clock's tick moves the reload on. A test can therefore reload a tower with its
 * shots frozen in the air, or let a shot land without reloading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/physics/SphereCollider.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "game/defence/DefenceTypes.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerProjectile.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/defence/TowerShootingArea.h"
#include "game/defence/TowerTurret.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/ValdrumMath.h"
#include "tests/game/movement/MovementFixture.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::BonusTypes;
using Project_Valdrum::Tower;
using Project_Valdrum::TowerProjectile;
using Project_Valdrum::TowerProjectilePool;
using Project_Valdrum::TowerShootingArea;
using Project_Valdrum::TowerTurret;
using Project_Valdrum::UnitInGroup;
using Project_Valdrum::UnitsGroup;
using Project_Valdrum::UnitType;
using Project_Valdrum::Village;

// A tower at the origin with a range of 1 and a turret, made from a template through the
// scene's container; villages far off to send units from, and the human's Home inside the range
// for them to go to; marching units carry a collider.
// Statues do not walk, so they stay where a test puts them; nothing flies unless frames run.
class TowerShootingTest : public ::testing::Test, protected MovementFixture {
  protected:
    TowerShootingTest() {
        // The prefabs in MakeTower name their components by type, so the types have to be
        // registered before any of them is loaded.
        auto& registry = runtime.Service<engine::ComponentRegistry>();
        Project_Valdrum::BattlefieldTypes::Register(registry);
        Project_Valdrum::DefenceTypes::Register(registry);
        // The range notices units through contacts, which need a collider on the unit; adding it
        // to the templates gives one to the units made from them.
        for (const auto& original : templates) {
            original->AddComponent<engine::SphereCollider>();
        }
        Ready();
        container =
            std::make_shared<engine::Container>(*scene, engine::Container::Application(runtime));
        scene->SetContainer(container);
        // The bindings have to be in place before MakeTower, whose InstantiateWithInjection takes
        // the tower's collaborators from this container.
        container->Bind<Project_Valdrum::ITimeManager>().FromInstance(&clock);
        container->Bind<Project_Valdrum::Events::IEventBus>().FromInstance(bus);
        container->Bind<Project_Valdrum::IUpgradeFXPool>()
            .To<Project_Valdrum::UpgradeFXPool>()
            .FromInstance(fxPool);
        container->Bind<Project_Valdrum::ISessionManager>().FromInstance(&sessions);
        Hold(west, walker, 50, &human);
        Hold(east, walker, 50, &ai);
        // Home starts empty, so that a single arrival shows as a count of exactly 1.
        Hold(home, walker, 0, &human);
        Connect(west, home);
        Connect(east, home);
    }

    // The pool, with shots of the given speed, and the tower, owned by `owner`.
    Tower* MakeTower(FakePlayer* owner, float projectileSpeed = 5.0f) {
        // A speed of 5 is written as 5.000000, which is still a valid JSON number. A speed of 0
        // leaves the shot hanging, so a test can run frames without losing its target to a hit.
        Write("Prefabs/Projectiles/Tower/TowerProjectile",
              R"({"name": "TowerProjectile", "components": [{"type": "TowerProjectile",
                  "fields": {"_speed": )" +
                  std::to_string(projectileSpeed) + "}}]}");
        projectiles =
            scene->CreateGameObject("TowerProjectilePool")->AddComponent<TowerProjectilePool>();
        // Tower::Construct takes the pool, so it is bound before the tower is instantiated.
        container->Bind<TowerProjectilePool>().FromInstance(projectiles);
        // Both references are paths from the prefab's root, so the tower and its turret share the
        // one area on the Range child.
        Write("Prefabs/Tower", R"({"name": "Tower", "components": [
            {"type": "Tower", "fields": {"shootingArea": {"path": "Range"}}}, {"type": "PlainView"}],
          "children": [
            {"name": "Range", "components": [{"type": "SphereCollider"}, {"type": "TowerShootingArea"}]},
            {"name": "Turret", "components": [{"type": "TowerTurret",
              "fields": {"_shootingArea": {"path": "Range"}}}]}]})");
        auto* original =
            runtime.Service<engine::Resources>().Load<engine::GameObject>("Prefabs/Tower");
        tower = container->InstantiateWithInjection(*original)->GetComponent<Tower>();
        auto* range = tower->gameObject().Find("Range")->GetComponent<engine::SphereCollider>();
        // The positions in the tests are chosen against this radius: 0.5, 0.6 and 0.8 lie inside,
        // 3 and 5 outside.
        range->SetRadius(1.0f);
        range->SetTrigger(true);
        area = tower->ShootingArea();
        turret = tower->gameObject().Find("Turret")->GetComponent<TowerTurret>();
        Hold(tower, walker, 1, owner);
        tower->OnShoot().AddCallable([this](engine::Object*) { ++shots; });
        return tower;
    }

    void Write(const std::string& path, const std::string& text) const {
        const auto file = root / (path + ".json");
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is complete before
        // the caller loads it.
        std::ofstream(file) << text;
    }

    // A statue of `owner`, put down at `at`; it enters the range at the next frame's contacts.
    UnitInGroup* Statue(FakePlayer* owner, Vec3 at) {
        Village* from = owner == &human ? west : east;
        auto route = Project_Valdrum::ValdrumMath::DijkstraPath(from, home);
        // Without a route the two end points serve as the path. The unit is put in place by hand
        // afterwards, so the way there does not matter.
        auto path = std::make_unique<Project_Valdrum::PathWithRoad>(
            from, home,
            route ? *route : std::vector<Project_Valdrum::AbstractControlPoint*>{from, home});
        auto* group =
            dynamic_cast<UnitsGroup*>(groupsFactory->Create(owner, &statue, std::move(path), 1));
        // The group was asked for one unit, so the last one is the one just made.
        UnitInGroup* unit = group->Units().back();
        unit->Place(at);
        return unit;
    }

    // Clock ticks until the next shot: how many, or 0 within the limit.
    int TicksToShot(int limit = 50) {
        // Shots fired before the call do not count. Counting starts at 1, so 0 is free to mean
        // that no shot came.
        const int before = shots;
        for (int t = 1; t <= limit; ++t) {
            // Raised by hand and without a frame, so units and projectiles stay where they are
            // while the tower reloads.
            clock.onTick.Raise(&clock, 0.0f);
            if (shots > before) {
                return t;
            }
        }
        return 0;
    }

    // Keeps the area's own order, so tests can compare it with the order in which the units came
    // in.
    std::vector<UnitInGroup*> InRange() const {
        std::vector<UnitInGroup*> out;
        for (const auto& ref : area->UnitsInRange()) {
            out.push_back(ref.Get());
        }
        return out;
    }

    // The oldest entry of the tower's list, or null when nothing is in the air; tests check for
    // null before using it.
    TowerProjectile* Flying() const {
        const auto& list = tower->ActiveProjectiles();
        return list.empty() ? nullptr : list.front().Get();
    }

    // Field initialisers run before the constructor body, so the unit types and villages exist by
    // the time it adds colliders, calls Ready() and fills the garrisons.
    UnitType& walker = AddUnitType(BonusTypes::ATTACK, "Walker", 1.0f, 1);
    UnitType& statue = AddUnitType(BonusTypes::DEFENCE, "Statue", 0.0f, 1);
    Village* west = Point("West", {-10, 0, 0});
    Village* east = Point("East", {10, 0, 0});
    // 0.8 from the tower at the origin, hence inside the range of 1.
    Village* home = Point("Home", {0, 0, -0.8f});
    std::shared_ptr<engine::Container> container;
    TowerProjectilePool* projectiles = nullptr;
    Tower* tower = nullptr;
    TowerShootingArea* area = nullptr;
    TowerTurret* turret = nullptr;
    int shots = 0;
};

// The tower starts loaded, so the frame that reports the contact also brings the shot, with no
// tick needed. The friendly unit is left out because of its owner, the third because it stands 3
// away.
TEST_F(TowerShootingTest, TheFirstHostileUnitToEnterIsFiredAtAtOnce) {
    MakeTower(&ai);
    UnitInGroup* friendly = Statue(&ai, {0.3f, 0, 0});
    UnitInGroup* u = Statue(&human, {0.5f, 0, 0});
    UnitInGroup* outside = Statue(&human, {3.0f, 0, 0});
    Frames(1);
    EXPECT_EQ(InRange(), (std::vector<UnitInGroup*>{u}));
    EXPECT_EQ(area->Target(), u);
    EXPECT_EQ(shots, 1);
    // Firing uses up the wait: progress is back at zero, and the next shot needs the full delay.
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 0.0f);
    ASSERT_NE(Flying(), nullptr);
    EXPECT_EQ(Flying()->Owner(), &ai);
    EXPECT_EQ(Flying()->Damage(), 100);
    EXPECT_EQ(Flying()->Destination(), u->Position());
    ASSERT_TRUE(turret->LookTarget().has_value());
    EXPECT_EQ(*turret->LookTarget(), u->Position());
    (void)friendly;
    (void)outside;
}

// A tower kept busy (no frames run, so the shot never lands) fires on every 10th tick at level
// 1 and every 7th at level 2.
struct RhythmCase {
    int level;
    int ticks;
};
class TowerRhythmTest : public TowerShootingTest,
                        public ::testing::WithParamInterface<RhythmCase> {};

// The first shot comes from the loaded state and says nothing about the rhythm, so two further
// waits are measured. The second one shows that the count starts afresh after a shot.
TEST_P(TowerRhythmTest, FiresOnEveryNthTick) {
    MakeTower(&ai);
    if (GetParam().level == 2) {
        tower->LevelUp();
    }
    Statue(&human, {0.5f, 0, 0});
    Frames(1);
    ASSERT_EQ(shots, 1);
    EXPECT_EQ(TicksToShot(), GetParam().ticks);
    EXPECT_EQ(TicksToShot(), GetParam().ticks);
    // The shot on entry and the two timed ones, all still in the air.
    EXPECT_EQ(tower->ActiveProjectiles().size(), 3u);
}

// A tick adds 0.1 to the progress: a delay of 1.0 takes 10 ticks, one of 0.7 takes 7.
INSTANTIATE_TEST_SUITE_P(Levels, TowerRhythmTest,
                         ::testing::Values(RhythmCase{1, 10}, RhythmCase{2, 7}));

TEST_F(TowerShootingTest, ALevelChangeKeepsTheShareOfTheWaitDone) {
    MakeTower(&ai);
    Statue(&human, {0.5f, 0, 0});
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        clock.onTick.Raise(&clock, 0.0f);
    }
    // Five ticks of 0.1 against a delay of 1.0.
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 0.5f);
    tower->LevelUp();
    EXPECT_FLOAT_EQ(tower->ShootDelay(), 0.7f);
    // Half of the wait was done, so half of the new one is: 0.5 / 1.0 * 0.7 = 0.35.
    EXPECT_FLOAT_EQ(tower->ShootProgress(), 0.35f);
    // From 0.35 three ticks reach 0.65, still short of 0.7; the fourth passes it.
    EXPECT_EQ(TicksToShot(), 4);
    // Captured at level 2, half-way through a wait of 0.7 s: level 1, same share of 1 s.
    for (int i = 0; i < 2; ++i) {
        clock.onTick.Raise(&clock, 0.0f);
    }
    // Two ticks after the shot the progress is 0.2 of 0.7. The capture brings the delay back to
    // 1.0, and the same share of that is about 0.286.
    tower->SetOwner(&neutral);
    EXPECT_EQ(tower->Level(), 1);
    EXPECT_FLOAT_EQ(tower->ShootDelay(), 1.0f);
    EXPECT_NEAR(tower->ShootProgress(), 0.2f / 0.7f, 1e-6);
}

TEST_F(TowerShootingTest, TheTargetLeavingMakesAnotherOneInRangeTheTarget) {
    MakeTower(&ai, 0.0f);
    // Comes in a frame ahead of the others, which settles that it is the target.
    UnitInGroup* u1 = Statue(&human, {0.5f, 0, 0});
    Frames(1);
    UnitInGroup* u2 = Statue(&human, {0, 0, 0.5f});
    UnitInGroup* u3 = Statue(&human, {-0.5f, 0, 0});
    Frames(1);
    ASSERT_EQ(area->Target(), u1);
    ASSERT_EQ(InRange(), (std::vector<UnitInGroup*>{u1, u2, u3}));
    const Vec3 faced = *turret->LookTarget();
    // Still within the radius of 1, so the unit moves without leaving the range.
    u1->Place({0.8f, 0, 0});
    Frames(1);
    // The turret faces where the target was chosen, not where it went.
    EXPECT_EQ(*turret->LookTarget(), faced);
    u1->Place({5, 0, 0});
    Frames(1);
    EXPECT_EQ(InRange(), (std::vector<UnitInGroup*>{u2, u3}));
    // Either of the remaining units may be picked; the test does not rely on which.
    UnitInGroup* next = area->Target();
    EXPECT_TRUE(next == u2 || next == u3);
    EXPECT_EQ(*turret->LookTarget(), next->Position());
    // A non-target leaving changes nothing; the last one leaving clears the target.
    UnitInGroup* other = next == u2 ? u3 : u2;
    other->Place({5, 0, 1});
    Frames(1);
    EXPECT_EQ(area->Target(), next);
    next->Place({5, 0, 2});
    Frames(1);
    EXPECT_EQ(area->Target(), nullptr);
    EXPECT_TRUE(InRange().empty());
    EXPECT_FALSE(turret->LookTarget().has_value());
}

TEST_F(TowerShootingTest, AUnitThatDiesLeavesTheRange) {
    MakeTower(&ai, 0.0f);
    UnitInGroup* u1 = Statue(&human, {0.5f, 0, 0});
    UnitInGroup* u2 = Statue(&human, {-0.5f, 0, 0});
    Frames(1);
    ASSERT_EQ(area->Target(), u1);
    // No frame runs before the checks: the death itself takes the unit off the list and passes the
    // target on, without waiting for a contact to end.
    u1->Dead();
    EXPECT_EQ(InRange(), (std::vector<UnitInGroup*>{u2}));
    EXPECT_EQ(area->Target(), u2);
}

TEST_F(TowerShootingTest, ACaptureDropsTheCaptorsUnitsAndPicksAgain) {
    // To a neutral tower the units of both players are hostile, so all three are taken up.
    MakeTower(&neutral, 0.0f);
    UnitInGroup* h1 = Statue(&human, {0.5f, 0, 0});
    UnitInGroup* h2 = Statue(&human, {0, 0, 0.5f});
    UnitInGroup* a1 = Statue(&ai, {-0.5f, 0, 0});
    Frames(1);
    ASSERT_EQ(InRange(), (std::vector<UnitInGroup*>{h1, h2, a1}));
    // The change of owner filters the list at once, with no frame in between. Only the computer's
    // unit is still hostile.
    tower->SetOwner(&human);
    EXPECT_EQ(InRange(), (std::vector<UnitInGroup*>{a1}));
    EXPECT_EQ(area->Target(), a1);
    tower->SetOwner(&ai);
    EXPECT_TRUE(InRange().empty());
    EXPECT_EQ(area->Target(), nullptr);
    // Units that were inside all along are not taken up again until they come back in.
    Frames(2);
    EXPECT_TRUE(InRange().empty());
    // The frame outside ends the contact and the frame inside begins a new one. The human's other
    // unit has not moved, so it stays off the list.
    h1->Place({5, 0, 0});
    Frames(1);
    h1->Place({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(InRange(), (std::vector<UnitInGroup*>{h1}));
}

TEST_F(TowerShootingTest, AShotFliesToWhereTheTargetStoodAndKillsItWhereverItIs) {
    MakeTower(&ai);
    UnitInGroup* u = Statue(&human, {0.6f, 0, 0});
    UnitInGroup* bystander = Statue(&human, {0, 0, 3});
    Frames(1);
    TowerProjectile* shot = Flying();
    ASSERT_NE(shot, nullptr);
    const Vec3 aimed = shot->Destination();
    EXPECT_EQ(aimed, Vec3(0.6f, 0, 0));
    // Moved after the shot was aimed, to 0.2 from the bystander: a hit that went by place would
    // strike the wrong unit or none.
    u->Place({0, 0, 3.2f});
    // The weak reference can tell that the unit is gone, which a plain pointer cannot.
    engine::WeakRef<UnitInGroup> target(u);
    ASSERT_TRUE(RunUntil([&] { return target.IsGone(); }, 50, 0.02f));
    // At speed 5 a frame of 0.02 s covers 0.1, so the shot may stop up to one step short.
    EXPECT_LE(glm::distance(shot->transform().Position(), aimed), 0.1f);
    EXPECT_FALSE(shot->gameObject().ActiveSelf());
    EXPECT_TRUE(tower->ActiveProjectiles().empty());
    EXPECT_TRUE(bystander->gameObject().ActiveSelf());
}

TEST_F(TowerShootingTest, AShotWhoseTargetIsGoneHidesAndKillsNobody) {
    MakeTower(&ai);
    UnitInGroup* u = Statue(&human, {0.6f, 0, 0});
    Frames(1);
    TowerProjectile* shot = Flying();
    ASSERT_NE(shot, nullptr);
    // A friendly unit on the very spot aimed at, to show that the landing shot does not take
    // whoever stands there.
    UnitInGroup* standIn = Statue(&ai, {0.6f, 0, 0});
    u->Dead();
    Frames(20, 0.02f);
    EXPECT_FALSE(shot->gameObject().ActiveSelf());
    EXPECT_TRUE(tower->ActiveProjectiles().empty());
    EXPECT_TRUE(standIn->gameObject().ActiveSelf());
    // Back in the pool: the next shot, once the tower has reloaded, reuses it.
    Statue(&human, {0, 0, 0.6f});
    // The new enemy is in range now, but no tick has passed since the last shot, so the tower has
    // its whole wait of 10 ticks ahead.
    Frames(1);
    EXPECT_EQ(Flying(), nullptr);
    EXPECT_EQ(TicksToShot(), 10);
    // The same pointer as before shows that the projectile was reused and not made anew.
    EXPECT_EQ(Flying(), shot);
}

TEST_F(TowerShootingTest, TheSessionEndTakesTheShotsAndStopsTheTower) {
    MakeTower(&ai, 0.0f);
    Statue(&human, {0.5f, 0, 0});
    Frames(1);
    TowerProjectile* shot = Flying();
    ASSERT_NE(shot, nullptr);
    sessions.EndSession(nullptr);
    EXPECT_FALSE(shot->gameObject().ActiveSelf());
    EXPECT_TRUE(tower->ActiveProjectiles().empty());
    // The enemy is still in range and 30 ticks are three full waits, so silence here means that
    // the tower has stopped.
    EXPECT_EQ(TicksToShot(30), 0);
}

// A unit that settles into a point inside the range goes back to the pool; the range lets it
// go with the contact that ends then.
TEST_F(TowerShootingTest, AUnitSettlingInAPointLeavesTheRange) {
    // With a moving shot the walker would be killed before it could reach Home.
    MakeTower(&ai, 0.0f);
    auto route = Project_Valdrum::ValdrumMath::DijkstraPath(west, home);
    ASSERT_TRUE(route.has_value());
    groupsFactory->Create(&human, &walker,
                          std::make_unique<Project_Valdrum::PathWithRoad>(west, home, *route), 1);
    // Waiting for the target first proves that the walker was in the range; otherwise the empty
    // list at the end would show nothing.
    ASSERT_TRUE(RunUntil([&] { return area->Target() != nullptr; }, 1000, 0.02f));
    ASSERT_TRUE(RunUntil([&] { return home->Garrison()->UnitsCount() == 1; }, 1000, 0.02f));
    EXPECT_TRUE(InRange().empty());
    EXPECT_EQ(area->Target(), nullptr);
}

}  // namespace
}  // namespace ValdrumTests
