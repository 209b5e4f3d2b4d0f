/*
 * Binds the self-play managers through the same template as normal play, so only the two concrete
 * classes differ.
 */
#include "game/core/TestManagersInstaller.h"

#include "game/core/ManagersInstaller.h"
#include "game/core/TestSessionManager.h"
#include "game/core/TestTimeManager.h"

namespace Project_Valdrum::Tests {

void TestManagersInstaller::InstallBindings(engine::Container& container) {
    ManagersInstaller::BindManagers<TestTimeManager, TestSessionManager>(container);
}

}  // namespace Project_Valdrum::Tests
