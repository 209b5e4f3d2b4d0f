#pragma once

#include <memory>
#include <vector>

#include "game/contracts/GameTypes.h"
#include "game/contracts/IPlayerFactory.h"

namespace Project_Valdrum {

class ColorScheme;
class ISessionManager;

namespace Events {
class IEventBus;
}  // namespace Events

// Hands out one session's players in their colours: one human, one neutral side, and computer
// players in the order of the scheme's AI colours, until Reset.
class PlayerFactory final : public IPlayerFactory {
  public:
    PlayerFactory(ColorScheme* colorSettings, ISessionManager* sessionManager,
                  Events::IEventBus* battleEventsManager);

    std::unique_ptr<IPlayer> CreateHuman() override;
    std::unique_ptr<IPlayer> CreateAi(float actionInterval) override;
    std::unique_ptr<IPlayer> CreateNeutral() override;
    void Reset() override;

  private:
    ColorRGBA _humanColor;
    // The scheme's own list: a colour added to it is seen here.
    const std::vector<ColorRGBA>* _aiColors = nullptr;
    ColorRGBA _neutralColor;
    int _aiColorIndex = 0;
    bool _humanCreated = false;
    bool _neutralCreated = false;
    ISessionManager* _sessionManager = nullptr;
    Events::IEventBus* _battleEventsManager = nullptr;
};

}  // namespace Project_Valdrum
