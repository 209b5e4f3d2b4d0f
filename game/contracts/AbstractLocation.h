#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

// The root of a location template: one battle map and its control points.
class AbstractLocation : public engine::Component {
  public:
    virtual const std::string& Name() const = 0;
    virtual AbstractControlPoint* PlayerBase() const = 0;
    virtual AbstractControlPoint* AIBase() const = 0;
    virtual const std::vector<AbstractControlPoint*>& NeutralControlPoints() const = 0;
    // Every point of the location: the player base, the AI base, then the others.
    virtual const std::vector<AbstractControlPoint*>& ControlPoints() const = 0;
};

}  // namespace Project_Valdrum
