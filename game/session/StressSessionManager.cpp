/*
 * Runs sessions back to back: EndSession closes one, clears it and starts the next, and
 * StartSession picks the human side's unit itself.
 */
#include "game/session/StressSessionManager.h"

#include <stdexcept>

#include "game/contracts/IPlayer.h"
#include "game/contracts/IPlayerFactory.h"

namespace Project_Valdrum {

void StressSessionManager::StartSession() {
    // The base start comes first, so that the session exists before a unit is set. The front()
    // call below needs at least one candidate, the condition CreatePlayers checks by throwing.
    BaseSessionManager::StartSession();
    // No choice to wait for: the points are handed out and the clock starts at once.
    SetHumanPlayerUnit(aiUnitCandidates().front());
}

void StressSessionManager::EndSession(IPlayer* winner) {
    BaseSessionManager::EndSession(winner);
    ClearSession();
    StartSession();
}

BaseSessionManager::PlayerList StressSessionManager::CreatePlayers() {
    const std::vector<IUnitType*> candidates = aiUnitCandidates();
    if (candidates.empty()) {
        throw std::out_of_range(
            "The units table has no unit type but PEASANT for the stress "
            "battle's sides to play");
    }
    PlayerList players;
    players.push_back(playerFactory()->CreateHuman());
    std::unique_ptr<IPlayer> ai = playerFactory()->CreateAi(0.0f);
    // The second candidate when there is one; with a single candidate both sides play index 0.
    ai->SetUnitType(candidates[candidates.size() > 1 ? 1 : 0]);
    players.push_back(std::move(ai));
    std::unique_ptr<IPlayer> neutral = playerFactory()->CreateNeutral();
    neutral->SetUnitType(nullptr);
    players.push_back(std::move(neutral));
    players.front()->SetIsGameOwner(true);
    return players;
}

}  // namespace Project_Valdrum
