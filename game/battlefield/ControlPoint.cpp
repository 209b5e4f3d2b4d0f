/*
 * Runs the life of a point: ticks of the session clock drive production, and StartUpgrade launches
 * a routine that ends in LevelUp. A change of owner lowers the level or, through the point's own
 * OnChangeOwner event, breaks off a running upgrade. Garrison changes are made here directly,
 * while the owner's totals follow from the events published on the battle bus. Construct must run
 * before anything else, as it supplies the clock, the bus, the effects pool and the view.
 */
#include "game/battlefield/ControlPoint.h"

#include <algorithm>
#include <string>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/ControlPointStartUpgradeEvent.h"
#include "game/contracts/ICastle.h"
#include "game/contracts/IControlPointView.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ITimeManager.h"
#include "game/contracts/IUnitType.h"
#include "game/contracts/IUpgradeFX.h"
#include "game/contracts/IUpgradeFXPool.h"
#include "game/contracts/IncomeEvent.h"
#include "game/contracts/UnitDeadEvent.h"

namespace Project_Valdrum {

using Quillet::SmartVariables::efloat;

void ControlPoint::Describe(engine::TypeBuilder<ControlPoint>& b) {
    b.Field("_hudTarget", &ControlPoint::_hudTarget)
        .Field("_neighbours", &ControlPoint::_neighbours)
        .Field("_initialUnitsCount", &ControlPoint::_initialUnitsCount,
               engine::FieldRule<int>::Between(0, ControlPointGarrison::MAX_COUNT))
        .Field("_initialOwner", &ControlPoint::_initialOwner)
        .Field("_levelViews", &ControlPoint::_levelViews);
}

void ControlPoint::Inject(engine::Container& c) {
    c.Call(*this, &ControlPoint::Construct);
}

void ControlPoint::Construct(ITimeManager* timeManager, Events::IEventBus* battleEventBus,
                             IUpgradeFXPool* upgradeFXPool) {
    engine::Require(timeManager, "timeManager");
    engine::Require(battleEventBus, "battleEventBus");
    engine::Require(upgradeFXPool, "upgradeFXPool");
    _timeManager.Reset(timeManager);
    _battleEventsBus = battleEventBus;
    _upgradeFXPool.Reset(upgradeFXPool);
    _view = gameObject().GetComponent<IControlPointView>();
    if (!_view) {
        throw engine::MissingComponentException(
            "There is no IControlPointView component on game object");
    }
    // Comes last, so that no tick can reach a point that lacks its dependencies; a missing view
    // throws before the clock is hooked.
    SubscribeToActions();
}

void ControlPoint::SubscribeToActions() {
    _timeManager->OnTick().Add(this, &ControlPoint::onTick);
}

void ControlPoint::LevelUp() {
    SetLevel(level() + 1);
    _onLevelUp.Raise(this, level());
}

void ControlPoint::SetLevel(int value) {
    storeLevel(value);
    // Reads level() and not the value passed in, so a kind that overrides level() gets a cost that
    // matches its own level. Level 2 costs 10 units.
    levelUpCost = level() * 5;
    recalcGarrisonCap();
    recalcUnitProduceModifier();
    recalcDefenceModifier();
    incomeProgress = 0.0f;
    setLevelView();
}

void ControlPoint::setLevelView() {
    // Views are indexed from 0, so level 1 shows entry 0. A level beyond the list hides them all,
    // and null entries are skipped.
    const int shown = level() - 1;
    for (std::size_t i = 0; i < _levelViews.size(); ++i) {
        if (engine::GameObject* view = _levelViews[i]) {
            view->SetActive(static_cast<int>(i) == shown);
        }
    }
}

void ControlPoint::recalcDefenceModifier() {
    // Level 1 gives 1.0 and level 3 gives 1.5.
    defenceModifier = static_cast<float>(level() - 1) * 0.25f + 1.0f;
}

void ControlPoint::handleUnitsDead(engine::Object*, int count) {
    _battleEventsBus->Publish(
        Events::UnitDeadEvent(_owner, _garrison->Unit(), &transform(), count));
}

void ControlPoint::changeOwner(IPlayer* owner) {
    if (owner == _owner) {
        throw engine::InvalidOperationException(
            "Can't change owner because the control point already belongs to this owner.");
    }
    // Built before _owner is overwritten, so the event carries both the old and the new owner.
    const Events::ControlPointChangeOwnerEvent changed(this, _owner, owner);
    // A capture costs one level, never going below 1: level 3 becomes 2. During an upgrade the
    // level stays as it is, and the loss is the upgrade itself, which BreakUpgrade ends when the
    // event below is raised.
    if (!dynamic_cast<const ICastle*>(this) && !UpgradeInProgress()) {
        SetLevel(std::max(1, static_cast<int>(level()) - 1));
    }
    _owner = owner;
    if (owner) {
        _view->SetOwner(owner);
    }
    // _owner is already the new one here, which BasePlayer relies on when it sums its limit by
    // asking each point for its owner.
    _onChangeOwner.Raise(this, owner);
    _battleEventsBus->Publish(changed);
}

void ControlPoint::replaceGarrison(std::unique_ptr<ControlPointGarrison> garrison) {
    _garrison = std::move(garrison);
}

void ControlPoint::replaceNeighbours(std::vector<Neighbour> neighbours) {
    _neighbours = std::move(neighbours);
}

void ControlPoint::onTick(engine::Object*, float) {
    // Each tick counts as 0.1 s, whatever time it reports. With an incomeTime of 4 and a modifier
    // of 0.5, a cycle takes about 20 ticks.
    incomeProgress = incomeProgress + INCOME_STEP;
    const efloat cycle = incomeTime * unitProduceModifier;
    if (incomeProgress < cycle) {
        return;
    }
    // The cycle restarts even when doIncome then adds nothing, so a full or upgrading point does
    // not save up production for later.
    incomeProgress = 0.0f;
    doIncome();
}

void ControlPoint::doIncome() {
    ControlPointGarrison* g = _garrison.get();
    IPlayer* o = _owner;
    if (!g || !o) {
        return;  // not set up for a session yet
    }
    if (o->Type() == OwnerTypes::Neutral) {
        return;
    }
    if (UpgradeInProgress()) {
        return;
    }
    if (g->UnitsCount() >= g->MaxCount()) {
        return;
    }
    if (o->UnitsCount() >= o->UnitsMaxCount()) {
        return;
    }
    const IUnitType* produces = UnitProduces();
    if (!produces) {
        throw engine::InvalidOperationException(
            "The control point '" + gameObject().Path() +
            "' has no unit type to produce: its owner plays none, or the units data base has "
            "no unit type of its bonus");
    }
    int a = produces->Income();
    // Income is cut to the room left in the garrison, then to the room left under the owner's
    // limit. With an income of 5, a garrison of 78 out of 80 and an owner at 199 out of 200, it
    // goes from 5 to 2 to 1.
    if (g->MaxCount() < a + g->UnitsCount()) {
        a = g->MaxCount() - g->UnitsCount();
    }
    if (o->UnitsMaxCount() < a + o->UnitsCount()) {
        a = o->UnitsMaxCount() - o->UnitsCount();
    }
    if (a <= 0) {
        return;
    }
    g->Add(a);
    _onIncome.Raise(this, a);
    // This is what raises the owner's UnitsCount: BasePlayer adds the value when it hears the
    // event.
    _battleEventsBus->Publish(Events::IncomeEvent(this, a));
}

void ControlPoint::StartUpgrade() {
    if (UpgradeInProgress() || !_garrison) {
        return;
    }
    const int cost = LevelUpCost();
    // A garrison exactly as large as the cost may pay and is left with 0 units.
    if (_garrison->UnitsCount() < cost) {
        return;
    }
    if (level() >= MAX_LEVEL()) {
        return;
    }
    _garrison->Remove(cost);
    // Published before the routine starts, so listeners still see UpgradeInProgress() as false.
    // BasePlayer takes the cost off its count here.
    _battleEventsBus->Publish(
        Events::ControlPointStartUpgradeEvent(this, level(), level() + 1, cost));
    // Listens only while an upgrade runs; both ways out, completion and BreakUpgrade, remove the
    // handler again.
    _onChangeOwner.Add(this, &ControlPoint::BreakUpgrade);
    upgradeRoutine = StartRoutine(UpgradeRoutine(UpgradeDuratation()));
}

engine::Routine ControlPoint::UpgradeRoutine(float duration) {
    upgradeFX.Reset(_upgradeFXPool->Obtain("UpgradeAnimation"));
    upgradeFX->Set(transform().Position());
    float timer = 0.0f;
    while (timer < duration) {
        co_await engine::WaitSeconds(UPGRADE_STEP);
        timer = timer + 0.1f;
        _onUpgradeTick.Raise(this, timer);
    }
    // Adding 0.1f repeatedly can leave the timer slightly off the duration, so a last tick reports
    // the exact value.
    _onUpgradeTick.Raise(this, duration);
    returnEffect(upgradeFX);
    // Must come off before the upgrade counts as done, or a later capture would run BreakUpgrade
    // for an upgrade that had already finished.
    _onChangeOwner.Remove(this, &ControlPoint::BreakUpgrade);
    LevelUp();
    StartRoutine(PlayAdditionalUpgradeAnimation());
    // Cleared last, so UpgradeInProgress() is still true while OnLevelUp is raised, and a
    // StartUpgrade called from a listener does nothing.
    upgradeRoutine.Reset();
}

engine::Routine ControlPoint::PlayAdditionalUpgradeAnimation() {
    upgradeDoneFX.Reset(_upgradeFXPool->Obtain("UpgradeDoneAnimation"));
    upgradeDoneFX->Set(transform().Position());
    co_await engine::WaitSeconds(UPGRADE_DONE_SHOW_TIME);
    returnEffect(upgradeDoneFX);
}

// Runs inside changeOwner, through OnChangeOwner. The units paid for the upgrade are not given
// back.
void ControlPoint::BreakUpgrade(engine::Object*, IPlayer*) {
    _onChangeOwner.Remove(this, &ControlPoint::BreakUpgrade);
    returnEffect(upgradeFX);
    if (!upgradeRoutine.IsNone()) {
        StopRoutine(upgradeRoutine);
    }
}

void ControlPoint::returnEffect(engine::Tracked<IUpgradeFX>& effect) {
    if (IUpgradeFX* fx = effect.Get()) {
        fx->Stop();
        if (IUpgradeFXPool* pool = _upgradeFXPool.Get()) {
            pool->Release(fx);
        }
    }
    // Dropping the reference makes a repeated call harmless, so OnDestroy can return both effects
    // without checking whether an upgrade ever ran.
    effect.Reset();
}

void ControlPoint::OnDestroy() {
    if (ITimeManager* clock = _timeManager.Get()) {
        // Takes off only onTick; a handler that an override of SubscribeToActions hooks to the
        // clock is not covered here.
        clock->OnTick().Remove(this, &ControlPoint::onTick);
    }
    stopListeningToGarrison();
    returnEffect(upgradeFX);
    // The completion effect too: a point removed within its 0.4 s would keep it out of the pool.
    returnEffect(upgradeDoneFX);
}

}  // namespace Project_Valdrum
