/*
 * Shows one unit type's icon, name and bonus text, and hands that type to the enclosing form when
 * chosen. Init stores the type that Select later passes on, so Select does nothing until Init has
 * been given a unit.
 */
#include "game/screens/UIUnitView.h"

#include <string>

#include "engine/core/InvalidOperationException.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiText.h"
#include "game/contracts/IUnitType.h"
#include "game/screens/UnitSelectionForm.h"

namespace Project_Valdrum {

void UIUnitView::Describe(engine::TypeBuilder<UIUnitView>& b) {
    b.Field("icon", &UIUnitView::icon)
        .Field("nameLabel", &UIUnitView::nameLabel)
        .Field("bonusLabel", &UIUnitView::bonusLabel);
}

void UIUnitView::Init(IUnitType* unit) {
    _unit = unit;
    // A null unit empties the view's choice but leaves the old icon and texts in place, so the
    // caller has to hide the view, as UnitSelectionForm::Open does.
    if (!unit) {
        return;
    }
    engine::Localization& texts = runtime().Service<engine::Localization>();
    if (icon) {
        icon->SetSpriteName(unit->IconID());
    }
    if (nameLabel) {
        nameLabel->SetText(texts.Get(unit->NameKey()));
    }
    if (bonusLabel) {
        // A bonus whose ToString gives "ATTACK" would look up "attack_desc"; the text found is
        // lowercased as well before it is bracketed.
        const std::string key = engine::UiText::Format(
            "{0}_desc", {engine::UiText::ToLower(ToString(unit->BonusType()))});
        bonusLabel->SetText("(" + engine::UiText::ToLower(texts.Get(key)) + ")");
    }
}

void UIUnitView::Select() {
    // A view the form left empty offers nothing.
    if (!_unit) {
        return;
    }
    UnitSelectionForm* form = gameObject().GetComponentInParent<UnitSelectionForm>();
    if (!form) {
        throw engine::InvalidOperationException("The unit view '" + gameObject().Path() +
                                                "' stands in no unit selection form");
    }
    form->SelectUnit(_unit);
}

}  // namespace Project_Valdrum
