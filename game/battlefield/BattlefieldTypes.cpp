#include "game/battlefield/BattlefieldTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/Tower.h"
#include "game/battlefield/TowerProjectile.h"
#include "game/battlefield/TowerShootingArea.h"
#include "game/battlefield/TowerTurret.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/battlefield/Village.h"
#include "game/core/BonusTypes.h"
#include "game/core/EnumRegistration.h"
#include "game/core/OwnerTypes.h"

namespace Project_Valdrum {

void BattlefieldTypes::Register(engine::ComponentRegistry& registry) {
    EnumRegistration::Register<OwnerTypes>(registry);
    EnumRegistration::Register<BonusTypes>(registry);
    registry.RegisterData<UnitType>("UnitType");
    registry.RegisterData<UnitInfo>("UnitInfo");
    registry.RegisterData<UnitsDataBase>("UnitsDataBase");
    registry.RegisterData<UnitsViewsDatabase>("UnitsViewsDatabase");
    registry.RegisterData<ColorScheme>("ColorScheme");
    registry.RegisterComponent<Castle>("Castle");
    registry.RegisterComponent<Village>("Village");
    registry.RegisterComponent<Tower>("Tower");
    registry.RegisterComponent<TowerShootingArea>("TowerShootingArea");
    registry.RegisterComponent<TowerTurret>("TowerTurret");
    registry.RegisterComponent<TowerProjectile>("TowerProjectile");
}

}  // namespace Project_Valdrum
