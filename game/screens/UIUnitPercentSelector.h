#pragma once

#include <vector>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace Project_Valdrum {

class IControlsManager;

// The percentage buttons of the battle: each sets the share of a garrison one swipe sends and
// moves the marker onto itself. Before its first frame the marker goes to the button of the
// share in effect; after that only a tap moves it (the controls go back to the whole garrison
// at the end of a session without telling anyone).
class UIUnitPercentSelector : public engine::Component {
  public:
    // One button and its share, set by the authors.
    class PercentButton {
      public:
        // The share as a fraction, 0..1.
        float Percent() const { return _percent; }
        // The object that carries the button.
        engine::GameObject* Button() const { return _button; }

        static void Describe(engine::TypeBuilder<PercentButton>& b);

      private:
        float _percent = 1.0f;
        engine::GameObject* _button = nullptr;
    };

    void Construct(IControlsManager* controlsManager);
    void Inject(engine::Container& container) override;

    void Start() override;

    static void Describe(engine::TypeBuilder<UIUnitPercentSelector>& b);

  private:
    void HandleClick(engine::Object* sender);
    void moveMarkerTo(const PercentButton& button);

    engine::GameObject* _selectedObj = nullptr;
    std::vector<PercentButton> _buttons = std::vector<PercentButton>(4);
    IControlsManager* _controlsManager = nullptr;
};

}  // namespace Project_Valdrum
