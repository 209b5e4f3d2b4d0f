/*
 * Gives the castle its fixed production and capacity rules and turns changes of its health into
 * events. Awake fills the health and then listens to it; from then on each change passes through
 * handleHealth, which publishes damage on the battle bus and raises the ruin event.
 */
#include "game/battlefield/Castle.h"

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "game/contracts/DamageEvent.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/IPlayer.h"

namespace Project_Valdrum {

using Quillet::SmartVariables::eint;

void Castle::Describe(engine::TypeBuilder<Castle>& b) {
    b.Base<ControlPoint>().Field("_healthHUDTarget", &Castle::_healthHUDTarget);
}

void Castle::Awake() {
    _currentHealth.SetValue(MAX_HEALTH);
    _currentHealth.OnChange.Add(this, &Castle::handleHealth);
}

IUnitType* Castle::UnitProduces() const {
    return Owner() ? Owner()->UnitType() : nullptr;
}

void Castle::recalcGarrisonCap() {
    Garrison()->SetMaxCount(GARRISON_MAX_COUNT);
}

void Castle::recalcUnitProduceModifier() {
    unitProduceModifier = 0.5f;
}

void Castle::recalcDefenceModifier() {
    defenceModifier = 2.0f;
}

void Castle::handleHealth(eint previousHealth, eint newHealth) {
    // A drop from 100 to 99 gives 1 and is published; a rise gives a negative number and publishes
    // nothing.
    const int damage = previousHealth - newHealth;
    if (damage > 0) {
        _battleEventsBus->Publish(Events::DamageEvent(&transform(), damage, Owner()));
    }
    if (newHealth <= 0) {
        _onRuin.Raise(this);
    }
}

}  // namespace Project_Valdrum
