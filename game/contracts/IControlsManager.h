#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace Project_Valdrum {

class IControlPoint;

// The human player's taps and swipes.
class IControlsManager {
  public:
    virtual ~IControlsManager() = default;

    // Share of a garrison one swipe sends, 0..1.
    virtual float UnitPercent() const = 0;
    virtual void SetUnitPercent(float unitPercent) = 0;
    // nullptr when nothing is selected.
    virtual IControlPoint* SelectedControlPoint() const = 0;
    virtual engine::Event<engine::Object*, IControlPoint*>& OnSelect() = 0;
    virtual engine::Event<engine::Object*, IControlPoint*>& OnDeselect() = 0;
    // A swipe reached a point.
    virtual engine::Event<engine::Object*, IControlPoint*>& OnSwipeEnter() = 0;
    // A swipe left a point.
    virtual engine::Event<engine::Object*, IControlPoint*>& OnSwipeLeave() = 0;
    virtual engine::Event<engine::Object*>& OnSwipeEnd() = 0;
};

}  // namespace Project_Valdrum
