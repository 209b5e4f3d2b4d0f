#pragma once

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/time/RoutineOwner.h"

namespace engine {

class Collider;
class Container;
class GameObject;
class Runtime;
class Scene;
class Transform;

// A piece of behaviour or data on a scene object. The scene calls the hooks in this order of
// life: Awake (creation), OnEnable, Start (once, before the first Update), Update every frame
// while active, OnDisable, OnDestroy; trigger contacts in between.
class Component : public Object, public RoutineOwner {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The scene the object lives in; none for a template that is not in a scene.
    Scene* scene() const;
    // The runtime of the scene, or the current one for a template.
    Runtime& runtime() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Components that do not override Update are dropped from the frame loop after one call.
    virtual void Update(float dt);
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

    // Hands the component its collaborators: an override calls its injection method(s)
    // through the container, which resolves their parameters by type, e.g.
    //   void Inject(engine::Container& c) override { c.Call(*this, &Tower::Construct); }
    // A derived class calls its base's Inject first when the base has one.
    virtual void Inject(Container& container) { (void)container; }

    // Starts a routine on this component: its first step runs now, inside this call.
    // All routines of a component stop when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine and sets the handle to none; a handle that is none is ignored.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }
    // OnEnable has run and OnDisable has not since: the component takes part in the frame.
    bool IsActiveAndEnabled() const { return enabled_; }

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool awake_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool noUpdate_ = false;
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
