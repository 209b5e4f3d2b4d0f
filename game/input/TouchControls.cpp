#include "game/input/TouchControls.h"

#include "engine/di/Container.h"
#include "engine/errors/ArgumentNullException.h"
#include "game/core/IControlsManager.h"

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
