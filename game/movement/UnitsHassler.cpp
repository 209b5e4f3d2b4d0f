/*
 * Makes opposing marching units fight when they come within HASSLE_DISTANCE, without measuring
 * every pair in every frame. Events from the bus enter units as marchers and pair those of
 * different owners that share a road or are both off the roads. Update measures the pairs that are
 * near or whose wheel slot has come due, files each again by the earliest moment it could meet,
 * then runs the fights and reports the dead. Marchers and pairs live in reused slots, so serials
 * and tickets tell a present entry from a stale one.
 */
#include "game/movement/UnitsHassler.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/contracts/CreateUnitEvent.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitType.h"
#include "game/contracts/UnitMoveNextEvent.h"
#include "game/movement/BattleHelper.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"

namespace Project_Valdrum {

namespace {

// The wheel: SLOTS slots of SLOT seconds, so a pair waits at most SLOTS × SLOT seconds.
constexpr double SLOT = 1.0 / 32.0;
// 128 slots of 1/32 s reach about 4 seconds ahead; a pair that cannot meet before then is measured
// again at that point and filed anew.
constexpr std::int64_t SLOTS = 128;
// Kept off every wait, against rounding in the march and here.
constexpr double WAIT_MARGIN = 1e-3;

// The address holds as a key only while the unit is followed: the pool may hand the same object
// out again, and a stale entry would lead to its old slot.
std::uint64_t KeyOfUnit(const UnitInGroup* unit) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(unit));
}

}  // namespace

// --- HasslePair --------------------------------------------------------------------------------

UnitsHassler::HasslePair::HasslePair(UnitInGroup* unit1, UnitInGroup* unit2, bool ignoreRoads)
    : _unit1(unit1), _unit2(unit2), _ignoreRoads(ignoreRoads) {
    engine::Require(unit1, "unit1");
    engine::Require(unit2, "unit2");
    if (!ignoreRoads) {
        _pathRoad1 = dynamic_cast<PathWithRoad*>(unit1->Path());
        _pathRoad2 = dynamic_cast<PathWithRoad*>(unit2->Path());
    }
}

float UnitsHassler::HasslePair::Distance() const {
    return glm::distance(_unit1->transform().Position(), _unit2->transform().Position());
}

// --- Wiring ------------------------------------------------------------------------------------

UnitsHassler::UnitsHassler() : wheel(static_cast<std::size_t>(SLOTS), FlatIndex::NONE) {}

UnitsHassler::~UnitsHassler() = default;

void UnitsHassler::Inject(engine::Container& c) {
    c.Call(*this, &UnitsHassler::Construct);
}

void UnitsHassler::Construct(ISessionManager* sessionManager, Events::IEventBus* battleEventsBus) {
    engine::Require(sessionManager, "sessionManager");
    engine::Require(battleEventsBus, "battleEventsBus");
    _sessionManager.Reset(sessionManager);
    _createUnitSubscription = battleEventsBus->Subscribe(this, &UnitsHassler::HandleCreateUnit);
    _moveNextSubscription = battleEventsBus->Subscribe(this, &UnitsHassler::HandleMoveNext);
    sessionManager->OnSessionEnd().Add(this, &UnitsHassler::HandleSessionEnd);
}

// --- Units -------------------------------------------------------------------------------------

std::uint32_t UnitsHassler::addMarcher(UnitInGroup& unit) {
    std::uint32_t slot;
    // A freed slot is taken first, so slot numbers say nothing of age; the serial does.
    if (!freeMarchers.empty()) {
        slot = freeMarchers.back();
        freeMarchers.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(marchers.size());
        marchers.emplace_back();
    }
    const UnitsGroup& group = *unit.Group();
    const IUnitType& type = *group.Unit();
    Marcher& m = marchers[slot];
    m.unit = &unit;
    // A pointer into the transform, so test reads the current place without a lookup. It relies on
    // local and world position being the same for a marching unit.
    m.position = &unit.gameObject().GetTransform().LocalPosition();
    m.owner = group.Owner();
    m.group = &group;
    m.ignoresRoads = type.IgnoreRoads();
    m.roadPath = m.ignoresRoads ? nullptr : dynamic_cast<PathWithRoad*>(unit.Path());
    m.road = m.roadPath ? m.roadPath->Road() : nullptr;
    // The sign is dropped because wait needs the fastest the unit can close in, whichever way it
    // goes.
    m.speed = std::abs(type.Speed());
    m.serial = nextSerial++;
    m.active = true;
    marcherOf.Set(KeyOfUnit(&unit), slot);
    return slot;
}

