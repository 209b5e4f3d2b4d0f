#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace Project_Valdrum {

class IProjectile;
class TowerProjectile;

// Makes new projectile instances for the projectile pool, which asks only when it has no idle one.
class ProjectilesFactory {
  public:
    // A new active instance of the template under parent, made through the application's
    // container (the template needs nothing of the battle's); the user loads it.
    IProjectile* CreateForTower(engine::Transform* parent, const TowerProjectile* original);
};

}  // namespace Project_Valdrum
