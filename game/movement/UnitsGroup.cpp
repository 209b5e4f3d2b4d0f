/*
 * Marches a group of units from one control point to another. Construct starts LeaveControlPoint,
 * which draws units from the source garrison in lines, while Update steps each unit toward its
 * target and hands arrivals to ReachTarget; that moves the unit on, settles it or lays siege.
 * Settled and dead units both pass through RemoveUnit, which gives them back to the pool and ends
 * the group when none is left. Since _units can shrink during the march, the walk over it goes by
 * index.
 */
#include "game/movement/UnitsGroup.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Require.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/TowerGarrison.h"
#include "game/contracts/CreateUnitEvent.h"
#include "game/contracts/CreateUnitsGroupEvent.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitType.h"
#include "game/contracts/IUnitsFactory.h"
#include "game/contracts/SiegeEvent.h"
#include "game/contracts/UnitMoveNextEvent.h"
#include "game/movement/BattleHelper.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

void UnitsGroup::Construct(IPlayer* owner, IUnitType* unit, std::unique_ptr<IPath> path, int count,
                           UnitsPool* unitsPool, IUnitsFactory* unitsFactory,
                           Events::IEventBus* battleEventsBus, ISessionManager* sessionManager) {
    engine::Require(owner, "owner");
    engine::Require(unit, "unit");
    engine::Require(unitsPool, "unitsPool");
    engine::Require(unitsFactory, "unitsFactory");
    engine::Require(battleEventsBus, "battleEventsBus");
    engine::Require(sessionManager, "sessionManager");
    engine::Require(path, "path");
    _owner = owner;
    _unit = unit;
    _path = std::move(path);
    _destination = _path->To()->gameObject().GetTransform().Position();
    _unitsPool = unitsPool;
    _unitsFactory = unitsFactory;
    _battleEventsBus = battleEventsBus;
    _sessionManager.Reset(sessionManager);

    // The first line leaves inside this call and reads the path, the unit type, the factory and
    // the bus, so they are assigned above.
    _leaveRoutine = StartRoutine(LeaveControlPoint(count));
    sessionManager->OnSessionEnd().Add(this, &UnitsGroup::HandleSessionEnd);
    _subscribedToSession = true;
}

engine::Routine UnitsGroup::LeaveControlPoint(int count) {
    int leaved = 0;
    const int countInLine = _unit->CountInLine();
    // How far to each side of the point a line is spread: a LineDistance of 0.7 and 3 units give
    // 0.7 * 3 / 2.1 = 1.
    const float addDist = _unit->LineDistance() * static_cast<float>(countInLine) / 2.1f;
    AbstractControlPoint* const from = _path->From();
    engine::Random& random = runtime().GetRandom();
    while (true) {
        for (int i = 0; i < countInLine; ++i) {
            // A group whose last unit is gone sends nobody after it.
            if (gameObject().IsPendingDestroy()) {
                co_return;
            }
            ControlPointGarrison& garrison = *from->Garrison();
            // Asked again for each unit, since the garrison can change while the routine waits; an
            // empty one ends the leaving early.
            if (garrison.UnitsCount() < 1) {
                co_return;
            }
            const Vec3 p = from->gameObject().GetTransform().Position();
            const float rz = random.Range(p.z - addDist, p.z + addDist);
            const float rx = random.Range(p.x - addDist, p.x + addDist);
            // The unit starts at half its offset and drifts to all of it: with p.x = 10 and rx =
            // 10.4 it starts at 10.2, addX is -0.4, and MoveUnit, subtracting that, aims 0.4 to
            // the same side of the target.
            UnitInGroup* unit = _unitsFactory->CreateUnit(
                this, Vec3(p.x - (p.x - rx) * 0.5f, p.y, p.z - (p.z - rz) * 0.5f));
            unit->addX = p.x - rx;
            unit->addZ = p.z - rz;
            unit->OnDead().Add(this, &UnitsGroup::HandleUnitDead);
            _units.push_back(unit);
            unit->Face(_path->CurrentControlPoint()->gameObject().GetTransform().Position());
            // Taken from the garrison only once the unit exists, so a failed creation costs it
            // nobody.
            garrison.Remove(1);
            leaved += 1;
            if (_units.size() == 1) {
                _battleEventsBus->Publish(Events::CreateUnitsGroupEvent(this));
            }
            _battleEventsBus->Publish(Events::CreateUnitEvent(unit));
        }
        // Tested between lines only, so whole lines leave: a count of 5 in lines of 3 sends 6 if
        // the garrison has them.
        if (leaved >= count) {
            co_return;
        }
        co_await engine::WaitSeconds(LINE_DELAY);
    }
}

