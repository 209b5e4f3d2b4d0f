/*
 * Supplies the projectile pool with tower shots: it loads the templates from one folder and has
 * the factory build an instance from the template of the requested name.
 */
#include "game/defence/TowerProjectilePool.h"

#include "engine/core/InvalidCastException.h"
#include "engine/scene/GameObject.h"

namespace Project_Valdrum {

TowerProjectilePool::ReferenceMap TowerProjectilePool::CreateReferenceMap() {
    ReferenceMap map;
    LoadProjectilesFromFolder(TOWER_PROJECTILE_FOLDER, map);
    return map;
}

void TowerProjectilePool::LoadProjectilesFromFolder(const std::string& resourcesFolder,
                                                    ReferenceMap& map) {
    loadFromFolder(resourcesFolder, map);
}

TowerProjectile* TowerProjectilePool::InstantiateProjectile(const std::string& name) {
    IProjectile* made = factory->CreateForTower(&transform(), referenceMap().at(name));
    // The factory promises only an IProjectile, so the type is checked here; a null result fails
    // the cast as well and ends in the same exception.
    auto* projectile = dynamic_cast<TowerProjectile*>(made);
    if (!projectile) {
        throw engine::InvalidCastException("The projectile factory made no TowerProjectile for '" +
                                           name + "'");
    }
    return projectile;
}

}  // namespace Project_Valdrum
