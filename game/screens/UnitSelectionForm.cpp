/*
 * Offers the catalogue's unit types through the form's views and passes the chosen one to the
 * session manager. Open fills the views, a view calls SelectUnit, and the session manager takes
 * over from there. Construct must come first, since Open and SelectUnit use its pointers
 * unchecked.
 */
#include "game/screens/UnitSelectionForm.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/contracts/ISessionManager.h"
#include "game/screens/UIUnitView.h"

namespace Project_Valdrum {

void UnitSelectionForm::Describe(engine::TypeBuilder<UnitSelectionForm>& b) {
    b.Field("unitViews", &UnitSelectionForm::unitViews);
}

void UnitSelectionForm::Inject(engine::Container& container) {
    container.Call(*this, &UnitSelectionForm::Construct);
}

void UnitSelectionForm::Construct(ISessionManager* sessionManager, UnitsDataBase* unitsDB) {
    if (!sessionManager) {
        throw engine::ArgumentNullException("sessionManager");
    }
    _sessionManager = sessionManager;
    if (!unitsDB) {
        throw engine::ArgumentNullException("unitsDB");
    }
    _unitsDataBase = unitsDB;
}

void UnitSelectionForm::Open() {
    gameObject().SetActive(true);
    std::vector<IUnitType*> offered;
    for (UnitType& unit : _unitsDataBase->Units) {
        if (unit.BonusType() != BonusTypes::PEASANT) {
            // The address of the catalogue's own element is kept, so the elements must not move
            // while a view still holds one.
            offered.push_back(&unit);
        }
    }
    for (std::size_t i = 0; i < unitViews.size(); ++i) {
        UIUnitView* view = unitViews[i];
        if (!view) {
            continue;
        }
        // With 3 views and 2 offered types, index 2 is not filled: that view is hidden and given
        // null, so its Select does nothing. A null view still uses up its index.
        const bool filled = i < offered.size();
        view->gameObject().SetActive(filled);
        view->Init(filled ? offered[i] : nullptr);
    }
}

void UnitSelectionForm::Close() {
    gameObject().SetActive(false);
}

void UnitSelectionForm::SelectUnit(IUnitType* unit) {
    _sessionManager->SetHumanPlayerUnit(unit);
}

// This is false while a parent object is inactive, even after Open.
bool UnitSelectionForm::IsOpen() const {
    return gameObject().ActiveInHierarchy();
}

}  // namespace Project_Valdrum
