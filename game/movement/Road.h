#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class ControlPoint;

// A road of the level: a polyline in world space from PointA's end to PointB's end. The points
// are authored with the level and never change during play.
class Road : public engine::Component {
  public:
    ControlPoint* PointA() const { return _pointA; }
    ControlPoint* PointB() const { return _pointB; }
    const std::vector<Vec3>& Points() const { return _points; }
    // Point i of the polyline; an index off the road is std::out_of_range naming the road.
    const Vec3& Point(int index) const;
    int PointsCount() const { return static_cast<int>(_points.size()); }

    // The sum of the straight pieces (0 for fewer than two points), measured once.
    float Length() const;

    // For the level tools: the two ends, each kept only when it is a ControlPoint.
    void SetControlPoints(AbstractControlPoint* a, AbstractControlPoint* b);
    // For the level tools: the polyline, replaced as a whole.
    void SetPoints(const std::vector<Vec3>& points);

    static void Describe(engine::TypeBuilder<Road>& b);

  private:
    ControlPoint* _pointA = nullptr;
    ControlPoint* _pointB = nullptr;
    std::vector<Vec3> _points;
    mutable std::optional<float> lenght;
};

}  // namespace Project_Valdrum
