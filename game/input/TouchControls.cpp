/*
 * Lets the container supply the controls manager by calling Construct, which passes it through
 * Require before storing the pointer for Controls().
 */
#include "game/input/TouchControls.h"

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "game/contracts/IControlsManager.h"

namespace Project_Valdrum {

void TouchControls::Inject(engine::Container& container) {
    container.Call(*this, &TouchControls::Construct);
}

void TouchControls::Construct(IControlsManager* controlsManager) {
    _controlsManager = engine::Require(controlsManager, "controlsManager");
}

}  // namespace Project_Valdrum
