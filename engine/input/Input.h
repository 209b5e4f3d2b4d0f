#pragma once

#include <glm/glm.hpp>

namespace engine {

// Touch input as the game reads it: how many touches are down and where the first one is, in
// screen pixels (x right, y down). A backend or a script feeds it before each frame.
class Input {
  public:
    int TouchCount() const { return touchCount_; }
    // Position of touch 0; the last known one when no touch is down.
    glm::vec2 TouchPosition() const { return position_; }

    void SetTouch(glm::vec2 position) {
        touchCount_ = 1;
        position_ = position;
    }
    void Lift() { touchCount_ = 0; }

    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

  private:
    int touchCount_ = 0;
    glm::vec2 position_{0.0f};
    glm::ivec2 screenSize_{720, 1280};
};

}  // namespace engine
