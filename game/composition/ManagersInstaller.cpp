/*
 * Fills the clock and session slots of BindManagers with TimeManager and SessionManager; the
 * template supplies the other bindings.
 */
#include "game/composition/ManagersInstaller.h"

#include "game/session/SessionManager.h"
#include "game/session/TimeManager.h"

namespace Project_Valdrum {

void ManagersInstaller::InstallBindings(engine::Container& container) {
    BindManagers<TimeManager, SessionManager>(container);
}

}  // namespace Project_Valdrum
