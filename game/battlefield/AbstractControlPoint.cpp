/*
 * Installs a garrison on a point and ties the garrison's deaths to the point's handler. Storing
 * the garrison and the owner is left to the subclass, through replaceGarrison and changeOwner.
 */
#include "game/battlefield/AbstractControlPoint.h"

#include "engine/core/Require.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/IUnitType.h"

namespace Project_Valdrum {

void AbstractControlPoint::SetGarrison(IUnitType* unit, int initialCount) {
    engine::Require(unit, "unit");
    replaceGarrison(std::make_unique<ControlPointGarrison>(unit, initialCount));
    // Runs after the replacement because it finds the garrison through Garrison(), which must
    // already return the new one.
    listenToGarrison();
    incomeTime = unit->IncomeTime();
    recalcGarrisonCap();
}

void AbstractControlPoint::listenToGarrison() {
    Garrison()->OnUnitsDead().Add(this, &AbstractControlPoint::handleUnitsDead);
}

void AbstractControlPoint::stopListeningToGarrison() {
    if (ControlPointGarrison* garrison = Garrison()) {
        garrison->OnUnitsDead().Remove(this, &AbstractControlPoint::handleUnitsDead);
    }
}

void AbstractControlPoint::SetOwner(IPlayer* owner) {
    changeOwner(owner);
}

}  // namespace Project_Valdrum
