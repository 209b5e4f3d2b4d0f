/*
 * Ties a cost label and a UI button to an observable currency. Init wires the button, drops the
 * old subscription, stores the new cost and currency and subscribes; from then on currency changes
 * reach HandleCurrency, which recolours the cost, while taps reach Click in the derived class.
 * Disabling ends the subscription, and here only another Init makes a new one.
 */
#include "game/presentation/UpgradeButton.h"

#include "engine/core/MissingComponentException.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Project_Valdrum {

using Quillet::SmartVariables::aint;
using Quillet::SmartVariables::eint;

void UpgradeButton::Describe(engine::TypeBuilder<UpgradeButton>& b) {
    b.Field("_costLabel", &UpgradeButton::_costLabel)
        .Field("_activeColor", &UpgradeButton::_activeColor)
        .Field("_disabledColor", &UpgradeButton::_disabledColor);
}

void UpgradeButton::SetActive(bool value) {
    gameObject().SetActive(value);
}

void UpgradeButton::wireButton() {
    if (button) {
        return;
    }
    engine::Button* found = gameObject().GetComponentInChildren<engine::Button>(true);
    if (!found) {
        throw engine::MissingComponentException("The object '" + gameObject().Path() +
                                                "' has no UI button component");
    }
    found->ClearClickHandlers();
    found->OnClick().Add(this, &UpgradeButton::handleClick);
    button.Reset(found);
}

void UpgradeButton::Init(int upgradeCost, aint* currency) {
    wireButton();
    // Must run while _currency still points to the previous currency; after the assignment below,
    // the old one could no longer be unsubscribed.
    UnsubscribeFromActions();
    _upgradeCost = upgradeCost;
    _currency = currency;
    showCost(upgradeCost);
    if (_currency) {
        _currency->AddAction(this, &UpgradeButton::HandleCurrency, true);
    }
}

void UpgradeButton::showCost(int cost) {
    if (_costLabel) {
        _costLabel->SetText(_costText.Fill("{0}", {cost}));
    }
}

void UpgradeButton::HandleCurrency(eint value) {
    // An exact match counts as payable: at cost 50, a currency of 50 gives the active colour and
    // 49 the disabled one. The flag is set even without a label.
    _activeShown = !(static_cast<int>(value) < static_cast<int>(_upgradeCost));
    if (_costLabel) {
        _costLabel->SetColor(_activeShown ? _activeColor : _disabledColor);
    }
}

bool UpgradeButton::ShowsActiveColor() const {
    return _activeShown;
}

void UpgradeButton::UnsubscribeFromActions() {
    if (_currency) {
        _currency->AfterChange.Remove(this, &UpgradeButton::HandleCurrency);
    }
}

void UpgradeButton::OnDisable() {
    UnsubscribeFromActions();
}

void UpgradeButton::handleClick(engine::Object* sender) {
    (void)sender;
    Click();
}

}  // namespace Project_Valdrum
