#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/LocalShape.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics;
template <class T>
class TypeBuilder;

// A shape on a scene object that ray casts can hit and that takes part in trigger contacts.
// It is in the physics world while its object is active (OnEnable to OnDisable).
//
// A trigger reports the colliders that start or stop overlapping it (OnTriggerEnter/Exit on the
// components of both objects). A static collider is read from its transform when it is
// enabled and after SyncTransform(); a moving one (the default) at every physics step.
// Ray casts always read the transform as it is at the time of the cast.
//
// Authored fields: "isTrigger", "isStatic", "center", and those of each shape.
class Collider : public Component {
  public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    // A change while enabled ends the collider's contacts; they begin again at the next step.
    void SetTrigger(bool trigger);
    bool IsStatic() const { return isStatic_; }
    // A change while enabled ends the collider's contacts; they begin again at the next step.
    void SetStatic(bool isStatic);
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The shape in the object's local space.
    virtual LocalShape Shape() const = 0;
    // The shape where the object's transform puts it now.
    WorldShape ComputeWorldShape() const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // A static collider's object was moved: read its placement again at the next step.
    void SyncTransform();
    bool IsInWorld() const { return world_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

    static void Describe(TypeBuilder<Collider>& b);

  protected:
    Collider() = default;
    // Subclasses call this after changing their shape.
    void ShapeChanged();

  private:
    friend class Physics;

    bool isTrigger_ = false;
    bool isStatic_ = false;
    glm::vec3 center_{0.0f};
    Physics* world_ = nullptr;
    std::uint32_t id_ = 0;
};

}  // namespace engine
