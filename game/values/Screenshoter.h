#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

namespace Quillet::Extension {

enum class KeyModifier {
    None = 0,
    LeftCtrl = 1,
    RightCtrl = 2,
    LeftAlt = 3,
    RightAlt = 4,
    LeftShift = 5,
    RightShift = 6,
};

// Saves a screenshot of the game: a control bound to TakeScreenshot, by default Ctrl+S.
class Screenshoter : public engine::Component {
  public:
    KeyModifier keyModifier = KeyModifier::LeftCtrl;
    engine::KeyCode keyCode = engine::KeyCode::S;

    // Captures the screen into "screenshot_{0}.png", {0} being the UTC time now.
    void TakeScreenshot();

    // The control: the key pressed this frame while the modifier (if any) is held.
    void Update(float dt) override;

    // "screenshot_5_3_2021_14_7_9.png" for 14:07:09 UTC on 5 March 2021.
    static std::string FileNameFor(std::chrono::system_clock::time_point utc);

  protected:
    // The key of the chosen modifier; none for KeyModifier::None.
    std::optional<engine::KeyCode> getKeyModifierCode() const;
};

}  // namespace Quillet::Extension
