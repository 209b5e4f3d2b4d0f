/*
 * Gives the tower classes the string names under which templates refer to them. The strings are
 * separate from the C++ names, so a class can be renamed in code as long as its string stays the
 * same.
 */
#include "game/defence/DefenceTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerProjectile.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/defence/TowerShootingArea.h"
#include "game/defence/TowerTurret.h"

namespace Project_Valdrum {

void DefenceTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<Tower>("Tower");
    registry.RegisterComponent<TowerShootingArea>("TowerShootingArea");
    registry.RegisterComponent<TowerTurret>("TowerTurret");
    registry.RegisterComponent<TowerProjectile>("TowerProjectile");
    registry.RegisterComponent<TowerProjectilePool>("TowerProjectilePool");
}

}  // namespace Project_Valdrum
