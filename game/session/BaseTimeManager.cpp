/*
 * Counts session time in a looping routine and raises OnTick after each step. The session's events
 * drive it: the unit choice starts the routine and the session end stops it.
 */
#include "game/session/BaseTimeManager.h"

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "game/contracts/ISessionManager.h"

namespace Project_Valdrum {

void BaseTimeManager::Inject(engine::Container& container) {
    container.Call(*this, &BaseTimeManager::Construct);
}

void BaseTimeManager::Construct(ISessionManager* sessionManager) {
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _sessionManager->OnPlayerSelectUnit().Add(this, &BaseTimeManager::HandleSelectUnit);
    _sessionManager->OnSessionEnd().Add(this, &BaseTimeManager::HandleEnd);
}

void BaseTimeManager::StartTimer() {
    _secondsFromSessionStart = 0.0f;
    // The handle is StopTimer's only hold on the loop. Starting again without stopping would
    // overwrite it and leave two loops adding to one count.
    _timerRoutine = StartRoutine(tick());
}

// The elapsed time is kept, so it can still be read after the end, until the next StartTimer sets
// it to 0.
void BaseTimeManager::StopTimer() {
    // A handle that is none is ignored.
    StopRoutine(_timerRoutine);
}

void BaseTimeManager::HandleSelectUnit(engine::Object* sender, IUnitType* unit) {
    (void)sender;
    (void)unit;
    StartTimer();
}

void BaseTimeManager::HandleEnd(engine::Object* sender, IPlayer* player) {
    (void)sender;
    (void)player;
    StopTimer();
}

engine::Routine BaseTimeManager::tick() {
    for (;;) {
        // The wait comes before the addition, so the first tick reports 0.1 rather than 0.
        co_await engine::WaitSeconds(TIME_STEP);
        // A float sum kept to 7 digits: the count stays on tenths, 300 on the 3000th tick.
        _secondsFromSessionStart = _secondsFromSessionStart + TIME_STEP;
        _onTick.Raise(this, _secondsFromSessionStart);
    }
}

}  // namespace Project_Valdrum
