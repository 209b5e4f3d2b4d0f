#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "game/contracts/BonusTypes.h"

namespace engine {
class Label;
enum class KeyCode;
}  // namespace engine

namespace Project_Valdrum {

// On the desktop, until the unit selection screen is there: while a session waits for the
// human's unit type, a line on the screen asks for a key, and 1, 2 or 3 gives the human the
// first unit type of the bonus ROAD, ATTACK or DEFENCE, as the selection screen would. It lives
// on a persistent object of its own, with the label it shows.
class UnitSelectionKeys : public engine::Component {
  public:
    static constexpr const char* PROMPT = "Choose your units\n1 ROAD   2 ATTACK   3 DEFENCE";

    // The bonus a key picks; none for other keys.
    static std::optional<BonusTypes> BonusOf(engine::KeyCode key);

    void Awake() override;
    void Update(float dt) override;

  private:
    engine::Label* label = nullptr;
};

}  // namespace Project_Valdrum
