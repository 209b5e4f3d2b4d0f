/*
 * Ties the session core's classes to the names by which scenes and data files refer to them, in
 * one call on the component registry. Components and data go in through different calls;
 * LocationsDataBase is the one registered as data. Renaming a C++ class does not touch these
 * texts, but changing a text breaks the files that use it.
 */
#include "game/core/CoreTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/core/AiInstaller.h"
#include "game/core/DataBasesInstaller.h"
#include "game/core/FactoriesInstaller.h"
#include "game/core/GameStarter.h"
#include "game/core/Location.h"
#include "game/core/LocationsDataBase.h"
#include "game/core/ManagersInstaller.h"
#include "game/core/PoolsInstaller.h"
#include "game/core/SceneObjectsInstaller.h"
#include "game/core/TestManagersInstaller.h"
#include "game/values/SceneLoader.h"

namespace Project_Valdrum {

void CoreTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<Location>("Location");
    registry.RegisterData<LocationsDataBase>("LocationsDataBase");
    registry.RegisterComponent<AiInstaller>("AiInstaller");
    registry.RegisterComponent<ManagersInstaller>("ManagersInstaller");
    // The text leaves out the C++ namespace: this class lives in Tests and SceneLoader below in
    // Quillet::Extensions, yet both are registered by the bare class name.
    registry.RegisterComponent<Tests::TestManagersInstaller>("TestManagersInstaller");
    registry.RegisterComponent<DataBasesInstaller>("DataBasesInstaller");
    registry.RegisterComponent<FactoriesInstaller>("FactoriesInstaller");
    registry.RegisterComponent<SceneObjectsInstaller>("SceneObjectsInstaller");
    registry.RegisterComponent<PoolsInstaller>("PoolsInstaller");
    registry.RegisterComponent<GameStarter>("GameStarter");
    registry.RegisterComponent<Quillet::Extensions::SceneLoader>("SceneLoader");
}

}  // namespace Project_Valdrum
