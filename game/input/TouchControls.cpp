#include "game/input/TouchControls.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/di/Container.h"
#include "game/contracts/IControlsManager.h"

namespace Project_Valdrum {

void TouchControls::Inject(engine::Container& container) {
    container.Call(*this, &TouchControls::Construct);
}

void TouchControls::Construct(IControlsManager* controlsManager) {
    if (!controlsManager) {
        throw engine::ArgumentNullException("controlsManager");
    }
    _controlsManager = controlsManager;
}

}  // namespace Project_Valdrum
