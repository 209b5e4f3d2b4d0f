#include "game/session/TestSessionManager.h"

#include "game/contracts/IControlPoint.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IPlayerFactory.h"

namespace Project_Valdrum::Tests {

void TestSessionManager::StartSession() {
    ruinedCastleOwner = nullptr;
    BaseSessionManager::StartSession();
    SetHumanPlayerUnit(nullptr);
}

void TestSessionManager::EndSession(IPlayer* winner) {
    BaseSessionManager::EndSession(winner);
    ClearSession();
    StartSession();
}

BaseSessionManager::PlayerList TestSessionManager::CreatePlayers() {
    PlayerList players;
    const std::vector<IUnitType*> candidates = aiUnitCandidates();
    std::unique_ptr<IPlayer> first = playerFactory()->CreateAi(AI_ACTION_INTERVAL);
    first->SetUnitType(randomAiUnit(candidates));
    firstPlayer = first.get();
    players.push_back(std::move(first));
    std::unique_ptr<IPlayer> second = playerFactory()->CreateAi(AI_ACTION_INTERVAL);
    second->SetUnitType(randomAiUnit(candidates));
    secondPlayer = second.get();
    players.push_back(std::move(second));
    std::unique_ptr<IPlayer> neutral = playerFactory()->CreateNeutral();
    neutral->SetUnitType(nullptr);
    players.push_back(std::move(neutral));
    players.front()->SetIsGameOwner(true);
    return players;
}

IPlayer* TestSessionManager::ownerOfSide(OwnerTypes side) const {
    switch (side) {
        case OwnerTypes::Human:
            return firstPlayer;
        case OwnerTypes::AI:
            return secondPlayer;
        default:
            return BaseSessionManager::ownerOfSide(side);
    }
}

void TestSessionManager::HandleRuin(engine::Object* sender) {
    auto* castle = dynamic_cast<IControlPoint*>(sender);
    IPlayer* loser = castle ? castle->Owner() : nullptr;
    ruinedCastleOwner = loser;
    IPlayer* winner = loser == firstPlayer    ? secondPlayer
                      : loser == secondPlayer ? firstPlayer
                                              : nullptr;
    EndSession(winner);
}

}  // namespace Project_Valdrum::Tests
