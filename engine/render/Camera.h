#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace engine {

class RenderWorld;
template <class T>
class TypeBuilder;

// A view of the world from its object: position and orientation from the transform, looking
// along its forward axis (+z) with its up axis (+y) up. Perspective (a vertical field of view)
// or orthographic (half the view's height in world units). It covers a viewport of the screen
// given in fractions of the screen size (x, y from the top-left corner, width, height); the
// screen size in pixels comes from Input::ScreenSize. Screen points are pixels with y down.
//
// Authored fields: "orthographic", "fieldOfView" (degrees, 60), "orthographicSize" (5),
// "nearClipPlane" (0.3), "farClipPlane" (1000), "viewport" ([0, 0, 1, 1]), "depth" (0: drawn
// first), "clearsBackground" (true), "backgroundColor", "cullingMask" (layer bits, -1 for all).
class Camera : public Component {
  public:
    bool IsOrthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    const glm::vec4& Viewport() const { return viewport_; }
    void SetViewport(const glm::vec4& viewport) { viewport_ = viewport; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    bool ClearsBackground() const { return clearsBackground_; }
    const Color& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    LayerMask CullingMask() const { return LayerMask{static_cast<std::uint32_t>(cullingMask_)}; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = static_cast<int>(mask.bits); }

    // The viewport in pixels: x, y of its top-left corner, width, height.
    glm::vec4 PixelRect() const;
    float Aspect() const;

    // The ray from the near plane through a screen point (pixels, y down).
    Ray ScreenPointToRay(float x, float y) const;
    // Pixels (x, y down) and, in z, the distance in front of the camera along its forward
    // axis (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at a screen point (pixels, y down) and a distance z in front of the
    // camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // World to camera space: x right, y up, z forward.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space: x and y in -1..1 with y up, z in 0..1 from the near to the
    // far plane, after the divide by w (the forward distance, for perspective).
    glm::mat4 ProjectionMatrix() const;

    void OnEnable() final;
    void OnDisable() final;

    static void Describe(TypeBuilder<Camera>& b);

  private:
    friend class RenderWorld;

    // Half the view's width and height at one unit in front (perspective) or in world units
    // (orthographic).
    glm::vec2 HalfExtent() const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    bool clearsBackground_ = true;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask_ = -1;

    RenderWorld* world_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace engine
