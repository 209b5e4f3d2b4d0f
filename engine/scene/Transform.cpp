/*
 * Converts between a transform's stored local placement and world space by walking the parent
 * chain on each call. No world value is cached, so moving a parent shows at once in its children,
 * and a deep hierarchy costs more per query. World setters bring the value into the parent's space
 * and store only the local result; Euler angles are converted to and from the stored quaternion.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = FromEuler(degrees);
}

// Points go through the parents one placement at a time (scale, turn, move), which is what
// their matrices do, without building them.
glm::vec3 Transform::Place(const glm::vec3& local) const {
    glm::vec3 p = local * localScale_;
    // An exact identity rotation would leave the point as it is, so the quaternion product is
    // skipped.
    if (localRotation_ != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        p = localRotation_ * p;
    }
    return p + localPosition_;
}

glm::vec3 Transform::Position() const {
    // The local position is already in the parent's space, so the walk starts at the parent. With
    // local (1,0,0) under a root at (10,0,0) scaled by 2, Place gives 1 * 2 + 10 = 12.
    glm::vec3 p = localPosition_;
    for (const Transform* t = Parent(); t; t = t->Parent()) {
        p = t->Place(p);
    }
    return p;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

// Solves parent * local = world for local. With a parent yaw of 90 and a world yaw of 120 degrees,
// the stored yaw is 30.
void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    localRotation_ = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

// Multiplies the scales axis by axis and leaves out rotations, so a turned child under an unevenly
// scaled parent gets only an approximation of its world scale.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 forward = worldTarget - Position();
    // Compares the squared length, so targets closer than about 1e-6 units leave the rotation
    // alone; LookRotation could not normalise a zero direction.
    if (glm::dot(forward, forward) < 1e-12f) {
        return;
    }
    SetRotation(LookRotation(forward, worldUp));
}

glm::mat4 Transform::LocalMatrix() const {
    // Translation times rotation times scale, written out: the renderers ask for it for every
    // unit every frame.
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns equals multiplying by the scale matrix on the right, so scale
    // acts before rotation.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 p = local;
    for (const Transform* t = this; t; t = t->Parent()) {
        p = t->Place(p);
    }
    return p;
}

// Undoes the placements from the root down, each in the reverse order of Place: move, turn, scale.
// A world x of 12 under a root at 10 scaled by 2 gives (12 - 10) / 2 = 1. Every scale component on
// the chain must be non-zero.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const Transform* parent = Parent();
    glm::vec3 p = (parent ? parent->InverseTransformPoint(world) : world) - localPosition_;
    if (localRotation_ != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        p = glm::inverse(localRotation_) * p;
    }
    return p / localScale_;
}

// Builds a right-handed basis whose columns are the images of +x, +y and +z. Forward must not be
// zero; up needs no unit length. Forward +z with up +y gives right +x, the identity rotation.
glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along the up axis: any right axis will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        if (glm::dot(r, r) < 1e-12f) {
            r = glm::vec3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    // Derived again from f and r, because the given up need not be perpendicular to forward.
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 rad = glm::radians(degrees);
    // Yaw * pitch * roll: roll is applied first.
    return glm::angleAxis(rad.y, glm::vec3(0, 1, 0)) * glm::angleAxis(rad.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(rad.z, glm::vec3(0, 0, 1));
}

// Extracts in the same Y, X, Z order that FromEuler multiplies. The pitch comes out between -90
// and 90 before wrapping, so angles may read back as another triple for the same rotation: (100,
// 0, 0) becomes about (80, 180, 180).
glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    glm::vec3 deg = glm::degrees(glm::vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        // Wraps into 0 to 360, so -90 becomes 270. Values just below 360 are rounding noise around
        // zero and snap to 0.
        deg[i] = std::fmod(deg[i] + 360.0f, 360.0f);
        if (deg[i] >= 359.9999f) {
            deg[i] = 0.0f;
        }
    }
    return deg;
}

}  // namespace engine
