#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Tween.h"

namespace engine {

// Grows or shrinks its object: its local scale from "from" to "to" (a widget and its children
// are drawn at that scale).
//
// Authored fields: those of Tween, and "from", "to" ([1, 1, 1] each).
class TweenScale : public Tween {
  public:
    const glm::vec3& From() const { return from_; }
    void SetFrom(const glm::vec3& from) { from_ = from; }
    const glm::vec3& To() const { return to_; }
    void SetTo(const glm::vec3& to) { to_ = to; }

    static void Describe(TypeBuilder<TweenScale>& b);

  protected:
    void Apply(float t) override;

  private:
    glm::vec3 from_{1.0f};
    glm::vec3 to_{1.0f};
};

}  // namespace engine
