/*
 * Registers the battlefield's enums, data records and point components under the names by which
 * data refers to them. The strings are separate from the C++ class names, so renaming a class does
 * not require a new string, while changing a string breaks data that uses the old one.
 */
#include "game/battlefield/BattlefieldTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/battlefield/Village.h"
#include "game/contracts/BonusTypes.h"
#include "game/contracts/EnumRegistration.h"
#include "game/contracts/OwnerTypes.h"

namespace Project_Valdrum {

void BattlefieldTypes::Register(engine::ComponentRegistry& registry) {
    EnumRegistration::Register<OwnerTypes>(registry);
    EnumRegistration::Register<BonusTypes>(registry);
    registry.RegisterData<UnitType>("UnitType");
    registry.RegisterData<UnitInfo>("UnitInfo");
    registry.RegisterData<UnitsDataBase>("UnitsDataBase");
    registry.RegisterData<UnitsViewsDatabase>("UnitsViewsDatabase");
    registry.RegisterData<ColorScheme>("ColorScheme");
    // ControlPoint has no entry of its own; Castle brings in its fields through Base in
    // Castle::Describe.
    registry.RegisterComponent<Castle>("Castle");
    registry.RegisterComponent<Village>("Village");
}

}  // namespace Project_Valdrum
