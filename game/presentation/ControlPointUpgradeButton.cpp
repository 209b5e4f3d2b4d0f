/*
 * Ties an upgrade button to one control point and its garrison. Init moves the listeners from the
 * previous point to the new one; after that, garrison changes feed the currency check and
 * level-ups renew the cost. Click starts the upgrade and swaps the button for the progress bar.
 */
#include "game/presentation/ControlPointUpgradeButton.h"

#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/ControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/presentation/ControlPointUpgradeProgressbar.h"

namespace Project_Valdrum {

void ControlPointUpgradeButton::Describe(engine::TypeBuilder<ControlPointUpgradeButton>& b) {
    b.Base<UpgradeButton>();
}

void ControlPointUpgradeButton::Init(int upgradeCost, ControlPoint* controlPoint,
                                     ControlPointUpgradeProgressbar* upgradeProgressbar) {
    wireButton();
    // Listened to once, however often the plate calls: at every selection and level-up.
    UnsubscribeFromActions();
    _upgradeCost = upgradeCost;
    _upgradeProgressbar = upgradeProgressbar;
    // Replaced only after the unsubscribing above, which finds the old point and garrison through
    // these references; the other way round, the old ones would keep calling this button.
    _controlPoint.Reset(controlPoint);
    ControlPointGarrison* garrison = controlPoint ? controlPoint->Garrison() : nullptr;
    _garrison.Reset(garrison);
    if (garrison) {
        garrison->OnChangeCount().Add(this, &ControlPointUpgradeButton::HandleChangeCount);
    }
    if (controlPoint) {
        controlPoint->OnLevelUp().Add(this, &ControlPointUpgradeButton::HandleLevelUp);
    }
    showCost(upgradeCost);
    // Applies the current count at once instead of waiting for the garrison's next change; a
    // missing garrison counts as 0.
    HandleCurrency(garrison ? garrison->UnitsCount() : 0);
}

void ControlPointUpgradeButton::Click() {
    ControlPoint* point = _controlPoint.Get();
    ControlPointGarrison* garrison = point ? point->Garrison() : nullptr;
    // With a cost of 20, a garrison of 19 stops here and one of 20 goes on.
    if (!garrison || garrison->UnitsCount() < static_cast<int>(_upgradeCost)) {
        return;
    }
    point->StartUpgrade();
    HandleCurrency(garrison->UnitsCount());
    // Whether the upgrade began is read from the point itself; if it did not, the button stays in
    // place.
    if (point->UpgradeInProgress()) {
        SetActive(false);
        if (_upgradeProgressbar) {
            _upgradeProgressbar->SetActive(true);
            // Needed at each start, because the bar drops its tick subscription whenever it is
            // disabled.
            _upgradeProgressbar->Init(point);
        }
    }
}

void ControlPointUpgradeButton::HandleChangeCount(engine::Object* sender, int count) {
    (void)sender;
    HandleCurrency(count);
}

void ControlPointUpgradeButton::HandleLevelUp(engine::Object* sender, int level) {
    (void)sender;
    (void)level;
    if (const ControlPoint* point = _controlPoint.Get()) {
        _upgradeCost = point->LevelUpCost();
        showCost(_upgradeCost);
    }
}

void ControlPointUpgradeButton::UnsubscribeFromActions() {
    if (ControlPointGarrison* garrison = _garrison.Get()) {
        garrison->OnChangeCount().Remove(this, &ControlPointUpgradeButton::HandleChangeCount);
    }
    if (ControlPoint* point = _controlPoint.Get()) {
        point->OnLevelUp().Remove(this, &ControlPointUpgradeButton::HandleLevelUp);
    }
    UpgradeButton::UnsubscribeFromActions();
}

}  // namespace Project_Valdrum