std::vector<std::uint32_t>& UnitsHassler::listOf(const Marcher& m) {
    if (m.ignoresRoads) {
        return offRoad;
    }
    // Roads are told apart by address and searched in turn. A road met for the first time gets an
    // empty list, which stays when its units have gone.
    for (RoadList& list : roads) {
        if (list.road == m.road) {
            return list.slots;
        }
    }
    return roads.emplace_back(RoadList{m.road, {}}).slots;
}

// Units that keep to the roads but walk none (a straight path) meet nobody: they stay unfiled.
void UnitsHassler::file(std::uint32_t slot) {
    Marcher& m = marchers[slot];
    if (!m.ignoresRoads && !m.road) {
        return;
    }
    std::vector<std::uint32_t>& list = listOf(m);
    m.listIndex = static_cast<std::uint32_t>(list.size());
    list.push_back(slot);
}

void UnitsHassler::unfile(std::uint32_t slot) {
    Marcher& m = marchers[slot];
    if (!m.ignoresRoads && !m.road) {
        return;
    }
    std::vector<std::uint32_t>& list = listOf(m);
    // Removal without shifting: taking slot 7 out of [4, 7, 9] puts 9 in its place and gives [4,
    // 9]. The moved marcher must learn its new listIndex. A slot that is itself the last
    // overwrites itself and is popped.
    const std::uint32_t last = list.back();
    list[m.listIndex] = last;
    marchers[last].listIndex = m.listIndex;
    list.pop_back();
}

void UnitsHassler::HandleCreateUnit(const Events::CreateUnitEvent& created) {
    UnitInGroup* unit = created.Unit();
    if (!unit || !unit->Group()) {
        return;
    }
    const std::uint32_t slot = addMarcher(*unit);
    ++events;
    const Marcher& u = marchers[slot];
    // Both off the roads, or both on this road; a unit on the roads never meets one off them.
    if (u.ignoresRoads || u.road) {
        // No look into pairOf is needed: the unit has just got a new serial, so it cannot be
        // paired yet. It is filed after the loop and so does not come up in it.
        for (const std::uint32_t other : listOf(u)) {
            if (marchers[other].owner != u.owner) {
                formPair(slot, other, u.ignoresRoads);
            }
        }
    }
    file(slot);

    unit->OnDead().Add(this, &UnitsHassler::HandleRemoveUnit);
    // One settle and one destroy subscription per group: the handlers run once per event.
    UnitsGroup* group = unit->Group();
    const bool known = std::any_of(groups.begin(), groups.end(),
                                   [group](const auto& g) { return g.Get() == group; });
    if (!known) {
        std::erase_if(groups, [](const auto& g) { return g.IsGone(); });
        groups.emplace_back(group);
        group->OnSettle().Add(this, &UnitsHassler::HandleRemoveUnit);
        group->OnGroupDestroy().Add(this, &UnitsHassler::HandleRemoveGroup);
    }
}

void UnitsHassler::HandleMoveNext(const Events::UnitMoveNextEvent& moved) {
    UnitInGroup* unit = moved.Unit();
    const std::uint32_t slot = unit ? marcherOf.Find(KeyOfUnit(unit)) : FlatIndex::NONE;
    if (slot == FlatIndex::NONE) {
        return;
    }
    Marcher& u = marchers[slot];
    if (u.ignoresRoads || !u.roadPath) {
        return;
    }
    const Road* now = u.roadPath->Road();
    if (now == u.road) {
        return;  // still the same road: every opposing unit on it is paired already
    }
    // Taken out while u.road still names the old road, since listOf finds the list by it.
    unfile(slot);
    u.road = now;
    file(slot);
    if (!now) {
        return;
    }
    ++events;
    for (const std::uint32_t other : listOf(u)) {
        const Marcher& v = marchers[other];
        // Pairs outlive a change of road, so two units that met on an earlier one may be paired
        // still; a second pair would make them fight twice in a frame.
        if (v.owner != u.owner && !pairOf.Contains(keyOf(u.serial, v.serial))) {
            formPair(slot, other, false);
        }
    }
}

