#pragma once

// A battle built in code for the towers: the battlefield fixture with the projectile pool and
// its template, the session manager bound, and towers made from a template whose range is a
// child "Range".

#include <string>

#include "game/battlefield/AiPlayer.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/battlefield/NeutralPlayer.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/defence/TowerShootingArea.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace Project_Valdrum::Tests {

class TowerFixture : public BattlefieldFixture {
  public:
    TowerFixture() {
        Write("Prefabs/Projectiles/Tower/TowerProjectile", R"({"name": "TowerProjectile",
            "components": [{"type": "TowerProjectile", "fields": {"_speed": 5}}]})");
        units.Units.emplace_back(BonusTypes::ATTACK, 0, 5, 10.0f, 0.3f);
        human.SetUnitType(attack());
        ai.SetUnitType(attack());
        Pool();
        projectiles =
            scene.CreateGameObject("TowerProjectilePool")->AddComponent<TowerProjectilePool>();
        container->Bind<TowerProjectilePool>().FromInstance(projectiles);
    }

    UnitType* attack() { return &units.Units[0]; }

    // A tower as a location makes it, at `position`; `range` is the JSON of extra components
    // on its range object.
    Tower* MakeTower(const Vec3& position = Vec3(0.0f), const std::string& range = "") {
        const std::string path = "Prefabs/Points/Tower" + std::to_string(madePoints++);
        Write(path, R"({"name": "Tower", "position": [)" + std::to_string(position.x) + ", " +
                        std::to_string(position.y) + ", " + std::to_string(position.z) +
                        R"(], "components": [{"type": "Tower", "fields": {
                "shootingArea": {"path": "Range"},
                "_levelViews": [{"path": "L1"}, {"path": "L2"}]}},
              {"type": "RecordingView"}],
            "children": [{"name": "L1"}, {"name": "L2"},
              {"name": "Range", "components": [{"type": "TowerShootingArea"})" +
                        (range.empty() ? "" : ", " + range) + R"(]}]})");
        engine::GameObject* original = resources().Load<engine::GameObject>(path);
        auto* tower = container->InstantiateWithInjection(*original)->GetComponent<Tower>();
        location->points.push_back(tower);
        return tower;
    }

    // Garrison and owner, as the session manager sets a point up.
    Tower* SetUpTower(IPlayer* owner, int garrison = 1, const Vec3& position = Vec3(0.0f),
                      const std::string& range = "") {
        Tower* tower = MakeTower(position, range);
        tower->SetGarrison(attack(), garrison);
        tower->SetOwner(owner);
        return tower;
    }

    HumanPlayer human{ColorRGBA{1, 0, 0, 1}, &sessions, bus};
    AiPlayer ai{5.0, ColorRGBA{0, 0, 1, 1}, &sessions, bus};
    NeutralPlayer neutral{ColorRGBA{0.5f, 0.5f, 0.5f, 1}, &sessions, bus};
    TowerProjectilePool* projectiles = nullptr;
};

}  // namespace Project_Valdrum::Tests
