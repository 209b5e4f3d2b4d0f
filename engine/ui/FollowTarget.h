#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Widget.h"

namespace engine {

class Camera;
class Transform;
class UiCamera;

// A widget kept over a point of the world: at every layout its target's world position is
// seen through the world camera, and that screen point, in the UI camera's units, is where
// its pivot goes (its local position moves it from there). Its children come along: plates,
// bars and numbers over the battlefield are children of one. While the target is behind the
// camera the widget and its children are hidden. A target that goes away (destroyed, or back
// in its pool) leaves the widget where it was last.
//
// Authored fields: those of Widget ("size" [0, 0]).
class FollowTarget : public Widget {
  public:
    FollowTarget() { SetSize({0.0f, 0.0f}); }

    Transform* Target() const;
    void SetTarget(Transform* target);
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    UiCamera* GetUiCamera() const { return uiCamera_.Get(); }
    void SetCameras(Camera* worldCamera, UiCamera* uiCamera);

    static void Describe(TypeBuilder<FollowTarget>& b);

  protected:
    void Prepare(UiWorld& world) override;

  private:
    WeakRef<GameObject> target_;
    WeakRef<Camera> worldCamera_;
    WeakRef<UiCamera> uiCamera_;
};

}  // namespace engine
