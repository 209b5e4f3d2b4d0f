/*
 * Reuses BindManagers but replaces both of its parameters, clock and session; the remaining
 * bindings match those of normal play.
 */
#include "game/composition/TestManagersInstaller.h"

#include "game/composition/ManagersInstaller.h"
#include "game/session/TestSessionManager.h"
#include "game/session/TestTimeManager.h"

namespace Project_Valdrum::Tests {

void TestManagersInstaller::InstallBindings(engine::Container& container) {
    ManagersInstaller::BindManagers<TestTimeManager, TestSessionManager>(container);
}

}  // namespace Project_Valdrum::Tests
