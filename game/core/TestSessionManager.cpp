/*
 * Runs computer-only sessions back to back. Starting one settles the human's unit choice at once,
 * and ending one clears it and starts the next.
 */
#include "game/core/TestSessionManager.h"

#include "game/core/IPlayer.h"
#include "game/core/IPlayerFactory.h"

namespace Project_Valdrum::Tests {

void TestSessionManager::StartSession() {
    BaseSessionManager::StartSession();
    // Nobody is there to choose a unit, so the choice is answered with null as soon as the base
    // class has started the session.
    SetHumanPlayerUnit(nullptr);
}

void TestSessionManager::EndSession(IPlayer* winner) {
    BaseSessionManager::EndSession(winner);
    // The old session must be cleared before the next start builds on the same manager.
    ClearSession();
    StartSession();
}

BaseSessionManager::PlayerList TestSessionManager::CreatePlayers() {
    PlayerList players;
    // Both computer players draw from this one list, and the first draw does not shorten it for
    // the second.
    const std::vector<IUnitType*> candidates = aiUnitCandidates();
    std::unique_ptr<IPlayer> firstPlayer = playerFactory()->CreateAi(AI_ACTION_INTERVAL);
    firstPlayer->SetUnitType(randomAiUnit(candidates));
    players.push_back(std::move(firstPlayer));
    std::unique_ptr<IPlayer> secondPlayer = playerFactory()->CreateAi(AI_ACTION_INTERVAL);
    secondPlayer->SetUnitType(randomAiUnit(candidates));
    players.push_back(std::move(secondPlayer));
    std::unique_ptr<IPlayer> neutral = playerFactory()->CreateNeutral();
    neutral->SetUnitType(nullptr);
    players.push_back(std::move(neutral));
    players.front()->SetIsGameOwner(true);
    return players;
}

}  // namespace Project_Valdrum::Tests
