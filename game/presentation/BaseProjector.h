#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Project_Valdrum {
class ControlPoint;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Projectors {

// A ground marker: a flat sprite lying on the ground under a control point. Its object carries
// the sprite renderer and is turned so that the sprite lies flat.
class BaseProjector : public engine::Component {
  public:
    // The height every marker lies at, just over the ground.
    static constexpr float yBase = 0.01f;
    // Scale of a marker under a castle.
    static constexpr float baseSize = 1.0f;
    // Scale of a marker under a village: any point that is neither castle nor tower.
    static constexpr float controlPointSize = 0.66f;
    // Scale of a battle marker under a tower.
    static constexpr float towerSize = 0.66f;

    // Shows or hides the marker's object.
    virtual void SetActive(bool value);

    // The sprite renderer on the marker's own object, found on first use.
    engine::SpriteRenderer* mSprite();

  protected:
    // Under the point at yBase, scaled uniformly.
    void place(const ControlPoint& point, float scale);

  private:
    engine::SpriteRenderer* _sprite = nullptr;
};

}  // namespace Project_Valdrum::Projectors
