/*
 * Runs the in-game menu on top of the pause, music and session managers, which Construct must
 * supply before anything else is called. Open and Close mirror each other: visibility, menu
 * button, music subscription and pause are all switched together. The music label is never set by
 * the switch itself; it follows the music manager's event, which the form listens to only while
 * open.
 */
#include "game/screens/MenuForm.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiText.h"
#include "game/battlefield/AiPlayer.h"
#include "game/contracts/IMusicManager.h"
#include "game/contracts/IPauseManager.h"
#include "game/contracts/ISessionManager.h"

namespace Project_Valdrum::UI {

void MenuForm::Describe(engine::TypeBuilder<MenuForm>& b) {
    b.Field("musicOnHex", &MenuForm::musicOnHex)
        .Field("musicOffHex", &MenuForm::musicOffHex)
        .Field("_menuButton", &MenuForm::_menuButton)
        .Field("_musicLabel", &MenuForm::_musicLabel);
}

void MenuForm::Inject(engine::Container& container) {
    container.Call(*this, &MenuForm::Construct);
}

void MenuForm::Construct(IPauseManager* pauseManager, IMusicManager* musicManager,
                         ISessionManager* sessionManager) {
    if (!pauseManager) {
        throw engine::ArgumentNullException("pauseManager");
    }
    _pauseManager = pauseManager;
    if (!musicManager) {
        throw engine::ArgumentNullException("musicManager");
    }
    _musicManager = musicManager;
    if (!sessionManager) {
        throw engine::ArgumentNullException("sessionManager");
    }
    _sessionManager = sessionManager;
}

void MenuForm::Open() {
    gameObject().SetActive(true);
    if (_menuButton) {
        _menuButton->SetActive(false);
    }
    _musicManager->OnChangeMusicVolume().Add(this, &MenuForm::HandleMusicChange);
    // The event reports only later changes, so the label is brought up to date by hand once.
    HandleMusicChange(this, _musicManager->MusicIsOn());
    _pauseManager->Pause();
}

void MenuForm::Close() {
    _musicManager->OnChangeMusicVolume().Remove(this, &MenuForm::HandleMusicChange);
    _pauseManager->Unpause();
    gameObject().SetActive(false);
    if (_menuButton) {
        _menuButton->SetActive(true);
    }
}

void MenuForm::SwitchMusic() {
    // The label follows through the change event that SetMusic leads to, not from here.
    _musicManager->SetMusic(!_musicManager->MusicIsOn());
}

void MenuForm::Surrender() {
    // Closing comes first because it unpauses: a result form opened by the session's end pauses
    // the game again, and closing the menu afterwards would undo that.
    Close();
    // Stays null when no player is an AiPlayer, which the result form shows as a draw.
    IPlayer* winner = nullptr;
    for (IPlayer* player : _sessionManager->Players()) {
        if (dynamic_cast<AiPlayer*>(player)) {
            winner = player;
            break;
        }
    }
    _sessionManager->EndSession(winner);
}

void MenuForm::HandleMusicChange(engine::Object* sender, bool value) {
    (void)sender;
    if (!_musicLabel) {
        return;
    }
    engine::Localization& texts = runtime().Service<engine::Localization>();
    const std::string& color = value ? musicOnHex : musicOffHex;
    const std::string word = engine::UiText::ToUpper(texts.Get(value ? "on" : "off"));
    // With the default colour and the word "ON" this gives "[5DE362]ON[-]", which then fills the
    // placeholder of the "music" text.
    const std::string state = engine::UiText::Format("[{0}]{1}[-]", {color, word});
    _musicLabel->SetText(engine::UiText::Format(texts.Get("music"), {state}));
}

bool MenuForm::IsOpen() const {
    return gameObject().ActiveInHierarchy();
}

}  // namespace Project_Valdrum::UI
