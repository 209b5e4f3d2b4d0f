#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/contracts/IHUDObject.h"

namespace engine {
class Camera;
class FollowTarget;
class Transform;
class UiCamera;
}  // namespace engine

namespace Project_Valdrum {

class IHUDManager;

// An element of the overlay kept over something on the battlefield: a point's plate, a
// castle's health bar, a group's icon, a floating number. Its object carries a follow-target
// widget, which places it through the battle camera and the UI camera. Deactivating the
// element (back into its pool, or of its own accord) raises OnHide.
class HUDObject : public engine::Component, public IHUDObject {
  public:
    // Puts the element over the target and hooks it to what it shows. A missing manager is
    // an ArgumentNullException "hudManager".
    virtual void Init(engine::Transform* target, IHUDManager* hudManager);

    engine::Event<engine::Object*>& OnHide() { return _onHide; }
    // The cameras the element is seen through; called before Init.
    void SetCameras(engine::Camera* gameCamera, engine::UiCamera* uiCamera);

    IHUDManager* hudManager() const { return _hudManager; }
    // The follow-target widget on the element's object, found on first use; none there is a
    // MissingComponentException.
    engine::FollowTarget* uiFollow();

  protected:
    // Lets go of what the element shows, then raises OnHide.
    void OnDisable() override;
    virtual void SubscribeToActions() {}
    virtual void UnsubscribeFromActions() {}

  private:
    engine::FollowTarget* _uiFollow = nullptr;
    IHUDManager* _hudManager = nullptr;
    engine::Event<engine::Object*> _onHide;
};

}  // namespace Project_Valdrum
