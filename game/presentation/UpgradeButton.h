#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextPattern.h"
#include "game/contracts/GameTypes.h"
#include "game/values/aint.h"
#include "game/values/eint.h"

namespace engine {
class Button;
class Label;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// A button that buys the next level: it shows the cost, in the active colour while the
// currency can pay it and in the disabled colour while it cannot, and a tap runs Click.
//
// Authored fields: "_costLabel" (the label of the cost), "_activeColor", "_disabledColor".
class UpgradeButton : public engine::Component {
  public:
    // Shows or hides the button's object.
    void SetActive(bool value);
    // Shows the cost and colours it by an observable currency from now on.
    void Init(int upgradeCost, Quillet::SmartVariables::aint* currency);
    // The cost's colour for that much currency.
    void HandleCurrency(Quillet::SmartVariables::eint value);

    // A tap on the button.
    virtual void Click() = 0;
    virtual void UnsubscribeFromActions();

    int UpgradeCost() const { return _upgradeCost; }
    // Whether the cost shows in the active colour (it can be paid).
    bool ShowsActiveColor() const;
    // The UI button that was wired, or none before the first Init.
    engine::Button* GetButton() const { return button.Get(); }

    static void Describe(engine::TypeBuilder<UpgradeButton>& b);

  protected:
    // Hands every tap of the UI button to Click, once: found on this object or among its
    // children, inactive ones included, while none is known; the button's earlier handlers
    // are removed. A MissingComponentException when there is none.
    void wireButton();
    void showCost(int cost);
    void OnDisable() override;

    engine::Label* _costLabel = nullptr;
    ColorRGBA _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA _disabledColor{1.0f, 0.3f, 0.3f, 1.0f};
    // Weak: an instance back in its pool reads gone, so its next use wires the button again.
    engine::WeakRef<engine::Button> button;
    Quillet::SmartVariables::aint* _currency = nullptr;
    Quillet::SmartVariables::eint _upgradeCost = 0;

  private:
    void handleClick(engine::Object* sender);

    bool _activeShown = false;
    engine::TextPattern _costText;
};

}  // namespace Project_Valdrum
