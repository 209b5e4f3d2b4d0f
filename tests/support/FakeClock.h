/*
 * A clock that stands still until a test calls Tick, which moves the time on and then tells the
 * subscribers the new total.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/contracts/ITimeManager.h"

namespace valdrum_test {

// The session clock, ticked by the test.
class FakeClock : public engine::Object, public Project_Valdrum::ITimeManager {
  public:
    float SecondsFromStart() const override { return seconds; }
    engine::Event<engine::Object*, float>& OnTick() override { return onTick; }
    // Tick(10) raises ten events, about one second in all; the float steps add up inexactly.
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            seconds += 0.1f;
            onTick.Raise(this, seconds);
        }
    }

    float seconds = 0.0f;
    engine::Event<engine::Object*, float> onTick;
};

}  // namespace valdrum_test
