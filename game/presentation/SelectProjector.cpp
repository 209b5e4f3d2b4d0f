/*
 * Puts the selection marker under a control point, with a size that depends on whether the point
 * is a castle.
 */
#include "game/presentation/SelectProjector.h"

#include "engine/core/ArgumentNullException.h"
#include "game/battlefield/Castle.h"

namespace Project_Valdrum::Projectors {

void SelectProjector::Init(Project_Valdrum::ControlPoint* controlPoint) {
    if (!controlPoint) {
        throw engine::ArgumentNullException("controlPoint");
    }
    mControlPoint.Reset(controlPoint);
    const bool castle = dynamic_cast<const Castle*>(controlPoint) != nullptr;
    // Adds 0.1 to the size set for this kind of point.
    place(*controlPoint, (castle ? baseSize : controlPointSize) + 0.1f);
}

}  // namespace Project_Valdrum::Projectors
