/*
 * Plays one side from two lists, its own points and the foreign points next to them, and takes at
 * most one action each time it wakes. Construct and Init must supply the managers and the owner
 * before the unit choice arrives, because that event builds the lists and starts the coroutine.
 * Ownership events change the lists between decisions, and makeDecision reads them as they stand.
 * Attacks and reinforcements both go through MakeGroup, which finds a route and hands the units to
 * the factory. The session's end stops the coroutine and drops the subscriptions.
 */
#include "game/ai/AiController.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/scene/Runtime.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/BattleTypes.h"
#include "game/contracts/ICastle.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/contracts/IUnitType.h"
#include "game/defence/Tower.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/PathWithoutRoad.h"
#include "game/movement/ValdrumMath.h"

namespace Project_Valdrum {

namespace {

constexpr float FIRST_DECISION_MIN = 1.0f;
constexpr float FIRST_DECISION_MAX = 2.5f;
// Both are added to a difference of garrison strengths, so they count for more when garrisons are
// small: a castle that outweighs the attack by 40 still scores 5.
constexpr int CASTLE_BONUS = 45;
constexpr int TOWER_PENALTY = 15;

int unitsCount(const AbstractControlPoint* point) {
    const ControlPointGarrison* garrison = point->Garrison();
    return garrison ? garrison->UnitsCount() : 0;
}

// Null stands for a missing garrison as well as for one without a unit type; callers treat both as
// empty.
IUnitType* unitOf(const AbstractControlPoint* point) {
    const ControlPointGarrison* garrison = point->Garrison();
    return garrison ? garrison->Unit() : nullptr;
}

// The garrison's count times a modifier of its unit type; an empty point weighs nothing.
template <class Modifier>
int weighted(const AbstractControlPoint* point, Modifier modifier) {
    IUnitType* unit = unitOf(point);
    return unit ? unitsCount(point) * modifier(*unit) : 0;
}

// Takes out one entry at most, so a value listed twice stays once; a value that is absent changes
// nothing.
template <class T>
void removeFirst(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
    }
}

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

AiController::SiegePair::SiegePair(AbstractControlPoint* from, AbstractControlPoint* target)
    : From(from), To(target) {
    UpdatePriority();
}

void AiController::SiegePair::UpdatePriority() {
    // With 10 attackers of modifier 3 against 5 defenders of modifier 4 this gives 30 - 20 = 10. A
    // castle then scores 55 and a tower -5, which makeDecision will not attack in its first step.
    Priority = weighted(From, [](IUnitType& u) { return u.GetPowerModifier(BattleTypes::SIEGE); }) -
               weighted(To, [](IUnitType& u) { return u.GetHealthModifier(BattleTypes::DEFENCE); });
    if (dynamic_cast<ICastle*>(To)) {
        Priority += CASTLE_BONUS;
    } else if (dynamic_cast<Tower*>(To)) {
        Priority -= TOWER_PENALTY;
    }
}

void AiController::Construct(ISessionManager* sessionManager, IUnitGroupsFactory* groupFactory) {
    // Both arguments are checked before the first subscription, so a failed check leaves no
    // handler behind.
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _groupFactory = engine::Require(groupFactory, "groupFactory");
    _sessionManager->OnPlayerSelectUnit().Add(this, &AiController::handleSelectUnit);
    _sessionManager->OnSessionEnd().Add(this, &AiController::handleSessionEnd);
}

void AiController::Inject(engine::Container& c) {
    c.Call(*this, &AiController::Construct);
}

void AiController::Init(double actionInterval, IPlayer* owner) {
    _owner = engine::Require(owner, "owner");
    _intervalTime = actionInterval;
}

// A null point belongs to nobody, which lets callers pass neighbour entries unchecked. Init must
// have set the owner first: while it is null, a point without an owner would match.
bool AiController::ownedByMe(const AbstractControlPoint* point) const {
    return point && point->Owner() == _owner;
}

void AiController::handleSelectUnit(engine::Object*, IUnitType*) {
    aiPoints.clear();
    nearestEnemies.clear();
    AbstractLocation* location = _sessionManager->CurrentLocation();
    if (location) {
        for (AbstractControlPoint* point : location->ControlPoints()) {
            if (ownedByMe(point)) {
                aiPoints.push_back(point);
                // No check for repeats: a point between two of ours is listed twice.
                for (const Neighbour& n : point->Neighbours()) {
                    if (n.ControlPoint && !ownedByMe(n.ControlPoint)) {
                        nearestEnemies.push_back(n.ControlPoint);
                    }
                }
            }
            // Own and foreign points alike are watched, since a foreign one can become ours later.
            point->OnChangeOwner().Add(this, &AiController::handleOwner);
        }
    }
    // Starts even when there was no location; makeDecision does nothing while the list of own
    // points is empty.
    _decisionRoutine = StartRoutine(DecisionRoutine());
}

engine::Routine AiController::DecisionRoutine() {
    engine::Random& random = runtime().GetRandom();
    // The opening wait ignores the decision interval. The flag outlives the coroutine, so one
    // started again before the session's end goes straight to the regular rhythm.
    if (!_firstDecisionMaked) {
        co_await engine::WaitSeconds(random.Range(FIRST_DECISION_MIN, FIRST_DECISION_MAX));
        _firstDecisionMaked = true;
        makeDecision();
    }
    for (;;) {
        // Read afresh each round. The wait spreads 30 percent either way: an interval of 4 seconds
        // gives 2.8 to 5.2.
        const double interval = _intervalTime;
        co_await engine::WaitSeconds(
            random.Range(static_cast<float>(interval * 0.7), static_cast<float>(interval * 1.3)));
        makeDecision();
    }
}

void AiController::makeDecision() {
    if (aiPoints.empty()) {
        return;
    }
    // The best pair, the last built among equals; with no neighbour listed there is no pair,
    // and the point goes on to upgrading as if nothing were worth attacking. A point taken
    // from between two of ours may still be listed: it is never paired with itself.
    std::optional<SiegePair> best;
    for (AbstractControlPoint* from : aiPoints) {
        for (AbstractControlPoint* to : nearestEnemies) {
            if (from == to) {
                continue;
            }
            SiegePair pair(from, to);
            if (!best || pair.Priority >= best->Priority) {
                best = pair;
            }
        }
    }
    // A score of exactly 0 is not enough; the turn then goes to the upgrades below.
    if (best && best->Priority > 0) {
        MakeGroup(best->From, best->To);
        return;
    }

    AbstractControlPoint* candidate = nullptr;
    int surplus = 0;
    for (AbstractControlPoint* point : aiPoints) {
        if (point->Level() >= point->MAX_LEVEL()) {
            continue;
        }
        // What would be left after paying for the next level: 12 units at a cost of 10 give 2, 4
        // units give -6. The highest value wins, so the candidate is the point that can best
        // afford its upgrade or is closest to it.
        const int own = unitsCount(point) - point->LevelUpCost();
        if (!candidate || own >= surplus) {
            candidate = point;
            surplus = own;
        }
    }
    // No candidate means that each of our points is at its top level, and only attacking remains.
    if (!candidate) {
        TryAttackWeakestPoint();
        return;
    }
    // Zero is enough: the garrison may be spent to the last unit.
    if (surplus >= 0) {
        candidate->StartUpgrade();
        return;
    }
    // A surplus of -6 becomes a deficit of 6, so a helper needs at least 7 units. The first one in
    // list order is taken, not the strongest, and if there is none the turn passes without action.
    const int deficit = std::abs(surplus);
    for (AbstractControlPoint* point : aiPoints) {
        if (point != candidate && unitsCount(point) > deficit) {
            MakeGroup(point, candidate);
            return;
        }
    }
}

// The last resort, when nothing can be upgraded. Unlike the first step of makeDecision it sets no
// minimum score, so it attacks even where the best pair is negative.
void AiController::TryAttackWeakestPoint() {
    // Null only when no foreign point is listed.
    AbstractControlPoint* weakest = GetWeakestPoint(nearestEnemies);
    if (!weakest) {
        return;
    }
    std::optional<SiegePair> best;
    for (AbstractControlPoint* from : aiPoints) {
        if (from == weakest) {  // one of ours, still listed
            continue;
        }
        SiegePair pair(from, weakest);
        if (!best || pair.Priority >= best->Priority) {
            best = pair;
        }
    }
    if (best) {
        MakeGroup(best->From, weakest);
    }
}

AbstractControlPoint* AiController::GetWeakestPoint(
    const std::vector<AbstractControlPoint*>& points) {
    AbstractControlPoint* weakest = nullptr;
    int weakestStrength = 0;
    for (AbstractControlPoint* point : points) {
        // Uses the defenders' power, whereas SiegePair uses their health, so the two can rank
        // targets differently. An empty point weighs 0, and the strict comparison keeps the first
        // listed among equals.
        const int strength =
            weighted(point, [](IUnitType& u) { return u.GetPowerModifier(BattleTypes::DEFENCE); });
        if (!weakest || strength < weakestStrength) {
            weakest = point;
            weakestStrength = strength;
        }
    }
    return weakest;
}

// Gives up silently when there is no route or no unit to send; callers are not told and still end
// their turn.
void AiController::MakeGroup(AbstractControlPoint* from, AbstractControlPoint* target) {
    if (!from || !target) {
        return;
    }
    // Only through our own points, whether the units keep to the roads or not.
    std::optional<std::vector<AbstractControlPoint*>> route =
        ValdrumMath::DijkstraPath(from, target);
    if (!route) {
        return;
    }
    IUnitType* unit = unitOf(from);
    if (!unit) {
        return;
    }
    // Only one branch runs, so the route is moved once. The path is then handed on to the factory
    // by move, and nothing here may use it afterwards.
    std::unique_ptr<IPath> path;
    if (unit->IgnoreRoads()) {
        path = std::make_unique<PathWithoutRoad>(from, target, std::move(*route));
    } else {
        path = std::make_unique<PathWithRoad>(from, target, std::move(*route));
    }
    // The whole garrison goes; the group takes it out line by line.
    _groupFactory->Create(from->Owner(), unit, std::move(path), unitsCount(from));
}

void AiController::handleOwner(engine::Object* sender, IPlayer* newOwner) {
    auto* point = dynamic_cast<AbstractControlPoint*>(sender);
    if (!point) {
        return;
    }
    if (newOwner == _owner) {
        // A point already listed is not added again, and its neighbours were gone through when it
        // was.
        if (!contains(aiPoints, point)) {
            aiPoints.push_back(point);
            for (const Neighbour& n : point->Neighbours()) {
                AbstractControlPoint* other = n.ControlPoint;
                // Unlike the first listing in handleSelectUnit, this one skips neighbours that are
                // already there.
                if (other && !ownedByMe(other) && !contains(nearestEnemies, other)) {
                    nearestEnemies.push_back(other);
                }
            }
        }
        removeFirst(nearestEnemies, point);
        return;
    }
    // A change of hands between other sides leaves both lists as they are.
    if (!contains(aiPoints, point)) {
        return;
    }
    removeFirst(aiPoints, point);
    for (const Neighbour& n : point->Neighbours()) {
        if (ownedByMe(n.ControlPoint)) {
            return;
        }
    }
    removeFirst(nearestEnemies, point);
}

// Mirrors Construct and handleSelectUnit by removing the handlers they added. CurrentLocation must
// still be the location whose points were subscribed, or their handlers would stay attached.
void AiController::handleSessionEnd(engine::Object*, IPlayer*) {
    StopRoutine(_decisionRoutine);
    _firstDecisionMaked = false;
    _sessionManager->OnPlayerSelectUnit().Remove(this, &AiController::handleSelectUnit);
    _sessionManager->OnSessionEnd().Remove(this, &AiController::handleSessionEnd);
    if (AbstractLocation* location = _sessionManager->CurrentLocation()) {
        for (AbstractControlPoint* point : location->ControlPoints()) {
            point->OnChangeOwner().Remove(this, &AiController::handleOwner);
        }
    }
}

}  // namespace Project_Valdrum
