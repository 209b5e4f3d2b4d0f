#pragma once

#include "engine/events/Event.h"
#include "game/battlefield/ControlPoint.h"
#include "game/contracts/ICastle.h"
#include "game/values/aint.h"
#include "game/values/eint.h"

namespace Project_Valdrum {

// A side's base. It produces its owner's unit type, holds up to 80 units, stays at level 1 and
// is never taken: attackers that get through its garrison wear down its 100 points of health,
// and a ruined castle ends the session.
class Castle final : public ControlPoint, public ICastle {
  public:
    static constexpr int MAX_HEALTH = 100;

    // The starting health is set before anything listens, so it reports nothing.
    void Awake() override;

    Quillet::SmartVariables::eint MAX_LEVEL() const override { return 1; }
    IUnitType* UnitProduces() const override;
    engine::Transform* HUDHealthTarget() const { return _healthHUDTarget; }
    Quillet::SmartVariables::eint MaxHealth() const { return MAX_HEALTH; }
    // Lowered by 1 by each attacker that survives the garrison.
    Quillet::SmartVariables::aint& CurrentHealth() { return _currentHealth; }
    const Quillet::SmartVariables::aint& CurrentHealth() const { return _currentHealth; }
    // Raised on every change that leaves the health at 0 or below.
    engine::Event<engine::Object*>& OnRuin() override { return _onRuin; }

    static void Describe(engine::TypeBuilder<Castle>& b);

  protected:
    // Always the top level, whatever was stored.
    Quillet::SmartVariables::eint level() const override { return MAX_LEVEL(); }
    void recalcGarrisonCap() override;
    // The castle's own rules; as no path sets a castle's level, they never run in play.
    void recalcUnitProduceModifier() override;
    void recalcDefenceModifier() override;
    void setLevelView() override {}

  private:
    void handleHealth(Quillet::SmartVariables::eint previousHealth,
                      Quillet::SmartVariables::eint newHealth);

    Quillet::SmartVariables::eint GARRISON_MAX_COUNT = 80;
    engine::Transform* _healthHUDTarget = nullptr;
    Quillet::SmartVariables::aint _currentHealth;
    engine::Event<engine::Object*> _onRuin;
};

}  // namespace Project_Valdrum
