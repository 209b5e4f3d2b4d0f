#pragma once

#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/battlefield/Neighbour.h"
#include "game/contracts/IControlPoint.h"
#include "game/values/efloat.h"
#include "game/values/eint.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Project_Valdrum {

class ControlPointGarrison;

// What every point of the map is to the rest of the game: a node joined to its neighbours by
// roads, with an owner, a garrison, a level and a production cycle. ControlPoint is the shared
// implementation; castles, villages and towers are its kinds.
class AbstractControlPoint : public engine::Component, public virtual IControlPoint {
  public:
    // Highest level of the kind.
    virtual Quillet::SmartVariables::eint MAX_LEVEL() const = 0;
    // The roads that leave this point, with the point at each other end, in authored order.
    virtual const std::vector<Neighbour>& Neighbours() const = 0;
    // Seconds an upgrade takes.
    virtual float UpgradeDuratation() const = 0;
    // Divides siege damage against this point.
    virtual float DefenceModifier() const = 0;
    // Where the point's overlay plate hangs.
    virtual engine::Transform* HUDTarget() const = 0;
    // Raised with the seconds of upgrade elapsed, every 0.1 s of an upgrade.
    virtual engine::Event<engine::Object*, float>& OnUpgradeTick() = 0;
    virtual void LevelUp() = 0;
    // Pays LevelUpCost from the garrison and starts the timed upgrade; does nothing when an
    // upgrade runs, the garrison is too small or the point is at its top level.
    virtual void StartUpgrade() = 0;

    // A new garrison of that unit type and count, its capacity set for the point's level.
    void SetGarrison(IUnitType* unit, int initialCount) override;
    void SetOwner(IPlayer* owner) override;
    // For the level authoring tools.
    void SetNeighbours(std::vector<Neighbour> neighbours) {
        replaceNeighbours(std::move(neighbours));
    }

  protected:
    virtual void recalcGarrisonCap() = 0;
    virtual void recalcUnitProduceModifier() = 0;
    virtual void recalcDefenceModifier() = 0;
    // Handler of the garrison's OnUnitsDead.
    virtual void handleUnitsDead(engine::Object* sender, int count) = 0;

    // Hooks handleUnitsDead to the garrison's OnUnitsDead, and off again.
    void listenToGarrison();
    void stopListeningToGarrison();

    // The writes behind Owner, Garrison and Neighbours.
    virtual void changeOwner(IPlayer* owner) = 0;
    virtual void replaceGarrison(std::unique_ptr<ControlPointGarrison> garrison) = 0;
    virtual void replaceNeighbours(std::vector<Neighbour> neighbours) = 0;

    // Seconds toward the next production cycle.
    Quillet::SmartVariables::efloat incomeProgress = 0.0f;
    // Seconds a cycle takes before the modifier; the garrison's unit type sets it.
    Quillet::SmartVariables::efloat incomeTime = 4.0f;
    // Factor on incomeTime: below 1 produces faster.
    Quillet::SmartVariables::efloat unitProduceModifier = 1.0f;
};

}  // namespace Project_Valdrum
