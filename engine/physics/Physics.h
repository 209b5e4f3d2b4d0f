#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/LifeState.h"
#include "engine/physics/LocalShape.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerGrid.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/LayerTable.h"

namespace engine {

class Collider;
class GameObject;
class Runtime;
class Transform;

// The physics world of a runtime: the enabled colliders of all its scenes, the layer names,
// ray casts, and trigger contacts.
//
// Ray casts see every enabled collider whose object's layer is in the mask, triggers
// included, placed where its transform is at the time of the cast. RaycastAll does not sort:
// the hits come in the order of the world's slots, moving colliders first and then static
// ones, each in the order they were enabled, except that a collider enabled after another was
// disabled, and a step has run since, may take the freed slot.
//
// Trigger contacts (Step, once a frame after the routines). A contact is a trigger and another
// collider (a trigger or not, on another object) whose shapes overlap or touch. When a contact
// begins, OnTriggerEnter(other) runs on the enabled components of both objects, the
// trigger's object first (with two triggers, either may be first); when it ends,
// OnTriggerExit(other) likewise. All exits of a step come before its enters. A contact also
// ends when either collider leaves the world (its object deactivated or destroyed): the other
// side then hears OnTriggerExit at once, from inside the disable hook; the side that left
// hears nothing, its object being inactive. Layers do not filter contacts.
//
// Cost: the moving colliders are read from their transforms at every step and looked up in a
// grid of the triggers; only pairs with a trigger are tested; static colliders cost nothing
// until they change; nothing is allocated once the lists have grown.
class Physics {
  public:
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    explicit Physics(Runtime& runtime);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    LayerTable& Layers() { return layers_; }
    const LayerTable& Layers() const { return layers_; }