void UnitsHassler::HandleRemoveUnit(engine::Object*, UnitInGroup* unit) {
    if (!unit) {
        return;
    }
    unit->OnDead().Remove(this, &UnitsHassler::HandleRemoveUnit);
    const std::uint32_t slot = marcherOf.Find(KeyOfUnit(unit));
    // The settle handlers of groups outlast clear, so a unit may come here that is no longer
    // followed.
    if (slot != FlatIndex::NONE) {
        forget(slot);
    }
}

// Its pairs are dropped as they come up: a pair with a unit gone is never tested again.
void UnitsHassler::forget(std::uint32_t slot) {
    unfile(slot);
    marcherOf.Erase(KeyOfUnit(marchers[slot].unit));
    marchers[slot] = Marcher{};
    freeMarchers.push_back(slot);
}

void UnitsHassler::HandleRemoveGroup(engine::Object* sender) {
    auto* group = dynamic_cast<UnitsGroup*>(sender);
    if (!group) {
        return;
    }
    group->OnSettle().Remove(this, &UnitsHassler::HandleRemoveUnit);
    group->OnGroupDestroy().Remove(this, &UnitsHassler::HandleRemoveGroup);
    std::erase_if(groups, [group](const auto& g) { return g.IsGone() || g.Get() == group; });
    // Units still on the march when their group is destroyed have reported neither settling nor
    // death, so they are searched for here.
    for (std::uint32_t slot = 0; slot < marchers.size(); ++slot) {
        Marcher& m = marchers[slot];
        if (m.active && m.group == group) {
            m.unit->OnDead().Remove(this, &UnitsHassler::HandleRemoveUnit);
            forget(slot);
        }
    }
}

// --- Pairs -------------------------------------------------------------------------------------

std::uint64_t UnitsHassler::keyOf(std::uint32_t serialA, std::uint32_t serialB) {
    // The key is the same in either order: serials 3 and 7 give 7 * 2^32 + 3.
    const std::uint64_t low = std::min(serialA, serialB);
    const std::uint64_t high = std::max(serialA, serialB);
    return (high << 32) | low;
}

void UnitsHassler::formPair(std::uint32_t slot1, std::uint32_t slot2, bool ignoreRoads) {
    std::uint32_t index;
    if (!freePairs.empty()) {
        index = freePairs.back();
        freePairs.pop_back();
    } else {
        index = static_cast<std::uint32_t>(pairs.size());
        pairs.emplace_back();
    }
    const Marcher& a = marchers[slot1];
    const Marcher& b = marchers[slot2];
    Pair& p = pairs[index];
    p.slot1 = slot1;
    p.slot2 = slot2;
    p.serial1 = a.serial;
    p.serial2 = b.serial;
    // Sorts by event, then by the partner's serial: pairs of event 5 with partners 3 and 9 fight
    // in that order, and before those of event 6.
    p.order = (events << 32) | b.serial;
    // A reused pair takes a new ticket, so an entry left from its former use is passed over.
    p.ticket += 1;
    p.ignoreRoads = ignoreRoads;
    p.live = true;
    pairOf.Set(keyOf(a.serial, b.serial), index);
    // Tested in the next pass, whatever the distance.
    near.push_back({index, p.ticket});
}

void UnitsHassler::dropPair(std::uint32_t index) {
    // Called from test only, when the pair hangs in no wheel slot. Its index may be reused at
    // once, and rewriting next while it was still chained would cut the slot's list.
    Pair& p = pairs[index];
    pairOf.Erase(keyOf(p.serial1, p.serial2));
    p.live = false;
    ++p.ticket;
    freePairs.push_back(index);
}

