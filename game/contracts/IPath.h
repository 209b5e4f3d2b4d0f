#pragma once

#include <memory>

#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

// The route of a marching group from its source point to its target point.
class IPath {
  public:
    virtual ~IPath() = default;

    virtual AbstractControlPoint* From() const = 0;
    virtual AbstractControlPoint* To() const = 0;
    // The control point the walker is heading for now.
    virtual AbstractControlPoint* CurrentControlPoint() const = 0;
    // The world position the walker is heading for now.
    virtual Vec3 CurrentTargetPosition() const = 0;
    // On to the next position of the route.
    virtual void MoveNext() = 0;
    // An independent copy with the same progress, for one marching unit.
    virtual std::unique_ptr<IPath> Copy() const = 0;
};

}  // namespace Project_Valdrum
