/*
 * Connects an overlay element to the follow-target widget on its object, passing cameras and
 * target on to it, and announces through an event when the element is disabled.
 */
#include "game/presentation/HUDObject.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FollowTarget.h"

namespace Project_Valdrum {

// Looked up on first use and then kept. It throws rather than returning null, so callers use the
// result untested.
engine::FollowTarget* HUDObject::uiFollow() {
    if (!_uiFollow) {
        _uiFollow = gameObject().GetComponent<engine::FollowTarget>();
        if (!_uiFollow) {
            throw engine::MissingComponentException("The overlay element '" + gameObject().Path() +
                                                    "' has no follow-target widget on its object");
        }
    }
    return _uiFollow;
}

void HUDObject::SetCameras(engine::Camera* gameCamera, engine::UiCamera* uiCamera) {
    uiFollow()->SetCameras(gameCamera, uiCamera);
}

void HUDObject::Init(engine::Transform* target, IHUDManager* hudManager) {
    uiFollow()->SetTarget(target);
    if (!hudManager) {
        throw engine::ArgumentNullException("hudManager");
    }
    _hudManager = hudManager;
    SubscribeToActions();
}

void HUDObject::OnDisable() {
    // Done before the event, because a listener may return the element to its pool.
    UnsubscribeFromActions();
    _onHide.Raise(this);
}

}  // namespace Project_Valdrum
