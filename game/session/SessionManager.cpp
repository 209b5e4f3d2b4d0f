/*
 * Makes the three sides of a normal session through the player factory, in the order human,
 * computer, neutral.
 */
#include "game/session/SessionManager.h"

#include "engine/scene/Runtime.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IPlayerFactory.h"

namespace Project_Valdrum {

BaseSessionManager::PlayerList SessionManager::CreatePlayers() {
    PlayerList players;
    players.push_back(playerFactory()->CreateHuman());
    const std::vector<IUnitType*> candidates = aiUnitCandidates();
    // Drawn once per call, so the computer player is created with a single interval between 2.5
    // and 8.5.
    const float interval =
        runtime().GetRandom().Range(AI_ACTION_INTERVAL_MIN, AI_ACTION_INTERVAL_MAX);
    std::unique_ptr<IPlayer> ai = playerFactory()->CreateAi(interval);
    ai->SetUnitType(randomAiUnit(candidates));
    players.push_back(std::move(ai));
    std::unique_ptr<IPlayer> neutral = playerFactory()->CreateNeutral();
    neutral->SetUnitType(nullptr);
    players.push_back(std::move(neutral));
    // The front player is the human only because it was pushed first.
    players.front()->SetIsGameOwner(true);
    return players;
}

}  // namespace Project_Valdrum
