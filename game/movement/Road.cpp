/*
 * Holds a road's polyline and its two ends, refuses a badly authored road when it is read, and
 * measures its length on demand. Describe names the fields for the reader and attaches the checks;
 * the length is cached in lenght until SetPoints replaces the points.
 */
#include "game/movement/Road.h"

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/ControlPoint.h"

namespace Project_Valdrum {

void Road::Describe(engine::TypeBuilder<Road>& b) {
    b.Field("PointA", &Road::_pointA)
        .Field("PointB", &Road::_pointB)
        .Field("Points", &Road::_points)
        .Check([](const Road& road, engine::ReadContext& context) {
            if (!road._pointA || !road._pointB) {
                // With both ends empty PointA is the one named, since PointB is picked only when
                // PointA is there.
                engine::ReadContext::Scope field(context, road._pointA ? "PointB" : "PointA");
                context.FailDescribed("the control point at that end of the road", "none");
            }
            if (road._pointA == road._pointB) {
                engine::ReadContext::Scope field(context, "PointB");
                context.FailDescribed("another point than the road starts at",
                                      "'" + road._pointA->gameObject().Name() + "' again");
            }
            if (road._points.size() < 2) {
                engine::ReadContext::Scope field(context, "Points");
                context.FailDescribed("at least two points, one at each end",
                                      std::to_string(road._points.size()));
            }
        });
}

const Vec3& Road::Point(int index) const {
    // Tested while still signed: cast to size_t first, -1 would turn into a huge index.
    if (index < 0 || index >= PointsCount()) {
        throw std::out_of_range("The road '" + gameObject().Name() + "' has " +
                                std::to_string(_points.size()) + " points, no point " +
                                std::to_string(index));
    }
    return _points[static_cast<std::size_t>(index)];
}

float Road::Length() const {
    // The sum starts at the second point, so an empty or one-point road stores 0; the points
    // (0,0,0), (3,0,4), (3,0,10) give 5 + 6 = 11.
    if (!lenght) {
        float sum = 0.0f;
        for (std::size_t i = 1; i < _points.size(); ++i) {
            sum += glm::distance(_points[i - 1], _points[i]);
        }
        lenght = sum;
    }
    return *lenght;
}

void Road::SetControlPoints(AbstractControlPoint* a, AbstractControlPoint* b) {
    // The cast turns null or a point of another kind into null. The cached length depends on the
    // points alone and stays.
    _pointA = dynamic_cast<ControlPoint*>(a);
    _pointB = dynamic_cast<ControlPoint*>(b);
}

void Road::SetPoints(const std::vector<Vec3>& points) {
    _points.clear();
    _points.insert(_points.end(), points.begin(), points.end());
    // A length measured before belongs to the old polyline.
    lenght.reset();
}

}  // namespace Project_Valdrum
