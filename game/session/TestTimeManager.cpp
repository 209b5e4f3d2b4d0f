/*
 * Sets the time scale to 50 before the base timer starts.
 */
#include "game/session/TestTimeManager.h"

#include "engine/scene/Runtime.h"

namespace Project_Valdrum::Tests {

void TestTimeManager::StartTimer() {
    runtime().GetTime().SetTimeScale(TIME_SCALE);
    BaseTimeManager::StartTimer();
}

}  // namespace Project_Valdrum::Tests
