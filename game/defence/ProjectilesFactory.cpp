/*
 * Makes a tower projectile from a template, under the given parent, and returns it already active.
 * Both pointers are dereferenced unchecked, so neither may be null.
 */
#include "game/defence/ProjectilesFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/defence/TowerProjectile.h"
#include "game/pools/PoolSupport.h"

namespace Project_Valdrum {

IProjectile* ProjectilesFactory::CreateForTower(engine::Transform* parent,
                                                const TowerProjectile* original) {
    TowerProjectile* made = PoolSupport::MakeInstance(*original, parent->gameObject());
    made->gameObject().SetActive(true);
    return made;
}

}  // namespace Project_Valdrum
