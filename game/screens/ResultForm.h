#pragma once

#include <string>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class Label;
}  // namespace engine

namespace Project_Valdrum {

class IPauseManager;
class IPlayer;
class ISessionManager;

// After each battle: the outcome in bold ("victory", "defeat" or "draw" as the player's
// language says it) over a paused game, and the button to the next battle.
class ResultForm : public engine::Component {
  public:
    void Construct(ISessionManager* sessionManager, IPauseManager* pauseManager);
    void Inject(engine::Container& container) override;

    // Shows the form and pauses the game.
    void Open();
    // Lets the game run again and hides the form.
    void Close();
    void ShowResult(IPlayer* winner);
    // Closes, clears the session and starts the next one, whose start brings the unit
    // selection back.
    void Next();

    // The localization key of an outcome: "draw" without a winner, "victory" when the human
    // player won, "defeat" otherwise.
    static const char* ResultKey(const IPlayer* winner);
    // The key shown last; empty before the first result.
    const std::string& ShownKey() const { return _shownKey; }
    bool IsOpen() const;

    static void Describe(engine::TypeBuilder<ResultForm>& b);

  private:
    engine::Label* _header = nullptr;
    ISessionManager* _sessionManager = nullptr;
    IPauseManager* _pauseManager = nullptr;
    std::string _shownKey;
};

}  // namespace Project_Valdrum
