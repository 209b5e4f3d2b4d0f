#pragma once

#include <memory>
#include <vector>

#include "game/contracts/IPath.h"

namespace Project_Valdrum {

class Road;

// Walks the road polylines of a chain of control points, point by point. Copies share the
// chain, which never changes once the path is built.
class PathWithRoad final : public IPath {
  public:
    using Chain = std::vector<AbstractControlPoint*>;

    // `points` starts with `from` and ends with `to`; equal ends are an ArgumentException.
    PathWithRoad(AbstractControlPoint* from, AbstractControlPoint* to, Chain points);
    PathWithRoad(AbstractControlPoint* from, AbstractControlPoint* to,
                 std::shared_ptr<const Chain> points);

    AbstractControlPoint* From() const override { return _from; }
    AbstractControlPoint* To() const override { return _to; }
    // The next control point of the chain.
    AbstractControlPoint* CurrentControlPoint() const override;
    Vec3 CurrentTargetPosition() const override { return _currentTargetPosition; }
    // On to the next road point; at a junction, onto the next road past its first point. At
    // the end of the last road the target stays on its last point.
    void MoveNext() override;
    // A new path over the same chain, standing at its start.
    std::unique_ptr<IPath> Copy() const override;

    // The road being walked.
    Project_Valdrum::Road* Road() const { return _road; }
    // Index in the road's points of the last point stepped to.
    int RoadIndex() const { return _roadIndex; }
    const Chain& ControlPoints() const { return *_controlPoints; }

  private:
    // The road from `at` to `next`: the first neighbour entry of `at` that leads there.
    static Project_Valdrum::Road* roadBetween(AbstractControlPoint* at, AbstractControlPoint* next);
    void SetRoadPositions(AbstractControlPoint* p);

    AbstractControlPoint* _from;
    AbstractControlPoint* _to;
    Project_Valdrum::Road* _road = nullptr;
    Vec3 _currentTargetPosition{0.0f};
    int currentIndex = 1;
    int roadModifier = 1;
    int _roadIndex = 0;
    std::shared_ptr<const Chain> _controlPoints;
};

}  // namespace Project_Valdrum
