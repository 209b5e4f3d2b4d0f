/*
 * Switches between the unit selection, the battle UI and the result form as the session manager's
 * events arrive. A session start shows the selection, a selected unit replaces it with the battle
 * UI, and the session's end replaces that with the result. Construct makes the subscriptions, so
 * nothing switches before injection. A form or battle UI that is not set is skipped.
 */
#include "game/screens/UISessionController.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/contracts/ISessionManager.h"
#include "game/screens/ResultForm.h"
#include "game/screens/UnitSelectionForm.h"

namespace Project_Valdrum {

void UISessionController::Describe(engine::TypeBuilder<UISessionController>& b) {
    b.Field("_battleUI", &UISessionController::_battleUI)
        .Field("_unitSelectionForm", &UISessionController::_unitSelectionForm)
        .Field("_resultForm", &UISessionController::_resultForm);
}

void UISessionController::Inject(engine::Container& container) {
    container.Call(*this, &UISessionController::Construct);
}

void UISessionController::Construct(ISessionManager* sessionManager) {
    if (!sessionManager) {
        throw engine::ArgumentNullException("sessionManager");
    }
    _sessionManager = sessionManager;
    sessionManager->OnSessionStart().Add(this, &UISessionController::HandleSessionStart);
    sessionManager->OnPlayerSelectUnit().Add(this, &UISessionController::HandleUnitSelection);
    sessionManager->OnSessionEnd().Add(this, &UISessionController::HandleSessionEnd);
}

void UISessionController::HandleSessionStart(engine::Object* sender) {
    (void)sender;
    showBattleUI(false);
    if (_unitSelectionForm) {
        _unitSelectionForm->Open();
    }
}

void UISessionController::HandleUnitSelection(engine::Object* sender, IUnitType* unit) {
    (void)sender;
    (void)unit;
    // Which unit was chosen does not matter here; the choice itself starts the battle view.
    showBattleUI(true);
    if (_unitSelectionForm) {
        _unitSelectionForm->Close();
    }
}

void UISessionController::HandleSessionEnd(engine::Object* sender, IPlayer* winner) {
    (void)sender;
    showBattleUI(false);
    if (_resultForm) {
        // Opening also pauses the game. The winner is passed on as it is, and null becomes a draw.
        _resultForm->Open();
        _resultForm->ShowResult(winner);
    }
}

void UISessionController::showBattleUI(bool shown) {
    if (_battleUI) {
        _battleUI->SetActive(shown);
    }
}

}  // namespace Project_Valdrum
