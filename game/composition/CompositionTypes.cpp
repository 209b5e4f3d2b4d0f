/*
 * Ties the class names used in scene data to the C++ component types, so that a scene can create
 * them by name. Register has to run before a scene naming one of them is loaded.
 */
#include "game/composition/CompositionTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/composition/AiInstaller.h"
#include "game/composition/DataBasesInstaller.h"
#include "game/composition/FactoriesInstaller.h"
#include "game/composition/GameStarter.h"
#include "game/composition/ManagersInstaller.h"
#include "game/composition/PoolsInstaller.h"
#include "game/composition/SceneObjectsInstaller.h"
#include "game/composition/TestManagersInstaller.h"
#include "game/values/SceneLoader.h"

namespace Project_Valdrum {

void CompositionTypes::Register(engine::ComponentRegistry& registry) {
    // The strings are the contract with the scenes: a C++ class can be renamed freely as long as
    // its string stays.
    registry.RegisterComponent<AiInstaller>("AiInstaller");
    registry.RegisterComponent<ManagersInstaller>("ManagersInstaller");
    registry.RegisterComponent<Tests::TestManagersInstaller>("TestManagersInstaller");
    registry.RegisterComponent<DataBasesInstaller>("DataBasesInstaller");
    registry.RegisterComponent<FactoriesInstaller>("FactoriesInstaller");
    registry.RegisterComponent<SceneObjectsInstaller>("SceneObjectsInstaller");
    registry.RegisterComponent<PoolsInstaller>("PoolsInstaller");
    registry.RegisterComponent<GameStarter>("GameStarter");
    // Registered without its namespace, as the test installer is, so bare names must stay unique
    // across namespaces.
    registry.RegisterComponent<Quillet::Extensions::SceneLoader>("SceneLoader");
}

}  // namespace Project_Valdrum