void UnitsGroup::MoveUnit(UnitInGroup& u, float step) {
    // The hot part of the march, in plain floats; distances are compared squared, so the only
    // root taken is the one that scales a step short of the target.
    engine::Transform& t = u.gameObject().GetTransform();
    const Vec3& position = t.LocalPosition();
    const float px = position.x;
    const float py = position.y;
    const float pz = position.z;
    const float ox = px - _destination.x;
    const float oy = py - _destination.y;
    const float oz = pz - _destination.z;
    const float distanceSquared = ox * ox + oy * oy + oz * oz;
    Vec3 target = u.TargetPosition();
    if (distanceSquared >= OFFSET_RANGE * OFFSET_RANGE) {
        target.x -= u.addX;
        target.z -= u.addZ;
    }
    const float dx = target.x - px;
    const float dy = target.y - py;
    const float dz = target.z - pz;
    const float squared = dx * dx + dy * dy + dz * dz;
    Vec3 next = target;
    // A target within one step is taken exactly, and one at distance 0 never reaches the division.
    // A target 5 away and a step of 1 give k = 0.2. The sign test keeps a negative step from
    // counting as arrival.
    if (squared != 0.0f && !(step >= 0.0f && squared <= step * step)) {
        const float k = step / std::sqrt(squared);
        next = Vec3(px + dx * k, py + dy * k, pz + dz * k);
    }
    next.y = 0.0f;
    t.SetLocalPosition(next);
    const float rx = target.x - next.x;
    // next.y is 0, so this is the whole difference in height; a target more than 0.15 off the
    // ground plane does not count as reached.
    const float ry = target.y;
    const float rz = target.z - next.z;
    if (rx * rx + ry * ry + rz * rz > TARGET_REACHED * TARGET_REACHED) {
        return;
    }
    ReachTarget(u, distanceSquared);
}

void UnitsGroup::Update(float dt) {
    // There is no path before Construct and none after OnDisable.
    if (!_path) {
        return;
    }
    // One read of the scrambled speed serves every unit of the frame.
    const float step = _unit->Speed() * dt;
    // A unit that leaves during its own step shifts the next one into its place; that one
    // moves again in the next frame.
    for (_index = 0; _index < _units.size(); ++_index) {
        MoveUnit(*_units[_index], step);
    }
    if (_unitWentInactive) {
        _unitWentInactive = false;
        std::erase_if(_units, [](UnitInGroup* u) { return !u->gameObject().ActiveInHierarchy(); });
    }
    // This also ends a group whose source had no unit to send.
    if (_units.empty()) {
        destroyGroup();
    }
}

void UnitsGroup::ReachTarget(UnitInGroup& u, float distanceSquared) {
    AbstractControlPoint* c = u.Path()->CurrentControlPoint();
    // The distance dates from before this frame's step, so a unit that has just stepped onto its
    // destination is handled as still under way: at its own side's point it moves on and can
    // settle only in a later frame, at another's it may lay siege at once.
    if (distanceSquared > DESTINATION_REACHED * DESTINATION_REACHED) {
        const Vec3 offPoint = c->gameObject().GetTransform().Position() - u.TargetPosition();
        const bool alongTheRoad = glm::dot(offPoint, offPoint) >= SAME_POSITION;
        if (alongTheRoad || c->Owner() == _owner) {
            u.MoveNext();
            u.Face(u.TargetPosition());
            _battleEventsBus->Publish(Events::UnitMoveNextEvent(&u));
        } else {
            // At a point taken by someone else: the destination, or one on the way.
            Siege(u, c);
        }
    } else if (c->Owner() == _owner) {
        SettleUnit(u);
    } else {
        Siege(u, c);
    }
}

