/*
 * Keeps colliders in two pools of slots, moving and static, and answers ray casts and trigger
 * contacts from them. A contact is a 64-bit key made of two collider ids, and contacts_ holds them
 * sorted. Step() places what may have moved, collects the current overlaps in found_, compares
 * them with contacts_ in Diff() and lets Dispatch() call the handlers. Handlers may enable,
 * disable or destroy colliders, so a freed slot waits for the next Diff() before it is used again,
 * and serials tell a slot's successive occupants apart.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

// Overwrites a cancelled entry of exits_ or enters_, so that the entries after it keep their
// indexes while Dispatch walks the list. No contact has this key, as both its ids would be the
// same.
constexpr std::uint64_t kDropped = ~std::uint64_t{0};

// The first id fills the high half, so sorted keys are grouped by it: KeyOf(2, 5) is
// 0x0000000200000005, and all keys that start with 2 lie between KeyOf(2, 0) and KeyOf(3, 0).
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{a} << 32) | b;
}
std::uint32_t HighOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t LowOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key);
}
bool Involves(std::uint64_t key, std::uint32_t id) {
    return HighOf(key) == id || LowOf(key) == id;
}

bool IsFinite(const glm::vec4& b) {
    return std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z) && std::isfinite(b.w);
}

}  // namespace

Physics::Physics(Runtime& runtime) : runtime_(runtime), layers_(runtime.Layers()) {
    runtime_.SetTriggersHook([this] { Step(); });
}

Physics::~Physics() {
    // The hook captures this, so it must go before the object does.
    runtime_.SetTriggersHook({});
    for (Pool* pool : {&moving_, &statics_}) {
        for (Collider* c : pool->colliders) {
            if (c) {
                // Colliders may outlive the world; with world_ null, their destructors and setters
                // no longer call into it.
                c->world_ = nullptr;
            }
        }
    }
}

// --- Membership ------------------------------------------------------------------------------

void Physics::Add(Collider& collider) {
    if (collider.world_) {
        return;
    }
    const bool isStatic = collider.isStatic_;
    const bool trigger = collider.isTrigger_;
    Pool& pool = isStatic ? statics_ : moving_;
    std::uint32_t slot = 0;
    if (!pool.free.empty()) {
        slot = pool.free.back();
        pool.free.pop_back();
    } else {
        // The pool's arrays are parallel and share the slot as index, so they must grow together.
        slot = static_cast<std::uint32_t>(pool.bodies.size());
        pool.bodies.emplace_back();
        pool.bounds.emplace_back(0.0f);
        pool.shapes.emplace_back();
        pool.colliders.push_back(nullptr);
        pool.serials.push_back(0);
    }
    pool.bodies[slot] = Body{&collider.transform(), collider.Shape(), trigger, isStatic};
    pool.bodies[slot].Classify(isStatic);
    pool.colliders[slot] = &collider;
    if (nextSerial_ == 0) {
        ++nextSerial_;  // 0 marks a free slot
    }
    // A new serial for each stay in the world lets IsCurrent see that a slot has changed hands,
    // even when the id is the same.
    pool.serials[slot] = nextSerial_++;
    // The tag tells which pool a slot belongs to. Diff appends the static contacts behind the
    // moving ones and needs the whole sorted, so tagged ids have to order after untagged ones.
    const std::uint32_t id = slot | (isStatic ? kStaticTag : 0u);
    collider.world_ = this;
    collider.id_ = id;
    ++colliderCount_;

    if (isStatic) {
        staticDirty_.push_back(slot);
        (trigger ? staticTriggers_ : staticOthers_).push_back(id);
    } else if (trigger) {
        movingTriggers_.push_back(id);
    }
    if (trigger) {
        gridStale_ = true;
    }
}

// Takes the contacts of id out of a list and notes in owed_ who must hear of the end. The rest
// close up in place and keep their order: for id 4, the pairs (1, 4) and (2, 7) become (2, 7), and
// 1 is owed an exit. The serial is noted now, while the other collider is known to be there.
void Physics::DropContactsOf(std::uint32_t id, std::vector<std::uint64_t>& list) {
    std::size_t kept = 0;
    for (const std::uint64_t key : list) {
        if (!Involves(key, id)) {
            list[kept++] = key;
            continue;
        }
        const std::uint32_t other = HighOf(key) == id ? LowOf(key) : HighOf(key);
        owed_.push_back({other, PoolOf(other).serials[SlotOf(other)]});
    }
    list.resize(kept);
}

void Physics::Remove(Collider& collider, bool notify) {
    const std::uint32_t id = collider.id_;
    Pool& pool = PoolOf(id);
    const std::uint32_t slot = SlotOf(id);
    // Held here because an exit handler may destroy the collider; Deliver then reads from it that
    // the object is gone.
    const std::shared_ptr<LifeState> life = collider.Life();

    // Every contact of the collider ends now. Those already announced are owed an exit.
    const std::size_t base = owed_.size();
    Body& body = pool.bodies[slot];
    // A moving collider that is not a trigger is the one that searches, never the one found, so
    // its id is the high half of its keys and they form one run.
    if (!(id & kStaticTag) && !body.trigger) {
        // A marching unit, as a rule, and it may have many neighbours in the list: its run is
        // found by halving and left in place, for the next diff to drop with its other exits.
        const auto run = std::lower_bound(contacts_.begin(), contacts_.end(), KeyOf(id, 0));
        for (auto it = run; it != contacts_.end() && HighOf(*it) == id; ++it) {
            owed_.push_back({LowOf(*it), PoolOf(LowOf(*it)).serials[SlotOf(LowOf(*it))]});
            leftBehind_ = true;
        }
    } else {
        DropContactsOf(id, contacts_);
    }
    // Inside a dispatch, contacts_ lacks the enters announced so far; those are in entered_ and
    // are owed an exit as well. Exits from nextExit_ on have not been delivered yet, so they are
    // delivered by this call and struck from the list.
    if (dispatching_) {
        DropContactsOf(id, entered_);
        for (std::size_t i = nextExit_; i < exits_.size(); ++i) {
            if (exits_[i] != kDropped && Involves(exits_[i], id)) {
                const std::uint32_t other =
                    HighOf(exits_[i]) == id ? LowOf(exits_[i]) : HighOf(exits_[i]);
                owed_.push_back({other, PoolOf(other).serials[SlotOf(other)]});
                exits_[i] = kDropped;
            }
        }
        for (std::size_t i = nextEnter_; i < enters_.size(); ++i) {
            if (enters_[i] != kDropped && Involves(enters_[i], id)) {
                enters_[i] = kDropped;  // never announced: nothing to end
            }
        }
    }
    if (id & kStaticTag) {
        // This list is rebuilt only when a static collider is placed. A pair left in it would go
        // back into found_ at the next step and be announced with an empty slot.
        std::erase_if(staticContacts_, [id](std::uint64_t key) { return Involves(key, id); });
    }

    if (body.trigger) {
        std::erase(id & kStaticTag ? staticTriggers_ : movingTriggers_, id);
        gridStale_ = true;
    } else if (id & kStaticTag) {
        std::erase(staticOthers_, id);
    }
    // The empty body has no transform, which is how IsLeftBehind and the loops over slots
    // recognise a slot without a collider.
    body = Body{};
    pool.colliders[slot] = nullptr;
    pool.serials[slot] = 0;
    // Not put on the free list yet: contacts_ may still hold keys with this slot, and a new
    // occupant would make them look alive. Diff moves it on.
    pool.released.push_back(slot);
    collider.world_ = nullptr;
    collider.id_ = 0;
    --colliderCount_;

    if (notify) {
        // The collider has left, so its serial is 0. Deliver checks the other side's serial only
        // for enters, so exits still go through.
        const Party left{&collider, id, 0};
        const std::size_t end = owed_.size();
        for (std::size_t i = base; i < end; ++i) {
            // Copied, not referenced: a handler may remove another collider, and that nested call
            // appends to owed_ and may reallocate it. It cuts the list back to its own base, so
            // the entries of this call stay in place.
            const OwedExit owed = owed_[i];
            const Party other = PartyOf(owed.otherId);
            // An earlier handler in this loop may have removed the other collider; the serial
            // shows whether the slot still has the same occupant.
            if (other.collider && other.serial == owed.otherSerial) {
                Deliver(other, left, life, false);
            }
        }
    }
    owed_.resize(base);
}

// Stores the new local shape but does not place it. A static body is queued for PlaceStatics, once
// however often it changes before the step; a moving one is placed by the step anyway.
void Physics::Reshape(Collider& collider) {
    Pool& pool = PoolOf(collider.id_);
    const std::uint32_t slot = SlotOf(collider.id_);
    Body& body = pool.bodies[slot];
    body.shape = collider.Shape();
    body.Classify(collider.isStatic_);
    if (collider.isStatic_) {
        if (!body.dirty) {
            body.dirty = true;
            staticDirty_.push_back(slot);
        }
    } else if (body.trigger) {
        gridStale_ = true;
    }
}

// --- Lookups ---------------------------------------------------------------------------------

bool Physics::IsLeftBehind(std::uint64_t key) const {
    const std::uint32_t id = HighOf(key);
    // The high half is enough: Remove leaves just the keys of moving colliders that are not
    // triggers, and those stand there.
    return PoolOf(id).bodies[SlotOf(id)].transform == nullptr;
}

std::size_t Physics::ContactCount() const {
    if (!leftBehind_) {
        return contacts_.size();
    }
    return static_cast<std::size_t>(
        std::count_if(contacts_.begin(), contacts_.end(),
                      [this](std::uint64_t key) { return !IsLeftBehind(key); }));
}

Physics::Party Physics::PartyOf(std::uint32_t id) const {
    const Pool& pool = PoolOf(id);
    const std::uint32_t slot = SlotOf(id);
    return {pool.colliders[slot], id, pool.serials[slot]};
}

bool Physics::IsCurrent(const Party& party) const {
    const Pool& pool = PoolOf(party.id);
    const std::uint32_t slot = SlotOf(party.id);
    return party.serial != 0 && slot < pool.serials.size() && pool.serials[slot] == party.serial;
}

WorldShape Physics::ShapeOf(std::uint32_t id) const {
    const Pool& pool = PoolOf(id);
    const std::uint32_t slot = SlotOf(id);
    // Place stores no WorldShape for a sphere, since its bound already is its exact centre and
    // radius; the shape is made from that on demand.
    if (pool.bodies[slot].shape.kind == ShapeKind::Sphere) {
        const glm::vec4& b = pool.bounds[slot];
        return WorldShape::Sphere(glm::vec3(b), b.w);
    }
    return pool.shapes[slot];
}

bool Physics::Touching(std::uint32_t a, std::uint32_t b) const {
    const Pool& pa = PoolOf(a);
    const Pool& pb = PoolOf(b);
    const Body& ba = pa.bodies[SlotOf(a)];
    const Body& bb = pb.bodies[SlotOf(b)];
    // Colliders of one object share its transform and do not touch each other.
    if (ba.transform == bb.transform) {
        return false;
    }
    const glm::vec4& boundA = pa.bounds[SlotOf(a)];
    const glm::vec4& boundB = pb.bounds[SlotOf(b)];
    const glm::vec3 d = glm::vec3(boundB) - glm::vec3(boundA);
    const float r = boundA.w + boundB.w;
    // Compares squares to avoid a root: radii 1 and 2 with centres 3 apart give 9 <= 9 and count
    // as touching. The negation also turns away a NaN bound.
    if (!(glm::dot(d, d) <= r * r)) {
        return false;
    }
    if (ba.shape.kind == ShapeKind::Sphere && bb.shape.kind == ShapeKind::Sphere) {
        return true;
    }
    return ShapeOf(a).Overlaps(ShapeOf(b));
}

// --- Ray casts -------------------------------------------------------------------------------

// The casts place each body afresh from its transform: static ones may have moved since they
// were last read, moving ones since the last step.
template <class OnHit>
void Physics::Cast(const Ray& ray, float maxDistance, LayerMask mask, OnHit&& onHit) const {
    for (const Pool* pool : {&moving_, &statics_}) {
        for (std::size_t slot = 0; slot < pool->bodies.size(); ++slot) {
            const Body& body = pool->bodies[slot];
            Collider* c = pool->colliders[slot];
            float distance = 0.0f;
            glm::vec3 normal(0.0f);
            // The null check has to come first, because an empty slot has no transform to place
            // the shape by. The layer is tested before the costlier placement.
            if (c && mask.Contains(c->gameObject().Layer()) &&
                body.shape.Place(*body.transform).Raycast(ray, maxDistance, distance, normal)) {
                onHit(RaycastHit{c, &c->transform(), ray.GetPoint(distance), normal, distance});
            }
        }
    }
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                         LayerMask mask) const {
    // Hits come in slot order, moving colliders before static ones, and are not sorted by
    // distance. The caller's vector is emptied even when nothing is hit.
    hits.clear();
    Cast(ray, maxDistance, mask, [&hits](const RaycastHit& hit) { hits.push_back(hit); });
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            LayerMask mask) const {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, hits, maxDistance, mask);
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) const {
    bool found = false;
    Cast(ray, maxDistance, mask, [&](const RaycastHit& candidate) {
        // The strict comparison keeps the first hit found when two are equally far; with no hit at
        // all, the caller's hit is unchanged.
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    });
    return found;
}

// --- The step --------------------------------------------------------------------------------

void Physics::Step() {
    if (dispatching_) {
        return;  // a contact handler cannot run a step inside the step
    }
    // The order matters: static bounds must be current before static pairs are tested, and all
    // trigger bounds before the grid is built from them. Diff needs both sets of finds, and
    // handlers run last, when no search is under way.
    PlaceStatics();
    FindStaticContacts();
    for (const std::uint32_t id : movingTriggers_) {
        Place(moving_, SlotOf(id));
    }
    BuildGrid();
    FindMovingContacts();
    Diff();
    Dispatch();
}

// The frame loop's placement of a moving sphere: its world centre (xyz) and radius (w). The
// same walk up the parents as LocalShape::Place, without the rotations a sphere does not need:
// a marching unit (a sphere at its object's origin, in a group that neither turns nor scales)
// costs a few additions and multiplications a level.
inline glm::vec4 Physics::PlaceSphere(const Body& body) {
    const GameObject* o = &body.transform->gameObject();
    glm::vec3 p = body.shape.center;
    glm::vec3 scale(1.0f);
    // A centre at the origin is not changed by its own object's scale or rotation, so the first
    // level comes down to reading the position and scale.
    if (body.centered) {
        const Transform& t = o->GetTransform();
        p = t.LocalPosition();
        scale = t.LocalScale();
        o = o->Parent();
    }
    for (; o; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        const glm::vec3& s = t.LocalScale();
        scale *= s;
        p *= s;
        const glm::quat& q = t.LocalRotation();
        // A unit quaternion with w of 1 is the identity, so the product can be skipped.
        if (q.w != 1.0f) {
            p = q * p;
        }
        p += t.LocalPosition();
    }
    // A sphere stays a sphere under uneven scales by taking the largest: radius 0.5 under (1, -3,
    // 2) becomes 1.5.
    const float largest =
        std::max(std::max(std::abs(scale.x), std::abs(scale.y)), std::abs(scale.z));
    return glm::vec4(p, body.shape.radius * largest);
}

// Folds a chain of parents into one scale and one move. A parent with scale 2 at (1, 0, 0) inside
// one with scale 3 at (0, 0, 5) gives scale 6 and position (3, 0, 5), so a child at (1, 1, 1)
// lands at (9, 6, 11).
Physics::ParentPlacement Physics::PlacementOf(const GameObject* parent) {
    ParentPlacement placement;
    placement.parent = parent;
    placement.plain = true;
    // Outward from the nearest parent, each one's scale and move after those below it.
    for (const GameObject* o = parent; o; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        if (t.LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            // One scale and one move cannot express a turn. The values gathered so far are
            // incomplete, so callers must test plain before they use them.
            placement.plain = false;
            break;
        }
        const glm::vec3& s = t.LocalScale();
        placement.scale *= s;
        placement.position = placement.position * s + t.LocalPosition();
    }
    placement.identity = placement.plain && placement.scale == glm::vec3(1.0f) &&
                         placement.position == glm::vec3(0.0f);
    return placement;
}

// A small cache with one entry per hash value, so that children of the same parent share one walk
// up. Two parents with the same index evict each other, which costs a new walk but gives no wrong
// result. The reference holds until the next call, which may overwrite the entry.
const Physics::ParentPlacement& Physics::PlacementThisStep(const GameObject* parent) {
    const auto address = reinterpret_cast<std::uintptr_t>(parent);
    const std::size_t index = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(address) * 0x9E3779B97F4A7C15ull) >> (64 - kPlacementsBits));
    ParentPlacement& entry = placements_[index];
    // An entry counts for the current step alone, because parents may move between steps.
    if (entry.step != step_ || entry.parent != parent) {
        entry = PlacementOf(parent);
        entry.step = step_;
    }
    return entry;
}

// The same, for a sphere at its object's origin under a parent that does not turn: a marching
// unit in its group.
inline glm::vec4 Physics::PlaceSphereNearParent(const Body& body) {
    if (body.centered) {
        const GameObject* o = &body.transform->gameObject();
        const ParentPlacement& parent = PlacementThisStep(o->Parent());
        const Transform& t = o->GetTransform();
        const glm::vec3& s = t.LocalScale();
        // With nothing to apply from above and no scale of its own, the local position already is
        // the world position.
        if (parent.identity && s == glm::vec3(1.0f)) {
            return glm::vec4(t.LocalPosition(), body.shape.radius);
        }
        if (parent.plain) {
            const glm::vec3 scale = s * parent.scale;
            const float largest =
                std::max(std::max(std::abs(scale.x), std::abs(scale.y)), std::abs(scale.z));
            return glm::vec4(t.LocalPosition() * parent.scale + parent.position,
                             body.shape.radius * largest);
        }
    }
    // Off-centre spheres and those below a rotated parent take the full walk.
    return PlaceSphere(body);
}

// Fills in what the searches read: the bound for each kind of shape, and the full world shape for
// those that are not spheres. The body must have a transform.
void Physics::Place(Pool& pool, std::uint32_t slot) {
    const Body& body = pool.bodies[slot];
    if (body.shape.kind == ShapeKind::Sphere) {
        pool.bounds[slot] = PlaceSphere(body);
        return;
    }
    const WorldShape shape = body.shape.Place(*body.transform);
    pool.shapes[slot] = shape;
    pool.bounds[slot] = glm::vec4(shape.center, shape.BoundRadius());
}

void Physics::PlaceStatics() {
    for (const std::uint32_t slot : staticDirty_) {
        Body& body = statics_.bodies[slot];
        // A queued slot may have been emptied by Remove since. Clearing dirty below also makes a
        // second entry for the same slot do nothing.
        if (!body.transform || !body.dirty) {
            continue;
        }
        body.dirty = false;
        Place(statics_, slot);
        staticContactsStale_ = true;
        if (body.trigger) {
            gridStale_ = true;
        }
    }
    staticDirty_.clear();
}

// Contacts between two static colliders change only when one of them does.
void Physics::FindStaticContacts() {
    if (!staticContactsStale_) {
        return;
    }
    staticContactsStale_ = false;
    staticContacts_.clear();
    for (const std::uint32_t t : staticTriggers_) {
        for (const std::uint32_t o : staticTriggers_) {
            // Both triggers come up as t, so the comparison keeps one key per pair, lower id
            // first. Two static colliders that are not triggers are not compared at all.
            if (o > t && Touching(t, o)) {
                staticContacts_.push_back(KeyOf(t, o));
            }
        }
        for (const std::uint32_t o : staticOthers_) {
            if (Touching(t, o)) {
                staticContacts_.push_back(KeyOf(t, o));
            }
        }
    }
    // The trigger lists are in the order of joining, and Diff needs sorted keys.
    std::sort(staticContacts_.begin(), staticContacts_.end());
}

void Physics::BuildGrid() {
    // When no trigger moves and none was added, removed or reshaped, the grid of an earlier step
    // still holds.
    if (!gridStale_ && movingTriggers_.empty()) {
        return;
    }
    gridStale_ = false;
    gridTriggers_.clear();
    unboundedTriggers_.clear();
    auto file = [this](std::uint32_t id) {
        const Pool& pool = PoolOf(id);
        const std::uint32_t slot = SlotOf(id);
        const Body& body = pool.bodies[slot];
        const glm::vec4& b = pool.bounds[slot];
        // A plane without edges fits no range of cells, so it goes on a list of its own that is
        // searched one by one. Other bounds must be finite to be filed.
        if (body.shape.kind == ShapeKind::Plane && body.shape.unbounded) {
            unboundedTriggers_.push_back(id);
        } else if (IsFinite(b)) {
            gridTriggers_.push_back({b, id, body.shape.kind == ShapeKind::Sphere, body.transform});
        }
    };
    for (const std::uint32_t id : movingTriggers_) {
        file(id);
    }
    for (const std::uint32_t id : staticTriggers_) {
        file(id);
    }
    // In id order, so that each collider's finds come out sorted.
    std::sort(gridTriggers_.begin(), gridTriggers_.end(),
              [](const TriggerGrid::Item& a, const TriggerGrid::Item& b) { return a.id < b.id; });
    std::sort(unboundedTriggers_.begin(), unboundedTriggers_.end());
    grid_.Build(gridTriggers_, margin_);
}

// Each moving collider, in slot order, looks for the triggers it touches; its finds are in id
// order, so the whole list comes out sorted.
void Physics::FindMovingContacts() {
    found_.clear();
    if (gridTriggers_.empty() && unboundedTriggers_.empty()) {
        return;  // nothing to touch: the moving colliders need not even be placed
    }
    const TriggerGrid::Lookup grid = grid_.View();
    const bool rare = !unboundedTriggers_.empty();
    // With triggers that have no edges, no collider takes the quick way.
    const float quickMargin = rare ? -1.0f : grid.margin;
    const std::uint32_t count = static_cast<std::uint32_t>(moving_.bodies.size());
    if (placements_.empty()) {
        placements_.resize(std::size_t{1} << kPlacementsBits);
    }
    // Advancing the number outdates all cached placements at once, without touching them. After a
    // wrap to 0 they are reset, or an old entry could match a new step.
    if (++step_ == 0) {
        step_ = 1;  // 0 marks a placement never found
        for (ParentPlacement& p : placements_) {
            p.step = 0;
        }
    }
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        const Body& body = moving_.bodies[slot];
        if (body.plainSphere) {
            // A marching unit, as a rule: placed, and looked up in one cell. Its bound is
            // needed only here, so it is not even stored.
            const glm::vec4 bound = PlaceSphereNearParent(body);
            // A margin of -1 turns every radius away, and a NaN radius fails the test too; both go
            // on to the general search below.
            if (bound.w <= quickMargin) {
                for (const TriggerGrid::Item& t : grid.Near(bound.x, bound.z)) {
                    const glm::vec3 d = glm::vec3(t.bound) - glm::vec3(bound);
                    const float r = bound.w + t.bound.w;
                    // The cheap distance test runs first and settles the matter between two
                    // spheres. For another kind of trigger it only rules pairs out, and the exact
                    // shapes decide.
                    if (glm::dot(d, d) <= r * r && t.transform != body.transform &&
                        (t.sphere ||
                         ShapeOf(t.id).Overlaps(WorldShape::Sphere(glm::vec3(bound), bound.w)))) {
                        found_.push_back(KeyOf(slot, t.id));
                    }
                }
                continue;
            }
            // The general search reads the bound from the pool, also through ShapeOf, so here it
            // does have to be stored.
            moving_.bounds[slot] = bound;
        } else if (body.transform && !body.trigger) {
            Place(moving_, slot);  // moving triggers were placed before the grid was built
        }
        if (body.transform) {
            FindContactsOf(slot, grid, rare);
        }
    }
}

// Any other moving collider: a trigger, a box or plane, one too large for the cells.
void Physics::FindContactsOf(std::uint32_t slot, const TriggerGrid::Lookup& grid, bool rare) {
    const Body& body = moving_.bodies[slot];
    const glm::vec4 bound = moving_.bounds[slot];
    // Marks where this collider's finds begin, so that sorting and removing duplicates leave those
    // of earlier slots alone.
    const std::size_t first = found_.size();
    if (bound.w <= grid.margin) {
        for (const TriggerGrid::Item& t : grid.Near(bound.x, bound.z)) {
            TryPair(slot, bound, body, t.id, t.bound, t.sphere, t.transform);
        }
    } else {
        // Larger than the cells serve: the cells it covers, or every trigger. For a collider
        // that is not a trigger, the cells grow at the next step.
        if (!body.trigger && std::isfinite(bound.w) && bound.w > margin_) {
            // With a margin of 2, a box of bound radius 5 raises it to 5. The grid in use is still
            // the old one, so this step searches by the cells covered, and the next BuildGrid
            // applies the new margin.
            margin_ = bound.w;
            gridStale_ = true;
        }
        auto visit = [&](const TriggerGrid::Item& t) {
            TryPair(slot, bound, body, t.id, t.bound, t.sphere, t.transform);
        };
        if (!(std::isfinite(bound.w) && grid_.ForEachCovering(bound, visit))) {
            for (const TriggerGrid::Item& t : gridTriggers_) {
                visit(t);
            }
        }
        // A trigger may be met in more than one cell. A duplicate must not reach Diff: the first
        // copy would match the known contact and the second would be announced as a new one.
        if (found_.size() - first > 1) {
            std::sort(found_.begin() + static_cast<std::ptrdiff_t>(first), found_.end());
            found_.erase(
                std::unique(found_.begin() + static_cast<std::ptrdiff_t>(first), found_.end()),
                found_.end());
        }
    }
    if (rare || body.trigger) {
        FindRareContacts(slot, bound, body, first);
    }
}

// Contacts with triggers that have no edges, and of a moving trigger with static colliders:
// few, so looked for one by one.
void Physics::FindRareContacts(std::uint32_t slot, const glm::vec4& bound, const Body& body,
                               std::size_t first) {
    const std::size_t fromGrid = found_.size();
    for (const std::uint32_t id : unboundedTriggers_) {
        const Pool& pool = PoolOf(id);
        const std::uint32_t s = SlotOf(id);
        TryPair(slot, bound, body, id, pool.bounds[s], false, pool.bodies[s].transform);
    }
    // Static colliders that are not triggers are not in the grid, so the trigger has to look for
    // them. Moving ones need no search here, as they look for the trigger themselves.
    if (body.trigger) {
        for (const std::uint32_t id : staticOthers_) {
            const std::uint32_t s = SlotOf(id);
            const Body& other = statics_.bodies[s];
            TryPair(slot, bound, body, id, statics_.bounds[s],
                    other.shape.kind == ShapeKind::Sphere, other.transform);
        }
    }
    // The finds up to fromGrid are sorted already, so sorting is needed only if something was
    // added behind them. The two searches cover separate lists, so no duplicates arise.
    if (found_.size() > fromGrid && found_.size() - first > 1) {
        std::sort(found_.begin() + static_cast<std::ptrdiff_t>(first), found_.end());
    }
}

// Records the pair if the two touch, with the tests going from cheapest to dearest. Both bounds
// must be placed already. Of two moving triggers 3 and 8, the search from 8 skips 3, and the
// search from 3 records (3, 8).
void Physics::TryPair(std::uint32_t querier, const glm::vec4& bound, const Body& body,
                      std::uint32_t target, const glm::vec4& targetBound, bool targetSphere,
                      const Transform* targetTransform) {
    // Itself, or another collider of its own object.
    if (targetTransform == body.transform) {
        return;
    }
    // Two moving triggers both look: the pair belongs to the lower slot.
    if (body.trigger && !(target & kStaticTag) && target < querier) {
        return;
    }
    const glm::vec3 d = glm::vec3(targetBound) - glm::vec3(bound);
    const float r = bound.w + targetBound.w;
    if (!(glm::dot(d, d) <= r * r)) {
        return;
    }
    // For two spheres the bounds are the shapes themselves, so the distance test above was exact.
    if (!(targetSphere && body.shape.kind == ShapeKind::Sphere) &&
        !ShapeOf(querier).Overlaps(ShapeOf(target))) {
        return;
    }
    found_.push_back(KeyOf(querier, target));
}

// Walks the old and new contacts together, both sorted and free of duplicates. With old 1, 3, 4
// and new 1, 2, 4, it keeps 1, enters 2, exits 3 and keeps 4.
void Physics::Diff() {
    found_.insert(found_.end(), staticContacts_.begin(), staticContacts_.end());
    // The contacts of a collider that left were ended when it left.
    const auto exit = [this](std::uint64_t key) {
        // Without this test the other side would hear a second exit, and DispatchContact would
        // meet a slot with no collider.
        if (!leftBehind_ || !IsLeftBehind(key)) {
            exits_.push_back(key);
        }
    };
    kept_.clear();
    exits_.clear();
    enters_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() && j < found_.size()) {
        if (contacts_[i] == found_[j]) {
            kept_.push_back(contacts_[i]);
            ++i;
            ++j;
        } else if (contacts_[i] < found_[j]) {
            exit(contacts_[i++]);
        } else {
            enters_.push_back(found_[j++]);
        }
    }
    for (; i < contacts_.size(); ++i) {
        exit(contacts_[i]);
    }
    enters_.insert(enters_.end(), found_.begin() + static_cast<std::ptrdiff_t>(j), found_.end());
    // From here on contacts_ holds just the contacts that continue; new ones are added once
    // Dispatch has announced them.
    contacts_.swap(kept_);
    leftBehind_ = false;
    // Nothing refers to the slots freed since the last diff any more.
    for (Pool* pool : {&moving_, &statics_}) {
        pool->free.insert(pool->free.end(), pool->released.begin(), pool->released.end());
        pool->released.clear();
    }
}

void Physics::Dispatch() {
    // Without changes contacts_ is already complete, and there is nothing to merge.
    if (exits_.empty() && enters_.empty()) {
        return;
    }
    // Whatever a handler does (even throw), the announced enters join the contacts.
    struct Finish {
        Physics& p;
        ~Finish() {
            p.dispatching_ = false;
            p.kept_.clear();
            // Both lists are sorted, as enters are announced in key order and DropContactsOf keeps
            // that order, so a merge is enough. An enter not reached because a handler threw stays
            // out, and the next step finds it as new again.
            std::merge(p.contacts_.begin(), p.contacts_.end(), p.entered_.begin(), p.entered_.end(),
                       std::back_inserter(p.kept_));
            p.contacts_.swap(p.kept_);
            p.entered_.clear();
            p.exits_.clear();
            p.enters_.clear();
        }
    } finish{*this};
    dispatching_ = true;
    entered_.clear();
    nextExit_ = 0;
    nextEnter_ = 0;
    while (nextExit_ < exits_.size()) {
        // The index moves on before the handlers run, so a Remove called from one of them sees
        // only the exits still to come.
        const std::uint64_t key = exits_[nextExit_++];
        if (key != kDropped) {
            DispatchContact(key, false);
        }
    }
    while (nextEnter_ < enters_.size()) {
        const std::uint64_t key = enters_[nextEnter_++];
        if (key != kDropped) {
            // Listed before it is announced, so that a collider removed by one of these handlers
            // still owes the other side its exit.
            entered_.push_back(key);
            DispatchContact(key, true);
        }
    }
}

void Physics::DispatchContact(std::uint64_t key, bool enter) {
    // Both colliders are present here, because Remove cancels the pending entries of one that
    // leaves.
    Party a = PartyOf(HighOf(key));
    Party b = PartyOf(LowOf(key));
    if (!PoolOf(a.id).bodies[SlotOf(a.id)].trigger && PoolOf(b.id).bodies[SlotOf(b.id)].trigger) {
        std::swap(a, b);  // the trigger's side hears first
    }
    // Both are taken before the first delivery, since its handlers may destroy either collider.
    const std::shared_ptr<LifeState> lifeA = a.collider->Life();
    const std::shared_ptr<LifeState> lifeB = b.collider->Life();
    Deliver(a, b, lifeB, enter);
    Deliver(b, a, lifeA, enter);
}

void Physics::Deliver(const Party& target, const Party& other,
                      const std::shared_ptr<LifeState>& otherLife, bool enter) {
    if (!IsCurrent(target)) {
        return;
    }
    // The target's collider stays current for as long as its object is active and there, so
    // the check comes before each look at the object.
    for (std::size_t i = 0;; ++i) {
        // Checked again before each component, because the previous handler may have changed
        // anything. An enter needs the other collider still in the world; an exit only needs it
        // alive, as it may have left already.
        if (!IsCurrent(target) || !otherLife->alive || (enter && !IsCurrent(other))) {
            return;
        }
        // The list is fetched anew and read by index, so components added or removed by a handler
        // cannot leave a stale iterator behind.
        const auto& components = target.collider->gameObject().Components();
        if (i >= components.size()) {
            return;
        }
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled()) {
            continue;
        }
        if (enter) {
            c.OnTriggerEnter(*other.collider);
        } else {
            c.OnTriggerExit(*other.collider);
        }
    }
}

}  // namespace engine
