/*
 * Shows a battle's outcome and leads on to the next battle. Open pauses and Close unpauses, so the
 * two belong in pairs; ShowResult only sets the text and may follow Open. Next chains closing,
 * clearing and starting through the session manager, so both managers must have been injected by
 * then.
 */
#include "game/screens/ResultForm.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiText.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/contracts/IPauseManager.h"
#include "game/contracts/ISessionManager.h"

namespace Project_Valdrum {

void ResultForm::Describe(engine::TypeBuilder<ResultForm>& b) {
    b.Field("_header", &ResultForm::_header);
}

void ResultForm::Inject(engine::Container& container) {
    container.Call(*this, &ResultForm::Construct);
}

void ResultForm::Construct(ISessionManager* sessionManager, IPauseManager* pauseManager) {
    if (!sessionManager) {
        throw engine::ArgumentNullException("sessionManager");
    }
    _sessionManager = sessionManager;
    if (!pauseManager) {
        throw engine::ArgumentNullException("pauseManager");
    }
    _pauseManager = pauseManager;
}

void ResultForm::Open() {
    gameObject().SetActive(true);
    _pauseManager->Pause();
}

void ResultForm::Close() {
    _pauseManager->Unpause();
    gameObject().SetActive(false);
}

const char* ResultForm::ResultKey(const IPlayer* winner) {
    if (!winner) {
        return "draw";
    }
    // Judged by the winner's type alone: a winner of any type but HumanPlayer counts as a defeat.
    return dynamic_cast<const HumanPlayer*>(winner) ? "victory" : "defeat";
}

void ResultForm::ShowResult(IPlayer* winner) {
    // Recorded even when there is no header, so ShownKey stays correct without one.
    _shownKey = ResultKey(winner);
    if (_header) {
        _header->SetText(engine::UiText::Format(
            "[b]{0}[/b]", {runtime().Service<engine::Localization>().Get(_shownKey)}));
    }
}

void ResultForm::Next() {
    // Game time must run again before the new session starts, and the old session is cleared
    // before its successor exists.
    Close();
    _sessionManager->ClearSession();
    _sessionManager->StartSession();
}

bool ResultForm::IsOpen() const {
    return gameObject().ActiveInHierarchy();
}

}  // namespace Project_Valdrum
