#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class Label;
}  // namespace engine

namespace Project_Valdrum {

class ITimeManager;

// The battle's countdown: the time left of the session's 300 seconds on the label of its
// object, shown as soon as it is, then on every tick of the session clock.
class TimerLabel : public engine::Component {
  public:
    // Kept as it comes; a missing clock fails when the label is shown.
    void Construct(ITimeManager* timeManager);
    void Inject(engine::Container& container) override;

    void HandleSeconds(engine::Object* sender, float secondsFromStart);

    // A label missing from its object is a MissingComponentException, a missing clock an
    // ArgumentNullException, both when it becomes active.
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Tracked: the clock's object may go first when the scene is torn down.
    engine::Tracked<ITimeManager> timeManager;
    engine::Label* mLabel = nullptr;
};

}  // namespace Project_Valdrum
