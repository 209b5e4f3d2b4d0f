/*
 * Reuses BindManagers with the same TimeManager as normal play, so StressSessionManager is the one
 * binding that differs.
 */
#include "game/composition/StressManagersInstaller.h"

#include "game/composition/ManagersInstaller.h"
#include "game/session/StressSessionManager.h"
#include "game/session/TimeManager.h"

namespace Project_Valdrum {

void StressManagersInstaller::InstallBindings(engine::Container& container) {
    ManagersInstaller::BindManagers<TimeManager, StressSessionManager>(container);
}

}  // namespace Project_Valdrum
