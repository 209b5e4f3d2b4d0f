#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "game/contracts/ITimeManager.h"
#include "game/values/efloat.h"

namespace engine {
class Container;
}

namespace Project_Valdrum {

class IPlayer;
class ISessionManager;
class IUnitType;

// The session clock: from the human's unit choice to the end of the session it ticks every
// 0.1 s of game time with the seconds elapsed. It waits in scaled time, so a pause (time
// scale 0) freezes it, and a slow frame delays a tick but never adds one.
class BaseTimeManager : public engine::Component, public ITimeManager {
  public:
    static constexpr float TIME_STEP = 0.1f;

    float SecondsFromStart() const override { return _secondsFromSessionStart; }
    engine::Event<engine::Object*, float>& OnTick() override { return _onTick; }

    // Listens to the session: the unit choice starts the clock, the end stops it.
    virtual void Construct(ISessionManager* sessionManager);
    // From 0 again; only while the clock is stopped.
    virtual void StartTimer();
    virtual void StopTimer();

    void Inject(engine::Container& container) override;

  protected:
    virtual void HandleSelectUnit(engine::Object* sender, IUnitType* unit);
    virtual void HandleEnd(engine::Object* sender, IPlayer* player);

  private:
    engine::Routine tick();

    Quillet::SmartVariables::efloat _secondsFromSessionStart = 0.0f;
    engine::RoutineHandle _timerRoutine;
    engine::Event<engine::Object*, float> _onTick;
    ISessionManager* _sessionManager = nullptr;
};

}  // namespace Project_Valdrum
