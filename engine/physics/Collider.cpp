/*
 * Ties a collider to the physics world between enabling and disabling, and tells that world when
 * its shape or flags change. Outside a world, world_ is null and the setters just store their
 * values, which the next Add reads.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

Collider::~Collider() {
    // Only when the object went without its disable hook (hooks held back): leave quietly.
    if (world_) {
        // No exits are sent from here: a handler would be given a reference to an object already
        // half destroyed.
        world_->Remove(*this, false);
    }
}

void Collider::Describe(TypeBuilder<Collider>& b) {
    b.Field("isTrigger", &Collider::isTrigger_)
        .Field("isStatic", &Collider::isStatic_)
        .Field("center", &Collider::center_);
}

void Collider::OnEnable() {
    runtime().Service<Physics>().Add(*this);
}

void Collider::OnDisable() {
    if (world_) {
        world_->Remove(*this, true);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) {
        return;
    }
    isTrigger_ = trigger;
    if (Physics* world = world_) {
        // Remove clears world_, so the pointer is kept in a local. Leaving and joining again puts
        // the collider on the lists its new flag calls for.
        world->Remove(*this, true);
        world->Add(*this);
    }
}

void Collider::SetStatic(bool isStatic) {
    if (isStatic_ == isStatic) {
        return;
    }
    isStatic_ = isStatic;
    if (Physics* world = world_) {
        world->Remove(*this, true);
        world->Add(*this);
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) {
        world_->Reshape(*this);
    }
}

void Collider::SyncTransform() {
    if (world_) {
        world_->Reshape(*this);
    }
}

WorldShape Collider::ComputeWorldShape() const {
    return Shape().Place(transform());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance = 0.0f;
    glm::vec3 normal(0.0f);
    // A miss leaves hit as the caller passed it.
    if (!ComputeWorldShape().Raycast(ray, maxDistance, distance, normal)) {
        return false;
    }
    hit.collider = const_cast<Collider*>(this);
    hit.transform = &transform();
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    return true;
}

}  // namespace engine
