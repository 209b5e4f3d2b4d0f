#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace Project_Valdrum {

class IPlayer;

// The decision maker of a computer side, on a scene object of its own. The player makes it
// through the scene's container when the scene binds one (normal play and self-play do; a
// practice battle does not).
class IAiController {
  public:
    virtual ~IAiController() = default;

    // Starts deciding for the owner, every actionInterval seconds on average.
    virtual void Init(double actionInterval, IPlayer* owner) = 0;
    // The object it lives on, which its player destroys to end it.
    virtual engine::GameObject& Host() const = 0;
};

}  // namespace Project_Valdrum
