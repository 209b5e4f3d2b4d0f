#pragma once

#include <memory>

namespace Project_Valdrum {

class IPlayer;

// Hands out the players of one session; the caller owns what it gets.
class IPlayerFactory {
  public:
    virtual ~IPlayerFactory() = default;

    // At most once between resets.
    virtual std::unique_ptr<IPlayer> CreateHuman() = 0;
    // A computer player deciding every actionInterval seconds, in the next free AI colour.
    virtual std::unique_ptr<IPlayer> CreateAi(float actionInterval) = 0;
    // At most once between resets.
    virtual std::unique_ptr<IPlayer> CreateNeutral() = 0;
    // Forgets what was handed out, so that a new session can create its players.
    virtual void Reset() = 0;
};

}  // namespace Project_Valdrum
