#pragma once

#include <memory>
#include <vector>

#include "game/contracts/IPath.h"

namespace Project_Valdrum {

// Heads straight for the destination, off the roads.
class PathWithoutRoad final : public IPath {
  public:
    using Chain = std::vector<AbstractControlPoint*>;

    // Equal ends are an ArgumentException; the chain's last element is the destination.
    PathWithoutRoad(AbstractControlPoint* from, AbstractControlPoint* to, Chain points);
    PathWithoutRoad(AbstractControlPoint* from, AbstractControlPoint* to,
                    std::shared_ptr<const Chain> points);

    AbstractControlPoint* From() const override { return _from; }
    AbstractControlPoint* To() const override { return _to; }
    // The destination: the chain's last element.
    AbstractControlPoint* CurrentControlPoint() const override { return _controlPoints->back(); }
    // Where the destination stood when the path was built.
    Vec3 CurrentTargetPosition() const override { return _currentTargetPosition; }
    // There is nothing to move on to.
    void MoveNext() override {}
    std::unique_ptr<IPath> Copy() const override;

    const Chain& ControlPoints() const { return *_controlPoints; }

  private:
    AbstractControlPoint* _from;
    AbstractControlPoint* _to;
    Vec3 _currentTargetPosition;
    std::shared_ptr<const Chain> _controlPoints;
};

}  // namespace Project_Valdrum
