#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/contracts/IControlPoint.h"

namespace Project_Valdrum {

// A control point with health that can be ruined; it is never taken.
class ICastle : public virtual IControlPoint {
  public:
    // Raised, with the castle as sender, when its health falls to 0 or below. The castle still
    // belongs to the side that lost it.
    virtual engine::Event<engine::Object*>& OnRuin() = 0;
};

}  // namespace Project_Valdrum