bool UnitsHassler::isCurrent(const Pair& p) const {
    const Marcher& a = marchers[p.slot1];
    const Marcher& b = marchers[p.slot2];
    // A slot may hold a newer unit by now; the serials show whether these are still the same two.
    return a.active && b.active && a.serial == p.serial1 && b.serial == p.serial2;
}

bool UnitsHassler::IsPaired(const UnitInGroup* a, const UnitInGroup* b) const {
    const std::uint32_t slotA = marcherOf.Find(KeyOfUnit(a));
    const std::uint32_t slotB = marcherOf.Find(KeyOfUnit(b));
    if (slotA == FlatIndex::NONE || slotB == FlatIndex::NONE) {
        return false;
    }
    const std::uint32_t index = pairOf.Find(keyOf(marchers[slotA].serial, marchers[slotB].serial));
    return index != FlatIndex::NONE && isCurrent(pairs[index]);
}

std::vector<UnitInGroup*> UnitsHassler::ActiveUnits() const {
    std::vector<const Marcher*> known;
    for (const Marcher& m : marchers) {
        if (m.active) {
            known.push_back(&m);
        }
    }
    std::sort(known.begin(), known.end(),
              [](const Marcher* a, const Marcher* b) { return a->serial < b->serial; });
    std::vector<UnitInGroup*> out;
    for (const Marcher* m : known) {
        out.push_back(m->unit);
    }
    return out;
}

std::vector<UnitsHassler::HasslePair> UnitsHassler::UnitsToHassle() const {
    std::vector<const Pair*> live;
    for (const Pair& p : pairs) {
        if (p.live && isCurrent(p)) {
            live.push_back(&p);
        }
    }
    std::sort(live.begin(), live.end(),
              [](const Pair* a, const Pair* b) { return a->order < b->order; });
    std::vector<HasslePair> out;
    for (const Pair* p : live) {
        out.emplace_back(marchers[p->slot1].unit, marchers[p->slot2].unit, p->ignoreRoads);
    }
    return out;
}

// --- The frame ---------------------------------------------------------------------------------

void UnitsHassler::Update(float dt) {
    unitsToRemove.clear();
    fighting.clear();
    clock += dt;

    // The pairs that are near and those whose slots have come due, gathered first: testing
    // files each pair anew, and none may come up twice in one pass.
    testing.swap(near);
    const auto now = static_cast<std::int64_t>(std::floor(clock / SLOT));
    // After a long frame the wheel is walked once and not more: with drained at 10 and now at 200
    // the loop starts at 73 and covers 128 slots.
    for (std::int64_t s = std::max(drained + 1, now - SLOTS + 1); s <= now; ++s) {
        std::uint32_t& first = wheel[static_cast<std::size_t>(s % SLOTS)];
        for (std::uint32_t i = first; i != FlatIndex::NONE; i = pairs[i].next) {
            testing.push_back({i, pairs[i].ticket});
        }
        first = FlatIndex::NONE;
    }
    // Set before the tests, since wait files pairs relative to it.
    drained = now;
    for (const Waiting& w : testing) {
        test(w, dt);
    }
    testing.clear();

    // The fights, in the order the pairs were formed.
    std::sort(fighting.begin(), fighting.end(),
              [this](std::uint32_t a, std::uint32_t b) { return pairs[a].order < pairs[b].order; });
    for (const std::uint32_t index : fighting) {
        const Pair& p = pairs[index];
        UnitInGroup* unit1 = marchers[p.slot1].unit;
        UnitInGroup* unit2 = marchers[p.slot2].unit;
        // A unit can stand in several pairs; once it has fallen it fights no more and cannot be
        // listed for removal twice.
        if (unit1->Health() <= 0 || unit2->Health() <= 0) {
            continue;
        }
        BattleHelper::RoadHassle(unit1, unit2);
        if (unit1->Health() <= 0) {
            unitsToRemove.push_back(unit1);
        }
        if (unit2->Health() <= 0) {
            unitsToRemove.push_back(unit2);
        }
    }
    // Deaths wait until the fights are over: Dead leads to HandleRemoveUnit, which blanks the
    // marchers that the loop above reads.
    for (UnitInGroup* unit : unitsToRemove) {
        unit->Dead();
    }
}

