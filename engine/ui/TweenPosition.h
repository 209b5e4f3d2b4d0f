#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Tween.h"

namespace engine {

// Moves its object's local position from "from" to "to" (for a widget, interface units).
//
// Authored fields: those of Tween, and "from", "to" ([0, 0, 0] each).
class TweenPosition : public Tween {
  public:
    const glm::vec3& From() const { return from_; }
    void SetFrom(const glm::vec3& from) { from_ = from; }
    const glm::vec3& To() const { return to_; }
    void SetTo(const glm::vec3& to) { to_ = to; }

    static void Describe(TypeBuilder<TweenPosition>& b);

  protected:
    void Apply(float t) override;

  private:
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
};

}  // namespace engine
