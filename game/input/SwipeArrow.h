#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Project_Valdrum {

// A sprite arrow: a body sprite on its own object stretched from the start to the finish, and
// a head sprite on its first child at the body's end. Its parent is what gets placed and turned.
class SwipeArrow : public engine::Component {
  public:
    void SetActive(bool value);
    void SetPositions(Vec3 startPosition, Vec3 finishPosition);

    // Found on first use.
    engine::SpriteRenderer* body();
    engine::SpriteRenderer* head();
    // The body's size as first read from its sprite.
    Vec2 bodyDefaultSize();

  private:
    engine::SpriteRenderer* _body = nullptr;
    engine::SpriteRenderer* _head = nullptr;
    std::optional<Vec2> _bodyDefaultSize;
    Vec2 bodySize{0.0f};
    Vec3 dif{0.0f};
};

}  // namespace Project_Valdrum
