/*
 * Steps a target position along the roads joining consecutive control points. The constructor
 * picks the first road and its direction; MoveNext then advances the index and changes road at
 * each junction.
 */
#include "game/movement/PathWithRoad.h"

#include "engine/core/ArgumentException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/ControlPoint.h"
#include "game/movement/Road.h"

namespace Project_Valdrum {

PathWithRoad::PathWithRoad(AbstractControlPoint* from, AbstractControlPoint* to, Chain points)
    : PathWithRoad(from, to, std::make_shared<const Chain>(std::move(points))) {}

PathWithRoad::PathWithRoad(AbstractControlPoint* from, AbstractControlPoint* to,
                           std::shared_ptr<const Chain> points)
    : _from(from), _to(to), _controlPoints(std::move(points)) {
    if (from == to) {
        throw engine::ArgumentException("Control Points can not be equal!");
    }
    // The chain needs at least two points, or at(1) throws.
    _road = roadBetween(_from, _controlPoints->at(1));
    SetRoadPositions(_from);
}

AbstractControlPoint* PathWithRoad::CurrentControlPoint() const {
    return (*_controlPoints)[static_cast<std::size_t>(currentIndex)];
}

// Entries without a road are passed over; finding none throws.
Road* PathWithRoad::roadBetween(AbstractControlPoint* at, AbstractControlPoint* next) {
    for (const Neighbour& n : at->Neighbours()) {
        if (n.ControlPoint && static_cast<AbstractControlPoint*>(n.ControlPoint) == next &&
            n.Road) {
            return n.Road;
        }
    }
    throw engine::InvalidOperationException("There is no road from '" + at->gameObject().Path() +
                                            "' to '" + next->gameObject().Path() + "'");
}

// The road is walked backwards when p is its PointB. With 4 points that gives index 3 and target
// Point(2), so the index starts one step behind the target and the next MoveNext only catches up.
void PathWithRoad::SetRoadPositions(AbstractControlPoint* p) {
    roadModifier = 1;
    _roadIndex = 0;
    if (p == static_cast<AbstractControlPoint*>(_road->PointB())) {
        roadModifier = -1;
        _roadIndex = _road->PointsCount() - 1;
    }
    _currentTargetPosition = _road->Point(_roadIndex + roadModifier);
}

void PathWithRoad::MoveNext() {
    _roadIndex += roadModifier;
    if (_roadIndex >= 0 && _roadIndex < _road->PointsCount()) {
        _currentTargetPosition = _road->Point(_roadIndex);
        return;
    }
    // The index has run off either end of the road, so the walker is at the junction.
    AbstractControlPoint* junction = CurrentControlPoint();
    if (junction == _to) {
        return;
    }
    // currentIndex still names the junction here; it advances only after the next road is found
    // and set up.
    _road = roadBetween(junction, _controlPoints->at(static_cast<std::size_t>(currentIndex) + 1));
    SetRoadPositions(junction);
    currentIndex += 1;
}

// Progress is not carried over: the constructor looks up the first road again.
std::unique_ptr<IPath> PathWithRoad::Copy() const {
    return std::make_unique<PathWithRoad>(_from, _to, _controlPoints);
}

}  // namespace Project_Valdrum
