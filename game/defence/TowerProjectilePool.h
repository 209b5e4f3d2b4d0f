#pragma once

#include <string>

#include "game/defence/ProjectilesFactory.h"
#include "game/defence/TowerProjectile.h"
#include "game/pools/ProjectilePool.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// The towers' shots, made from the templates of "Prefabs/Projectiles/Tower" and asked for as
// "TowerProjectile".
class TowerProjectilePool final : public ProjectilePool<TowerProjectile> {
  public:
    static constexpr const char* TOWER_PROJECTILE_FOLDER = "Prefabs/Projectiles/Tower";

    static void Describe(engine::TypeBuilder<TowerProjectilePool>& b) { (void)b; }

  protected:
    ReferenceMap CreateReferenceMap() override;
    // A new instance from the factory, under the pool's own object.
    TowerProjectile* InstantiateProjectile(const std::string& name) override;

  private:
    void LoadProjectilesFromFolder(const std::string& resourcesFolder, ReferenceMap& map);
};

}  // namespace Project_Valdrum