void UnitsGroup::SettleUnit(UnitInGroup& u) {
    ControlPointGarrison& garrison = *u.Path()->CurrentControlPoint()->Garrison();
    garrison.Add(1);
    if (u.Health() < UnitInGroup::INITIAL_HEALTH) {
        garrison.SetHasInjured(true);
    }
    // Listeners of OnSettle get a unit that is already out of Units and back in the pool.
    RemoveUnit(u);
    _onSettle.Raise(this, &u);
}

void UnitsGroup::Siege(UnitInGroup& u, AbstractControlPoint* c) {
    BattleHelper::Siege(&u, c);
    _battleEventsBus->Publish(Events::SiegeEvent(c));
    _onSiege.Raise(this);
    // A survivor costs a castle one point of health and dies of it; any other point is taken, and
    // the unit stays there alive.
    if (u.Health() > 0) {
        if (auto* castle = dynamic_cast<Castle*>(c)) {
            castle->CurrentHealth().SetValue(castle->CurrentHealth().Value() - 1);
        } else {
            // The owner and a tower's unit type change first, so the unit is counted into a
            // garrison that is already its own.
            c->SetOwner(_owner);
            if (auto* towerGarrison = dynamic_cast<TowerGarrison*>(c->Garrison())) {
                towerGarrison->ChangeUnit(_unit);
            }
            SettleUnit(u);
            return;
        }
    }
    u.Dead();
}

void UnitsGroup::NoteUnitInactive() {
    // Only noted, because Update may be walking _units when a unit goes inactive.
    _unitWentInactive = true;
}

void UnitsGroup::HandleUnitDead(engine::Object* sender, UnitInGroup* unit) {
    (void)sender;
    RemoveUnit(*unit);
}

void UnitsGroup::RemoveUnit(UnitInGroup& u) {
    // Erased before the count is raised, so listeners get the new one; a unit that Update has
    // dropped already is simply not found.
    if (auto it = std::find(_units.begin(), _units.end(), &u); it != _units.end()) {
        _units.erase(it);
    }
    u.OnDead().Remove(this, &UnitsGroup::HandleUnitDead);
    _onChangeCount.Raise(this, UnitsCount());
    _unitsPool->Release(&u);
    if (_units.empty()) {
        destroyGroup();
    }
}

void UnitsGroup::HandleSessionEnd(engine::Object* sender, IPlayer* winner) {
    (void)sender;
    (void)winner;
    destroyGroup();
}

void UnitsGroup::destroyGroup() {
    StopRoutine(_leaveRoutine);
    if (engine::Scene* s = scene()) {
        s->Destroy(&gameObject());
    }
}

void UnitsGroup::OnDisable() {
    // A session manager that is no engine object cannot go away before us.
    ISessionManager* sessionManager = _sessionManager.Get();
    if (_subscribedToSession && sessionManager) {
        sessionManager->OnSessionEnd().Remove(this, &UnitsGroup::HandleSessionEnd);
    }
    _subscribedToSession = false;
    StopRoutine(_leaveRoutine);
    _path.reset();
    for (UnitInGroup* u : _units) {
        u->OnDead().Remove(this, &UnitsGroup::HandleUnitDead);
    }
    _units.clear();
    _onHide.Raise(this);
}

void UnitsGroup::OnDestroy() {
    _onGroupDestroy.Raise(this);
}

}  // namespace Project_Valdrum
