#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Container;

// A component that declares what a scene's container offers. The scene populator runs the
// installers of a scene in scene order before anything is injected.
class Installer : public Component {
  public:
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
