#pragma once

#include "engine/scene/Component.h"

namespace Project_Valdrum {

// Base of the long-lived managers (controls, overlay, music, pause): their objects survive the
// loading of another scene.
class ManagerBehaviour : public engine::Component {
  protected:
    virtual bool PersistAcrossTheScenes() const { return _persistAcrossTheScenes; }
    void Awake() override;

  private:
    bool _persistAcrossTheScenes = true;
};

}  // namespace Project_Valdrum
