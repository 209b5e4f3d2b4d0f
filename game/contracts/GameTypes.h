#pragma once

// How the game's contracts are written (keep to this in every contract and its implementers):
// - A read property X is `virtual T X() const = 0`; a writable one adds `virtual void SetX(T) = 0`
//   right after it. The write-only flag isGameOwner of a player is `SetIsGameOwner(bool)`.
// - A notification OnX is `virtual engine::Event<engine::Object*, Arg>& OnX() = 0`: the sender
//   first, then at most one argument; `engine::Event<engine::Object*>` when there is none.
//   Handlers look like `void HandleX(engine::Object* sender, Arg arg)`.
// - Other game objects are passed as plain pointers the holder does not own; nullptr is "none".
//   Where ownership changes hands (a new player, a copy of a path) it is a std::unique_ptr.
// - Members are declared in the order the contract lists them; implementers keep that order.
// - ICastle extends IControlPoint and IControlPointView extends IGameEntityView virtually. A class
//   that gets the base contract from one parent and the extension from another must derive
//   from the base contract virtually too (`public virtual IControlPoint`).
// - Contracts carry no state and no behaviour.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace Project_Valdrum {

using ColorRGBA = engine::Color;
using Vec3 = glm::vec3;
using Vec2 = glm::vec2;

// Concrete classes the contracts hand around; they live with their own subsystems.
class AbstractLocation;
class AbstractControlPoint;
class ControlPointGarrison;
class UnitsGroup;
class UnitInGroup;

}  // namespace Project_Valdrum
