#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Runtime;
template <class T>
class TypeBuilder;

// The camera of the interface: it turns screen pixels into interface units and back, feeds
// the touches to the widgets once a frame (presses and clicks of buttons), and answers
// whether the pointer is over the interface. The interface is drawn over every camera of the
// world, so it has no view of its own to set up. A scene whose interface has buttons carries
// one; the HUD's is bound under "ID_HUD_CAMERA".
class UiCamera : public Component {
  public:
    glm::vec2 ScreenToUi(glm::vec2 screen) const;
    glm::vec2 UiToScreen(glm::vec2 ui) const;

    // Whether touch 0 (where it is, or was last) is over a widget that takes touches: a
    // button or a panel that catches them. Labels, plates and bars let touches through.
    static bool IsPointerOverUI(Runtime& runtime);

    void Update(float dt) override;

    static void Describe(TypeBuilder<UiCamera>& b);
};

}  // namespace engine
