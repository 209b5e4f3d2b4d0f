/*
 * Places a widget at each Prepare where its target appears on the screen. The target and both
 * cameras are weak references set from code, so each is looked up again and may be gone.
 */
#include "engine/ui/FollowTarget.h"

#include "engine/render/Camera.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void FollowTarget::Describe(TypeBuilder<FollowTarget>& b) {
    b.Base<Widget>();
}

Transform* FollowTarget::Target() const {
    GameObject* target = target_.Get();
    return target ? &target->GetTransform() : nullptr;
}

void FollowTarget::SetTarget(Transform* target) {
    // Keeps the object that owns the transform; null clears the target.
    target_.Reset(target ? &target->gameObject() : nullptr);
}

void FollowTarget::SetCameras(Camera* worldCamera, UiCamera* uiCamera) {
    worldCamera_.Reset(worldCamera);
    uiCamera_.Reset(uiCamera);
}

void FollowTarget::Prepare(UiWorld& world) {
    const GameObject* target = target_.Get();
    const Camera* camera = worldCamera_.Get();
    if (!target || !camera) {
        // Returns before Hide, so both the position and the hidden state stay as they were.
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(target->GetTransform().Position());
    // Written as a negation so that a depth that is not a number hides the widget too.
    if (!(screen.z > 0.0f)) {
        Hide(true);
        return;
    }
    const UiCamera* ui = uiCamera_.Get();
    PlaceAt(ui ? ui->ScreenToUi({screen.x, screen.y}) : world.ScreenToUi({screen.x, screen.y}));
    Hide(false);
}

}  // namespace engine
