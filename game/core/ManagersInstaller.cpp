/*
 * Binds the session clock and session manager of normal play through a template shared with
 * self-play.
 */
#include "game/core/ManagersInstaller.h"

#include "game/core/SessionManager.h"
#include "game/core/TimeManager.h"

namespace Project_Valdrum {

void ManagersInstaller::InstallBindings(engine::Container& container) {
    BindManagers<TimeManager, SessionManager>(container);
}

}  // namespace Project_Valdrum
