#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace Project_Valdrum {

// The session clock.
class ITimeManager {
  public:
    virtual ~ITimeManager() = default;

    // Seconds since the battle clock last started.
    virtual float SecondsFromStart() const = 0;
    // Raised every 0.1 s of game time while the clock runs, with the new elapsed seconds.
    virtual engine::Event<engine::Object*, float>& OnTick() = 0;
};

}  // namespace Project_Valdrum
