#pragma once

#include <memory>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/events/Event.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/OwnerTypes.h"
#include "game/values/efloat.h"
#include "game/values/eint.h"

namespace engine {
class Container;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class IControlPointView;
class ITimeManager;
class IUpgradeFX;
class IUpgradeFXPool;

namespace Events {
class IEventBus;
}  // namespace Events

// The shared implementation of every kind of point: ownership with the level drop on capture,
// levels and the timed upgrade paid in units, production on the session clock, and garrison
// deaths reported on the battle bus. Each kind supplies its top level, what it produces and its
// level rules.
class ControlPoint : public AbstractControlPoint {
  public:
    static constexpr float UPGRADE_DURATION = 4.0f;
    static constexpr float INCOME_STEP = 0.1f;
    static constexpr double UPGRADE_STEP = 0.1;
    static constexpr double UPGRADE_DONE_SHOW_TIME = 0.4;

    void Inject(engine::Container& c) override;
    void Construct(ITimeManager* timeManager, Events::IEventBus* battleEventBus,
                   IUpgradeFXPool* upgradeFXPool);

    const std::vector<Neighbour>& Neighbours() const override { return _neighbours; }
    OwnerTypes InitialOwner() const override { return _initialOwner; }
    int InitialUnitsCount() const override { return _initialUnitsCount; }
    IPlayer* Owner() const override { return _owner; }
    int Level() const override { return level(); }
    int LevelUpCost() const override { return levelUpCost; }
    bool UpgradeInProgress() const override { return !upgradeRoutine.IsNone(); }
    float UpgradeDuratation() const override { return UPGRADE_DURATION; }
    float DefenceModifier() const override { return defenceModifier; }
    engine::Transform* HUDTarget() const override { return _hudTarget; }
    ControlPointGarrison* Garrison() const override { return _garrison.get(); }
    engine::Event<engine::Object*, int>& OnIncome() override { return _onIncome; }
    engine::Event<engine::Object*, IPlayer*>& OnChangeOwner() override { return _onChangeOwner; }
    engine::Event<engine::Object*, int>& OnLevelUp() override { return _onLevelUp; }
    engine::Event<engine::Object*, float>& OnUpgradeTick() override { return _onUpgradeTick; }

    // One level up, then OnLevelUp with the new level.
    void LevelUp() override;
    void StartUpgrade() override;

    static void Describe(engine::TypeBuilder<ControlPoint>& b);

  protected:
    ControlPoint() = default;

    virtual Quillet::SmartVariables::eint level() const { return _level; }
    void storeLevel(int value) { _level = value; }

    // Hooks the point to the session clock: production. Towers shoot on it instead.
    virtual void SubscribeToActions();
    // Level, cost, the kind's capacity and modifiers, a fresh production cycle, the level's look.
    virtual void SetLevel(int value);
    // Shows exactly the look of the current level.
    virtual void setLevelView();
    void OnDestroy() override;

    // (level - 1) × 0.25 + 1.
    void recalcDefenceModifier() override;
    void handleUnitsDead(engine::Object* sender, int count) override;
    void changeOwner(IPlayer* owner) override;
    void replaceGarrison(std::unique_ptr<ControlPointGarrison> garrison) override;
    void replaceNeighbours(std::vector<Neighbour> neighbours) override;

    ITimeManager* timeManager() const { return _timeManager.Get(); }

    Quillet::SmartVariables::eint levelUpCost = 5;
    Quillet::SmartVariables::efloat defenceModifier = 1.0f;
    Events::IEventBus* _battleEventsBus = nullptr;
    engine::Tracked<IUpgradeFXPool> _upgradeFXPool;

  private:
    void onTick(engine::Object* sender, float secondsFromStart);
    void doIncome();
    engine::Routine UpgradeRoutine(float duration);
    engine::Routine PlayAdditionalUpgradeAnimation();
    void BreakUpgrade(engine::Object* sender, IPlayer* newOwner);
    // Stops an effect and gives it back to the pool, if both are still there.
    void returnEffect(engine::Tracked<IUpgradeFX>& effect);

    engine::Transform* _hudTarget = nullptr;
    std::vector<Neighbour> _neighbours;
    int _initialUnitsCount = 0;
    OwnerTypes _initialOwner = OwnerTypes::Neutral;
    std::vector<engine::GameObject*> _levelViews{nullptr};
    Quillet::SmartVariables::eint _level = 1;
    engine::RoutineHandle upgradeRoutine;
    engine::Tracked<IUpgradeFX> upgradeFX;
    engine::Tracked<IUpgradeFX> upgradeDoneFX;
    std::unique_ptr<ControlPointGarrison> _garrison;
    IPlayer* _owner = nullptr;
    engine::Event<engine::Object*, int> _onIncome;
    engine::Event<engine::Object*, IPlayer*> _onChangeOwner;
    engine::Event<engine::Object*, int> _onLevelUp;
    engine::Event<engine::Object*, float> _onUpgradeTick;
    // The clock is a scene component: at the end of a scene it may go before the points.
    engine::Tracked<ITimeManager> _timeManager;
    IControlPointView* _view = nullptr;
};

}  // namespace Project_Valdrum
