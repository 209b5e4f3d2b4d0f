#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "game/contracts/IAiController.h"
#include "game/values/edouble.h"

namespace engine {
class Container;
}  // namespace engine

namespace Project_Valdrum {

class AbstractControlPoint;
class IPlayer;
class ISessionManager;
class IUnitGroupsFactory;
class IUnitType;

// The decisions of one computer side. From the unit choice on it keeps its own points and the
// hostile points next to them, and at randomised intervals attacks the most promising
// neighbour, upgrades a point, feeds a point that cannot yet afford its upgrade, or goes for
// the weakest neighbour. It plays only through upgrades and groups, as a human would.
class AiController final : public engine::Component, public IAiController {
  public:
    // One own point against one candidate target, scored when built.
    class SiegePair {
      public:
        SiegePair(AbstractControlPoint* from, AbstractControlPoint* target);

        // Attack strength of From against the defence of To; castles are worth a detour,
        // towers shoot back.
        void UpdatePriority();

        AbstractControlPoint* From;
        AbstractControlPoint* To;
        int Priority = 0;
    };

    // Argument-null errors "sessionManager", "groupFactory".
    void Construct(ISessionManager* sessionManager, IUnitGroupsFactory* groupFactory);
    void Inject(engine::Container& c) override;
    // Argument-null error "owner". The base decision interval is actionInterval seconds.
    void Init(double actionInterval, IPlayer* owner) override;
    engine::GameObject& Host() const override { return gameObject(); }

    IPlayer* Owner() const { return _owner; }
    double IntervalTime() const { return _intervalTime; }
    bool FirstDecisionMade() const { return _firstDecisionMaked; }
    // Own points in the order they were gained.
    const std::vector<AbstractControlPoint*>& AiPoints() const { return aiPoints; }
    // Hostile or neutral points next to own points, in the order they were listed; a point
    // next to two own points at the start is listed twice.
    const std::vector<AbstractControlPoint*>& NearestEnemies() const { return nearestEnemies; }

  private:
    void handleSelectUnit(engine::Object* sender, IUnitType* unit);
    void handleOwner(engine::Object* sender, IPlayer* newOwner);
    void handleSessionEnd(engine::Object* sender, IPlayer* winner);

    engine::Routine DecisionRoutine();
    void makeDecision();
    void MakeGroup(AbstractControlPoint* from, AbstractControlPoint* target);
    void TryAttackWeakestPoint();
    static AbstractControlPoint* GetWeakestPoint(const std::vector<AbstractControlPoint*>& points);
    bool ownedByMe(const AbstractControlPoint* point) const;

    Quillet::SmartVariables::edouble _intervalTime = 0.0;
    IPlayer* _owner = nullptr;
    bool _firstDecisionMaked = false;
    engine::RoutineHandle _decisionRoutine;
    std::vector<AbstractControlPoint*> aiPoints;
    std::vector<AbstractControlPoint*> nearestEnemies;
    ISessionManager* _sessionManager = nullptr;
    IUnitGroupsFactory* _groupFactory = nullptr;
};

}  // namespace Project_Valdrum
