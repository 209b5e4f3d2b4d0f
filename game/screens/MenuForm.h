#pragma once

#include <string>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class GameObject;
class Label;
}  // namespace engine

namespace Project_Valdrum {

class IMusicManager;
class IPauseManager;
class ISessionManager;

namespace UI {

// The in-game menu: open, the game is paused and the menu button hidden; it offers the music
// switch, whose label names the state in colour ("Music: ON" green, "OFF" grey), and the
// surrender, which ends the battle as a loss. Its buttons call Open (the menu button), Close,
// SwitchMusic and Surrender.
class MenuForm : public engine::Component {
  public:
    void Open();
    void Close();
    void SwitchMusic();
    // Closes the menu, then ends the session with the first computer player as winner.
    void Surrender();

    void Construct(IPauseManager* pauseManager, IMusicManager* musicManager,
                   ISessionManager* sessionManager);
    void Inject(engine::Container& container) override;

    // The music label's text for the switch's state.
    void HandleMusicChange(engine::Object* sender, bool value);

    bool IsOpen() const;

    static void Describe(engine::TypeBuilder<MenuForm>& b);

    std::string musicOnHex = "5DE362";
    std::string musicOffHex = "AEAEAE";

  private:
    engine::GameObject* _menuButton = nullptr;
    engine::Label* _musicLabel = nullptr;
    IPauseManager* _pauseManager = nullptr;
    IMusicManager* _musicManager = nullptr;
    ISessionManager* _sessionManager = nullptr;
};

}  // namespace UI
}  // namespace Project_Valdrum
