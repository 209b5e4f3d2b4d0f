/*
 * Runs computer against computer in an endless chain of sessions. CreatePlayers remembers the two
 * players, ownerOfSide puts them in place of the human and AI sides, and HandleRuin turns a fallen
 * castle into a winner and ends the session, which starts the next.
 */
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
    // The order matters: the base call still sees ruinedCastleOwner, while StartSession resets it
    // to null for the next session.
    BaseSessionManager::EndSession(winner);
    ClearSession();
    StartSession();
}

BaseSessionManager::PlayerList TestSessionManager::CreatePlayers() {
    PlayerList players;
    const std::vector<IUnitType*> candidates = aiUnitCandidates();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<IPlayer> ai = playerFactory()->CreateAi(AI_ACTION_INTERVAL);
        ai->SetUnitType(randomAiUnit(candidates));
        players.push_back(std::move(ai));
    }
    std::unique_ptr<IPlayer> neutral = playerFactory()->CreateNeutral();
    neutral->SetUnitType(nullptr);
    players.push_back(std::move(neutral));
    players.front()->SetIsGameOwner(true);
    // Named only once all are made: a start that fails keeps the running session's sides.
    firstPlayer = players[0].get();
    // Both pointers outlive the return, because moving the vector hands over ownership and leaves
    // the players where they are.
    secondPlayer = players[1].get();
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
    // Stored before EndSession, so that it can be read while the session is ending.
    ruinedCastleOwner = loser;
    // If the first player's castle falls the second wins, and the reverse; an owner who is neither
    // gives no winner.
    IPlayer* winner = loser == firstPlayer    ? secondPlayer
                      : loser == secondPlayer ? firstPlayer
                                              : nullptr;
    EndSession(winner);
}

}  // namespace Project_Valdrum::Tests
