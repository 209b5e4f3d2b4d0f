/*
 * Ties a set of percentage buttons to the share held by the controls manager. Start subscribes one
 * shared handler to the buttons and puts the marker on the current share; a click is then traced
 * back to its entry, which supplies both the marker's place and the share to store. Construct has
 * to run before Start, because Start reads the manager without checking it.
 */
#include "game/screens/UIUnitPercentSelector.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/contracts/IControlsManager.h"

namespace Project_Valdrum {

void UIUnitPercentSelector::PercentButton::Describe(
    engine::TypeBuilder<UIUnitPercentSelector::PercentButton>& b) {
    b.Field("_percent", &UIUnitPercentSelector::PercentButton::_percent)
        .Field("_button", &UIUnitPercentSelector::PercentButton::_button);
}

void UIUnitPercentSelector::Describe(engine::TypeBuilder<UIUnitPercentSelector>& b) {
    b.Field("_selectedObj", &UIUnitPercentSelector::_selectedObj)
        .Field("_buttons", &UIUnitPercentSelector::_buttons);
}

void UIUnitPercentSelector::Inject(engine::Container& container) {
    container.Call(*this, &UIUnitPercentSelector::Construct);
}

void UIUnitPercentSelector::Construct(IControlsManager* controlsManager) {
    if (!controlsManager) {
        throw engine::ArgumentNullException("controlsManager");
    }
    _controlsManager = controlsManager;
}

void UIUnitPercentSelector::Start() {
    for (const PercentButton& button : _buttons) {
        // An entry with no object is skipped here and in HandleClick; a default entry has a null
        // object.
        if (!button.Button()) {
            continue;
        }
        auto* ui = button.Button()->GetComponent<engine::Button>();
        if (!ui) {
            throw engine::MissingComponentException("The percentage button '" +
                                                    button.Button()->Path() + "' has no Button");
        }
        ui->OnClick().Add(this, &UIUnitPercentSelector::HandleClick);
        // This is an exact float comparison, so a share that equals no entry leaves the marker
        // where it is. If two entries hold the same share, the later one gets the marker.
        if (_controlsManager->UnitPercent() == button.Percent()) {
            moveMarkerTo(button);
        }
    }
}

void UIUnitPercentSelector::HandleClick(engine::Object* sender) {
    for (const PercentButton& button : _buttons) {
        // The sender is compared with the Button component, not with the object that carries it.
        // The first matching entry wins.
        if (button.Button() && button.Button()->GetComponent<engine::Button>() == sender) {
            moveMarkerTo(button);
            _controlsManager->SetUnitPercent(button.Percent());
            return;
        }
    }
}

// The entry must have an object; both callers check that first. The position copied is a local
// one, so the marker lands on the button only if both are placed in the same parent space.
void UIUnitPercentSelector::moveMarkerTo(const PercentButton& button) {
    if (_selectedObj) {
        _selectedObj->GetTransform().SetLocalPosition(
            button.Button()->GetTransform().LocalPosition());
    }
}

}  // namespace Project_Valdrum
