#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/contracts/IGameEntityView.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// The renderers that wear a scene object's colour: a control point's body, a marching unit.
// A marching unit knows its body only as a view, so the model never reaches for renderers.
class RenderersWrapper : public engine::Component, public virtual IGameEntityView {
  public:
    std::vector<engine::Renderer*> Renderers;

    // Every renderer with a material takes the owner's colour.
    void SetOwner(IPlayer* newOwner) override;

    static void Describe(engine::TypeBuilder<RenderersWrapper>& b);
};

}  // namespace Project_Valdrum
