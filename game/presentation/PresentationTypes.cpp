/*
 * Enters the presentation components in the registry, pairing a C++ type with the string key it
 * goes by. Templates refer to components by name, so a key changed here has to change in the
 * templates that use it as well.
 */
#include "game/presentation/PresentationTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/presentation/BattleProjector.h"
#include "game/presentation/BattleProjectorsPool.h"
#include "game/presentation/ControlPointUpgradeButton.h"
#include "game/presentation/ControlPointUpgradeProgressbar.h"
#include "game/presentation/ControlPointView.h"
#include "game/presentation/HUDCastleHealthPool.h"
#include "game/presentation/HUDControlPointsPool.h"
#include "game/presentation/HUDTextPool.h"
#include "game/presentation/HUDUnitsGroupPool.h"
#include "game/presentation/ProjectorsController.h"
#include "game/presentation/RenderersWrapper.h"
#include "game/presentation/RoadView.h"
#include "game/presentation/SelectProjector.h"
#include "game/presentation/UpgradeFX.h"
#include "game/presentation/UpgradeFXPool.h"

namespace Project_Valdrum {

void PresentationTypes::Register(engine::ComponentRegistry& registry) {
    // The key leaves out the namespace: Projectors::BattleProjector goes in as "BattleProjector".
    // Two classes of one name in different namespaces would therefore compete for the same key.
    registry.RegisterComponent<Projectors::BattleProjector>("BattleProjector");
    registry.RegisterComponent<BattleProjectorsPool>("BattleProjectorsPool");
    registry.RegisterComponent<ControlPointView>("ControlPointView");
    registry.RegisterComponent<Projectors::ProjectorsController>("ProjectorsController");
    registry.RegisterComponent<RenderersWrapper>("RenderersWrapper");
    registry.RegisterComponent<RoadView>("RoadView");
    registry.RegisterComponent<Projectors::SelectProjector>("SelectProjector");
    registry.RegisterComponent<UpgradeFX>("UpgradeFX");
    registry.RegisterComponent<UpgradeFXPool>("UpgradeFXPool");
    // The overlay's elements, their pools and the plate's upgrade widgets.
    registry.RegisterComponent<HUDControlPoint>("HUDControlPoint");
    // The HUDText type reaches this code through HUDTextPool.h, as HUDUnitsGroup does through its
    // own pool's header, so dropping a pool's include would break the element's registration too.
    registry.RegisterComponent<HUDText>("HUDText");
    registry.RegisterComponent<HUDCastleHealth>("HUDCastleHealth");
    registry.RegisterComponent<HUDUnitsGroup>("HUDUnitsGroup");
    // An element and its pool are separate components with separate keys: "HUDText" is the number
    // itself, "HUDTextPool" the pool that makes it.
    registry.RegisterComponent<HUDTextPool>("HUDTextPool");
    registry.RegisterComponent<HUDControlPointsPool>("HUDControlPointsPool");
    registry.RegisterComponent<HUDCastleHealthPool>("HUDCastleHealthPool");
    registry.RegisterComponent<HUDUnitsGroupPool>("HUDUnitsGroupPool");
    registry.RegisterComponent<ControlPointUpgradeButton>("ControlPointUpgradeButton");
    registry.RegisterComponent<ControlPointUpgradeProgressbar>("ControlPointUpgradeProgressbar");
}

}  // namespace Project_Valdrum
