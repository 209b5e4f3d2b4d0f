/*
 * Converts between world space, camera space and screen pixels for one view. The pixel rectangle
 * gives the aspect, the aspect gives the half extent, and the point conversions and the projection
 * matrix build on that, so they agree with each other. Nothing is cached: each call reads the
 * transform, the screen size and the fields as they are now. Enabling registers the camera with
 * the render world and disabling takes it out.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ArgumentException.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& b) {
    b.Field("orthographic", &Camera::orthographic_)
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("nearClipPlane", &Camera::near_)
        .Field("farClipPlane", &Camera::far_)
        .Field("viewport", &Camera::viewport_)
        .Field("depth", &Camera::depth_)
        .Field("clearsBackground", &Camera::clearsBackground_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("cullingMask", &Camera::cullingMask_);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Written as a negated condition so that NaN, which fails every comparison, is refused too.
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        throw ArgumentException("A camera's clip planes need 0 < near < far.");
    }
    near_ = nearPlane;
    far_ = farPlane;
}

glm::vec4 Camera::PixelRect() const {
    const glm::vec2 screen(runtime().GetInput().ScreenSize());
    return {viewport_.x * screen.x, viewport_.y * screen.y, viewport_.z * screen.x,
            viewport_.w * screen.y};
}

float Camera::Aspect() const {
    const glm::vec4 rect = PixelRect();
    // A viewport without height, such as before the screen has a size, counts as square instead of
    // dividing by zero.
    return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

glm::vec2 Camera::HalfExtent() const {
    const float halfHeight =
        orthographic_ ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
    // At 60 degrees the half height is tan(30°), about 0.577; with an aspect of 2 the half width
    // is about 1.155.
    return {halfHeight * Aspect(), halfHeight};
}

namespace {

// Screen pixels (y down) to -1..1 across the viewport, y up.
glm::vec2 ToNormalised(const glm::vec4& rect, float x, float y) {
    // For a 1920 by 1080 rectangle at the origin, pixel (960, 270) gives (0, 0.5): centred, and
    // halfway up from the middle.
    return {(x - rect.x) / rect.z * 2.0f - 1.0f, 1.0f - (y - rect.y) / rect.w * 2.0f};
}

}  // namespace

Ray Camera::ScreenPointToRay(float x, float y) const {
    const glm::vec2 n = ToNormalised(PixelRect(), x, y) * HalfExtent();
    const Transform& t = transform();
    const glm::quat rotation = t.Rotation();
    if (orthographic_) {
        // Orthographic rays are parallel: the pixel moves the origin, not the direction.
        return {t.Position() + rotation * glm::vec3(n, near_), rotation * glm::vec3(0, 0, 1)};
    }
    const glm::vec3 through(n, 1.0f);
    // The direction is passed with a forward part of 1, not unit length, so scaling it by a
    // distance steps that far along the camera's forward axis.
    return {t.Position() + rotation * (through * near_), rotation * through};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 v = glm::inverse(t.Rotation()) * (world - t.Position());
    const glm::vec2 half = HalfExtent();
    glm::vec2 n(v.x / half.x, v.y / half.y);
    if (!orthographic_) {
        // The half extent holds at one unit in front, so a perspective point is scaled back by its
        // depth.
        n /= v.z;
    }
    const glm::vec4 rect = PixelRect();
    return {rect.x + (n.x + 1.0f) * 0.5f * rect.z, rect.y + (1.0f - n.y) * 0.5f * rect.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 n = ToNormalised(PixelRect(), screen.x, screen.y) * HalfExtent();
    if (!orthographic_) {
        n *= screen.z;
    }
    const Transform& t = transform();
    return t.Position() + t.Rotation() * glm::vec3(n, screen.z);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The product applies right to left: first move the camera to the origin, then undo its
    // rotation.
    return glm::mat4_cast(glm::inverse(t.Rotation())) *
           glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const glm::vec2 half = HalfExtent();
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / half.x;
    m[1][1] = 1.0f / half.y;
    const float depth = far_ - near_;
    if (orthographic_) {
        m[2][2] = 1.0f / depth;
        m[3][2] = -near_ / depth;
        m[3][3] = 1.0f;
    } else {
        // Indices are column, then row. Before the divide, z is (far * z - far * near) / depth,
        // which is 0 at the near plane and far at the far plane; dividing by w = z gives 0 and 1.
        m[2][2] = far_ / depth;
        m[2][3] = 1.0f;
        m[3][2] = -far_ * near_ / depth;
    }
    return m;
}

void Camera::OnEnable() {
    runtime().Service<RenderWorld>().Add(*this);
}

void Camera::OnDisable() {
    // Without a recorded world there is nothing to leave, so the call does nothing.
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine
