#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// The renderers that wear a scene object's colour: a control point's body, a marching unit.
class RenderersWrapper : public engine::Component {
  public:
    std::vector<engine::Renderer*> Renderers;

    static void Describe(engine::TypeBuilder<RenderersWrapper>& b);
};

}  // namespace Project_Valdrum
