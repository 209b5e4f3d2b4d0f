/*
 * Builds players that share one session manager and event bus, and tracks which sides and colours
 * are already used. Each create method checks its slot, builds the player, then marks the slot and
 * hands ownership to the caller. Reset frees the slots but does not touch players already handed
 * out.
 */
#include "game/battlefield/PlayerFactory.h"

#include "engine/core/InvalidOperationException.h"
#include "engine/core/Require.h"
#include "game/battlefield/AiPlayer.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/battlefield/NeutralPlayer.h"

namespace Project_Valdrum {

PlayerFactory::PlayerFactory(ColorScheme* colorSettings, ISessionManager* sessionManager,
                             Events::IEventBus* battleEventsManager) {
    // Must stay first, since the lines below dereference colorSettings.
    engine::Require(colorSettings, "colorSettings");
    _humanColor = colorSettings->HumanColor();
    // A pointer into the scheme, unlike the two copied colours, so the scheme must outlive this
    // factory.
    _aiColors = &colorSettings->AiColors;
    _neutralColor = colorSettings->NeutralColor();
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _battleEventsManager = engine::Require(battleEventsManager, "battleEventsManager");
}

std::unique_ptr<IPlayer> PlayerFactory::CreateHuman() {
    if (_humanCreated) {
        throw engine::InvalidOperationException("Human player already was created. Use Reset");
    }
    auto player = std::make_unique<HumanPlayer>(_humanColor, _sessionManager, _battleEventsManager);
    // Set only after construction, so a constructor that throws leaves the slot free.
    _humanCreated = true;
    return player;
}

std::unique_ptr<IPlayer> PlayerFactory::CreateAi(float actionInterval) {
    // With three colours, indices 0 to 2 succeed and the fourth call throws; an empty list makes
    // the first call throw.
    if (_aiColorIndex >= static_cast<int>(_aiColors->size())) {
        throw engine::InvalidOperationException(
            "There is not enough ai player colors variants to create another player. Use Reset");
    }
    auto player = std::make_unique<AiPlayer>(static_cast<double>(actionInterval),
                                             (*_aiColors)[static_cast<std::size_t>(_aiColorIndex)],
                                             _sessionManager, _battleEventsManager);
    ++_aiColorIndex;
    return player;
}

std::unique_ptr<IPlayer> PlayerFactory::CreateNeutral() {
    if (_neutralCreated) {
        throw engine::InvalidOperationException("Neutral player already was created. Use Reset");
    }
    auto player =
        std::make_unique<NeutralPlayer>(_neutralColor, _sessionManager, _battleEventsManager);
    _neutralCreated = true;
    return player;
}

void PlayerFactory::Reset() {
    _aiColorIndex = 0;
    _humanCreated = false;
    _neutralCreated = false;
}

}  // namespace Project_Valdrum