    // The nearest hit; on a tie, the first in RaycastAll's order.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kNoLimit,
                 LayerMask mask = LayerMask::Everything()) const;
    // Every hit, unsorted (see above).
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kNoLimit,
                                       LayerMask mask = LayerMask::Everything()) const;
    // The same into a list the caller keeps, so that a query every frame allocates nothing.
    void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                    LayerMask mask) const;

    // Frame phase: trigger enter and exit contacts.
    void Step();

    std::size_t ColliderCount() const { return colliderCount_; }
    std::size_t ContactCount() const;

  private:
    friend class Collider;

    struct Body {
        const Transform* transform = nullptr;  // none: a free slot
        LocalShape shape;
        bool trigger = false;
        bool dirty = false;        // static: to be placed at the next step
        bool centered = false;     // at its object's origin
        bool plainSphere = false;  // a moving sphere that is not a trigger

        void Classify(bool isStatic) {
            centered = shape.center == glm::vec3(0.0f);
            plainSphere = !isStatic && !trigger && shape.kind == ShapeKind::Sphere;
        }
    };
    // The slots of one kind of collider (moving or static), by slot number.
    struct Pool {
        std::vector<Body> bodies;
        // World centre and bounding radius; not kept for moving spheres that are not triggers.
        std::vector<glm::vec4> bounds;
        std::vector<WorldShape> shapes;  // world shapes; spheres keep theirs in `bounds`
        std::vector<Collider*> colliders;
        std::vector<std::uint32_t> serials;  // 0: free
        std::vector<std::uint32_t> free;
        // Freed since the last diff: not taken again before it, so that a contact left behind
        // by a collider that went (see Remove) cannot be mistaken for one of a newcomer.
        std::vector<std::uint32_t> released;
    };
    // One side of a contact: the collider, its id and its registration.
    struct Party {
        Collider* collider;
        std::uint32_t id;
        std::uint32_t serial;
    };
    struct OwedExit {
        std::uint32_t otherId;
        std::uint32_t otherSerial;
    };

    template <class OnHit>
    void Cast(const Ray& ray, float maxDistance, LayerMask mask, OnHit&& onHit) const;

    void Add(Collider& collider);
    // notify: tell the other side of each contact (false when the collider is being deleted).
    void Remove(Collider& collider, bool notify);
    void Reshape(Collider& collider);

    Pool& PoolOf(std::uint32_t id) { return (id & kStaticTag) ? statics_ : moving_; }
    const Pool& PoolOf(std::uint32_t id) const { return (id & kStaticTag) ? statics_ : moving_; }
    static std::uint32_t SlotOf(std::uint32_t id) { return id & ~kStaticTag; }
    Party PartyOf(std::uint32_t id) const;
    bool IsCurrent(const Party& party) const;
    WorldShape ShapeOf(std::uint32_t id) const;
    bool Touching(std::uint32_t a, std::uint32_t b) const;

    // Where a parent puts its children, found once a step for all of them: the units of a
    // group share it.
    struct ParentPlacement {
        const GameObject* parent = nullptr;
        std::uint32_t step = 0;  // the step it was found in; 0: never
        // No turn anywhere up the chain: children are scaled, then moved.
        bool plain = false;
        // Plain, unscaled and unmoved: a child's local place is its world place.
        bool identity = false;
        glm::vec3 scale{1.0f};
        glm::vec3 position{0.0f};
    };
    static ParentPlacement PlacementOf(const GameObject* parent);
    // This step's placement of a parent, from a small table by the parent's address.
    const ParentPlacement& PlacementThisStep(const GameObject* parent);

    // Kept in line with the frame loop that calls it once per moving collider.
    [[gnu::always_inline]] static glm::vec4 PlaceSphere(const Body& body);
    [[gnu::always_inline]] glm::vec4 PlaceSphereNearParent(const Body& body);
    void Place(Pool& pool, std::uint32_t slot);
    void PlaceStatics();
    void FindStaticContacts();
    void BuildGrid();
    void FindMovingContacts();
    void FindContactsOf(std::uint32_t slot, const TriggerGrid::Lookup& grid, bool rare);
    void FindRareContacts(std::uint32_t slot, const glm::vec4& bound, const Body& body,
                          std::size_t first);
    void TryPair(std::uint32_t querier, const glm::vec4& bound, const Body& body,
                 std::uint32_t target, const glm::vec4& targetBound, bool targetSphere,
                 const Transform* targetTransform);
    void Diff();
    void Dispatch();
    void DispatchContact(std::uint64_t key, bool enter);
    void Deliver(const Party& target, const Party& other,
                 const std::shared_ptr<LifeState>& otherLife, bool enter);
    void DropContactsOf(std::uint32_t id, std::vector<std::uint64_t>& list);
    // A contact whose looking side has left the world since the last diff.
    bool IsLeftBehind(std::uint64_t key) const;

    static constexpr std::uint32_t kStaticTag = 0x80000000u;

    Runtime& runtime_;
    LayerTable& layers_;
    Pool moving_;
    Pool statics_;
    std::uint32_t nextSerial_ = 1;
    std::size_t colliderCount_ = 0;

    std::vector<std::uint32_t> movingTriggers_;
    std::vector<std::uint32_t> staticTriggers_;
    std::vector<std::uint32_t> staticOthers_;  // static colliders that are not triggers
    std::vector<std::uint32_t> staticDirty_;   // static slots to place at the next step
    bool staticContactsStale_ = false;
    bool gridStale_ = true;
    float margin_ = 0.0f;  // the largest moving collider seen, for the grid's cells

    TriggerGrid grid_;
    static constexpr std::size_t kPlacementsBits = 10;
    std::vector<ParentPlacement> placements_;
    std::uint32_t step_ = 0;
    std::vector<TriggerGrid::Item> gridTriggers_;  // the bounded triggers in the grid
    std::vector<std::uint32_t> unboundedTriggers_;

    // Contacts are keys (id of the side that looked, id of the other side); the keys of
    // contacts between two static colliders carry the static tag in the high half and sort
    // after all others. A moving collider that is not a trigger only ever looks, so its
    // contacts are one run of keys.
    std::vector<std::uint64_t> contacts_;        // announced, sorted; may hold left-behind keys
    bool leftBehind_ = false;                    // contacts_ holds some
    std::vector<std::uint64_t> staticContacts_;  // overlapping static pairs, sorted
    std::vector<std::uint64_t> found_;           // this step's overlaps, sorted
    std::vector<std::uint64_t> kept_;
    std::vector<std::uint64_t> exits_;
    std::vector<std::uint64_t> enters_;
    std::vector<std::uint64_t> entered_;  // enters announced during this dispatch
    std::vector<OwedExit> owed_;
    bool dispatching_ = false;
    std::size_t nextExit_ = 0;
    std::size_t nextEnter_ = 0;
};

}  // namespace engine
