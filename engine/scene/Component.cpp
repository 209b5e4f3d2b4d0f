/*
 * Resolves a component's transform, scene and runtime through its owning object, and passes its
 * routines to that runtime's scheduler with the component as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/InvalidOperationException.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->GetTransform();
}

Scene* Component::scene() const {
    return gameObject_ ? gameObject_->GetScene() : nullptr;
}

Runtime& Component::runtime() const {
    Scene* s = scene();
    return s ? s->GetRuntime() : Runtime::Current();
}

// Marks the component so that Scene::RunUpdates drops it after this call; an override that calls
// this base version is dropped too.
void Component::Update(float dt) {
    (void)dt;
    noUpdate_ = true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The order matters: a component not yet attached has no object to ask, and the message then
    // uses an empty name.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || !scene()) {
        throw InvalidOperationException("Coroutine couldn't be started because the game object '" +
                                        (gameObject_ ? gameObject_->Name() : std::string()) +
                                        "' is inactive!");
    }
    return runtime().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (!handle.IsNone()) {
        runtime().GetScheduler().Stop(handle);
        handle.Reset();
    }
}

void Component::StopAllRoutines() {
    runtime().GetScheduler().StopAll(*this);
}

}  // namespace engine
