#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Container;
}  // namespace engine

namespace Project_Valdrum {

class IControlsManager;

// Puts the human's touch controls on the battlefield of the scene it stands in: asking for the
// controls manager when the scene is injected makes it there and then, listening for the unit
// choice before the first session starts. The overlay and the ground markers ask for it the
// same way once they are in the scene.
class TouchControls : public engine::Component {
  public:
    void Construct(IControlsManager* controlsManager);
    void Inject(engine::Container& container) override;

    IControlsManager* Controls() const { return _controlsManager; }

  private:
    IControlsManager* _controlsManager = nullptr;
};

}  // namespace Project_Valdrum