void UnitsHassler::test(const Waiting& w, float dt) {
    Pair& p = pairs[w.pair];
    if (p.ticket != w.ticket) {
        return;  // moved since, or dropped
    }
    if (!isCurrent(p)) {
        dropPair(w.pair);
        return;
    }
    const float distance = glm::distance(*marchers[p.slot1].position, *marchers[p.slot2].position);
    // Exactly HASSLE_DISTANCE is still a fight. The pair is filed again either way and stays near
    // while it is in reach.
    if (!(distance > HASSLE_DISTANCE)) {
        fighting.push_back(w.pair);
    }
    wait(w.pair, distance, dt);
}

// The two may have been placed before this frame's march: the wait counts from the frame's
// start. A pair that can be near before the next slot begins is tested every frame.
void UnitsHassler::wait(std::uint32_t index, float distance, float dt) {
    Pair& p = pairs[index];
    // Voids the entries made for the pair before; only the one filed below still counts.
    ++p.ticket;
    const Waiting w{index, p.ticket};
    const double closing = static_cast<double>(marchers[p.slot1].speed) + marchers[p.slot2].speed;
    const double gap = static_cast<double>(distance) - HASSLE_DISTANCE;
    const std::int64_t now = drained;
    std::int64_t slot = now + SLOTS - 1;
    if (closing > 0.0) {
        // The earliest moment the two can meet, as if they headed straight for each other. Clock
        // 10, dt 0.02, gap 6 and closing 4 give 9.98 + 1.5 - 0.001 = 11.479, which lies in slot
        // 367, cell 111 of the wheel. Rounding down makes the slot fall due at about 11.469, just
        // before that moment.
        const double due = clock - dt + gap / closing - WAIT_MARGIN;
        if (due < static_cast<double>(now + 1) * SLOT) {
            near.push_back(w);
            return;
        }
        slot = std::min(slot, static_cast<std::int64_t>(std::floor(due / SLOT)));
    } else if (!(gap > 0.0)) {
        // Neither unit moves, but they are in reach and so are tested every frame; standing
        // farther apart they take the last slot.
        near.push_back(w);
        return;
    }
    // The slot is later than drained, so its cell is still to be walked. The pair goes to the head
    // of the chain there.
    std::uint32_t& first = wheel[static_cast<std::size_t>(slot % SLOTS)];
    p.next = first;
    first = index;
}

// --- Ends --------------------------------------------------------------------------------------

void UnitsHassler::clear() {
    for (const Marcher& m : marchers) {
        if (m.active) {
            m.unit->OnDead().Remove(this, &UnitsHassler::HandleRemoveUnit);
        }
    }
    // The clock, drained, events and nextSerial are left to run on, so units that come later still
    // get higher serials. Groups stay listed with their handlers until they end or OnDestroy
    // unsubscribes from them.
    marchers.clear();
    freeMarchers.clear();
    marcherOf.Clear();
    for (RoadList& list : roads) {
        list.slots.clear();
    }
    offRoad.clear();
    pairs.clear();
    freePairs.clear();
    pairOf.Clear();
    wheel.assign(wheel.size(), FlatIndex::NONE);
    near.clear();
    fighting.clear();
}

void UnitsHassler::HandleSessionEnd(engine::Object*, IPlayer*) {
    clear();
}

void UnitsHassler::OnDisable() {
    clear();
    // No more unit events come in from here; the session handler stays until OnDestroy.
    _createUnitSubscription.Reset();
    _moveNextSubscription.Reset();
}

void UnitsHassler::OnDestroy() {
    // The session manager and the groups may be gone already, so only those still there are
    // unsubscribed from.
    if (ISessionManager* sessionManager = _sessionManager.Get()) {
        sessionManager->OnSessionEnd().Remove(this, &UnitsHassler::HandleSessionEnd);
    }
    for (const auto& g : groups) {
        if (UnitsGroup* group = g.Get()) {
            group->OnSettle().Remove(this, &UnitsHassler::HandleRemoveUnit);
            group->OnGroupDestroy().Remove(this, &UnitsHassler::HandleRemoveGroup);
        }
    }
}

}  // namespace Project_Valdrum
