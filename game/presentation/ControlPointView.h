#pragma once

#include "engine/scene/Component.h"
#include "game/contracts/IControlPointView.h"

namespace Project_Valdrum {

class RenderersWrapper;

// Paints a control point's body in its owner's colour.
class ControlPointView : public engine::Component, public IControlPointView {
  public:
    // Finds the renderers to paint, on this object or an active child.
    void Awake() override;

    void SetOwner(IPlayer* newOwner) override;

  private:
    RenderersWrapper* _renderers = nullptr;
};

}  // namespace Project_Valdrum
