#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"
#include "game/contracts/SubscriptionToken.h"
#include "game/movement/FlatIndex.h"

namespace engine {
class Container;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class IPlayer;
class ISessionManager;
class PathWithRoad;
class Road;

namespace Events {
class CreateUnitEvent;
class IEventBus;
class UnitMoveNextEvent;
}  // namespace Events

// Road fights. Opposing marching units become a pair when they can meet: both road-bound and on
// the same road when one of them leaves its point or moves on, or both off the roads when one
// of them leaves its point while the other marches. A pair lasts until one of its units dies or
// settles; every frame the pairs within 0.15 of each other fight one exchange, in the order the
// pairs were formed, and the fallen die after the pass.
//
// Cost. Pairs are not walked every frame. Two units close in at most at the sum of their
// speeds, so after a test a pair need not be tested again until that closing could have brought
// it within 0.15: it waits on a wheel of time slots, and only the pairs that come due, or are
// near already, are tested; none waits more than 4 s. A frame therefore costs about the number of
// near pairs plus the pairs coming due, not the number of pairs. This relies on units moving
// only by marching, at most their type's speed a second, from where they were put when they
// left: a unit moved by hand meanwhile is seen where it is when its pairs come due. A new pair is
// found only when a unit leaves its point or takes a new road: that looks at the opposing units on
// that road (or at every unit off the roads), which is linear in them. A unit moving on along the
// same road finds no new pair, as every opposing unit on that road was paired with it when the
// later of the two came onto it.
class UnitsHassler : public engine::Component {
  public:
    // Paired units this close fight.
    static constexpr float HASSLE_DISTANCE = 0.15f;

    // Two opposing units that can meet. A view: the detector keeps its pairs in its own form.
    class HasslePair {
      public:
        // Argument-null errors "unit1", "unit2". With ignoreRoads false the units' road paths
        // are kept (none for a unit that marches without one).
        HasslePair(UnitInGroup* unit1, UnitInGroup* unit2, bool ignoreRoads);

        // The unit whose leaving or moving on formed the pair.
        UnitInGroup* Unit1() const { return _unit1; }
        // The opposing unit already marching.
        UnitInGroup* Unit2() const { return _unit2; }
        // Both units' types ignore roads.
        bool IgnoreRoads() const { return _ignoreRoads; }
        PathWithRoad* PathRoad1() const { return _pathRoad1; }
        PathWithRoad* PathRoad2() const { return _pathRoad2; }
        // Straight distance between the two units.
        float Distance() const;

      private:
        UnitInGroup* _unit1;
        UnitInGroup* _unit2;
        bool _ignoreRoads;
        PathWithRoad* _pathRoad1 = nullptr;
        PathWithRoad* _pathRoad2 = nullptr;
    };

    UnitsHassler();
    ~UnitsHassler() override;

    void Inject(engine::Container& c) override;
    // Argument-null errors "sessionManager", "battleEventsBus". Listens to units leaving and
    // moving on, and to the end of the session.
    void Construct(ISessionManager* sessionManager, Events::IEventBus* battleEventsBus);

    // The marching units known, in the order they left.
    std::vector<UnitInGroup*> ActiveUnits() const;
    // The pairs, in the order they were formed.
    std::vector<HasslePair> UnitsToHassle() const;
    // Whether the two units form a pair, in either order.
    bool IsPaired(const UnitInGroup* a, const UnitInGroup* b) const;

    static void Describe(engine::TypeBuilder<UnitsHassler>& b) { (void)b; }

  protected:
    // Tests the pairs that may be near and runs their fights.
    void Update(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // A marching unit as the detector keeps it.
    struct Marcher {
        UnitInGroup* unit = nullptr;
        // The unit's place: its group stands at the origin, so local is world.
        const Vec3* position = nullptr;
        IPlayer* owner = nullptr;
        const UnitsGroup* group = nullptr;
        // Its road path, when its type keeps to the roads and it walks one.
        PathWithRoad* roadPath = nullptr;
        // The road it was on at its last leaving or moving on; the list it is filed in.
        const Road* road = nullptr;
        float speed = 0.0f;
        // Unique for the detector's life: tells a reused slot from the unit that had it.
        std::uint32_t serial = 0;
        // Its place in its road's list or in the list of units off the roads.
        std::uint32_t listIndex = 0;
        bool ignoresRoads = false;
        bool active = false;
    };
    // A pair in the detector's form: the two marchers by slot and serial.
    struct Pair {
        std::uint32_t slot1;
        std::uint32_t slot2;
        std::uint32_t serial1;
        std::uint32_t serial2;
        // Formation order: the forming event, then the creation order of Unit2.
        std::uint64_t order;
        // Each pair waits in exactly one place; an entry with an older ticket is stale.
        std::uint32_t ticket;
        // The next pair waiting in the same slot of the wheel.
        std::uint32_t next;
        bool ignoreRoads;
        bool live;
    };
    struct Waiting {
        std::uint32_t pair;
        std::uint32_t ticket;
    };
    struct RoadList {
        const Road* road;
        std::vector<std::uint32_t> slots;
    };

    void HandleCreateUnit(const Events::CreateUnitEvent& created);
    void HandleMoveNext(const Events::UnitMoveNextEvent& moved);
    void HandleRemoveUnit(engine::Object* sender, UnitInGroup* unit);
    // The group went, and with it the units it still held.
    void HandleRemoveGroup(engine::Object* sender);
    void HandleSessionEnd(engine::Object* sender, IPlayer* winner);

    std::uint32_t addMarcher(UnitInGroup& unit);
    void forget(std::uint32_t slot);
    std::vector<std::uint32_t>& listOf(const Marcher& m);
    void file(std::uint32_t slot);
    void unfile(std::uint32_t slot);
    void formPair(std::uint32_t slot1, std::uint32_t slot2, bool ignoreRoads);
    void dropPair(std::uint32_t index);
    bool isCurrent(const Pair& p) const;
    static std::uint64_t keyOf(std::uint32_t serialA, std::uint32_t serialB);
    // Tests one waiting pair: near ones are kept for the fights; every pair waits again.
    void test(const Waiting& w, float dt);
    void wait(std::uint32_t index, float distance, float dt);
    // Forgets every unit and pair of the session.
    void clear();

    std::vector<Marcher> marchers;
    std::vector<std::uint32_t> freeMarchers;
    FlatIndex marcherOf;  // unit → slot
    std::vector<RoadList> roads;
    std::vector<std::uint32_t> offRoad;  // slots of the active units off the roads
    std::vector<engine::WeakRef<UnitsGroup>> groups;

    std::vector<Pair> pairs;
    std::vector<std::uint32_t> freePairs;
    FlatIndex pairOf;  // both serials → pair

    // Time slots of SLOT seconds; a pair waits in the slot of the earliest time it can be near.
    // Each slot is a list threaded through the pairs (its first pair here), so that waiting
    // never allocates.
    std::vector<std::uint32_t> wheel;
    std::vector<Waiting> near;  // tested every frame
    std::vector<Waiting> testing;
    std::vector<std::uint32_t> fighting;
    std::vector<UnitInGroup*> unitsToRemove;
    double clock = 0.0;
    std::int64_t drained = -1;
    std::uint32_t nextSerial = 1;
    std::uint64_t events = 0;

    // The session manager is a scene component: at the end of a scene it may go first.
    engine::Tracked<ISessionManager> _sessionManager;
    Events::SubscriptionToken _createUnitSubscription;
    Events::SubscriptionToken _moveNextSubscription;
};

}  // namespace Project_Valdrum
