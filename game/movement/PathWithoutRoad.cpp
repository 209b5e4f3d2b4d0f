/*
 * Offers a path that ignores roads: its target is the destination's own position, read when the
 * path is constructed. The chain is shared with copies and may not be empty.
 */
#include "game/movement/PathWithoutRoad.h"

#include "engine/core/ArgumentException.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/AbstractControlPoint.h"

namespace Project_Valdrum {

PathWithoutRoad::PathWithoutRoad(AbstractControlPoint* from, AbstractControlPoint* to, Chain points)
    : PathWithoutRoad(from, to, std::make_shared<const Chain>(std::move(points))) {}

PathWithoutRoad::PathWithoutRoad(AbstractControlPoint* from, AbstractControlPoint* to,
                                 std::shared_ptr<const Chain> points)
    : _from(from), _to(to), _controlPoints(std::move(points)) {
    // Equal ends are refused before the chain is looked at.
    if (from == to) {
        throw engine::ArgumentException("Control Points can not be equal!");
    }
    if (_controlPoints->empty()) {
        throw engine::ArgumentException("A path needs its chain of control points");
    }
    _currentTargetPosition = _to->gameObject().GetTransform().Position();
}

// Goes through the constructor, so the copy reads the destination's position anew.
std::unique_ptr<IPath> PathWithoutRoad::Copy() const {
    return std::make_unique<PathWithoutRoad>(_from, _to, _controlPoints);
}

}  // namespace Project_Valdrum
