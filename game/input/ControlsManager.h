#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/di/Id.h"
#include "engine/events/Event.h"
#include "engine/physics/RaycastHit.h"
#include "game/contracts/GameTypes.h"
#include "game/contracts/IControlsManager.h"
#include "game/session/ManagerBehaviour.h"
#include "game/values/efloat.h"

namespace engine {
class Camera;
class Container;
}  // namespace engine

namespace Project_Valdrum {

class AbstractControlPoint;
class IPath;
class IPlayer;
class ISessionManager;
class IUnitGroupsFactory;
class IUnitType;
class MeshArrow;
class PathWithRoad;

// Turns the human's touches into selections and swipes that send a share of a garrison from
// one of its points to another, drawing the drag arrow on the way.
class ControlsManager : public ManagerBehaviour, public IControlsManager {
  public:
    // A touch on the screen and the control point found under it when it was last looked up.
    class InputPosition {
      public:
        // Declared, so that the gesture's optionals can make one inside this class.
        InputPosition() {}

        // Pixels, z = 0.
        Vec3 Position{0.0f};
        engine::WeakRef<AbstractControlPoint> ControlPoint;
    };

    // One gesture, from the first frame with a finger down to the first without.
    class UserInput {
      public:
        static constexpr float SWIPE_BORDER = 10.0f;

        std::optional<InputPosition> Start;
        std::optional<InputPosition> Current;

        // Worked out afresh: a swipe that comes back under the border is a tap again.
        bool IsSwipe() const;
    };

    void Construct(ISessionManager* sessionManager, IUnitGroupsFactory* groupFactory,
                   engine::Id<"ID_GAME_CAMERA", engine::Camera> gameCamera,
                   engine::Id<"ID_MESH_ARROW", MeshArrow> meshArrow);
    void Inject(engine::Container& container) override;

    float UnitPercent() const override { return _unitPercent; }
    void SetUnitPercent(float unitPercent) override;
    IControlPoint* SelectedControlPoint() const override;
    engine::Event<engine::Object*, IControlPoint*>& OnSelect() override { return _onSelect; }
    engine::Event<engine::Object*, IControlPoint*>& OnDeselect() override { return _onDeselect; }
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeEnter() override {
        return _onSwipeEnter;
    }
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeLeave() override {
        return _onSwipeLeave;
    }
    engine::Event<engine::Object*>& OnSwipeEnd() override { return _onSwipeEnd; }
    // Raised with the stored value whenever UnitPercent is set.
    engine::Event<engine::Object*, float>& OnChangeUnitPercent() { return _onChangeUnitPercent; }

    void Update(float dt) override;

  protected:
    // Whether the finger is over an interface widget that takes touches (a button, a panel),
    // as the UI camera sees it.
    virtual bool isPointerOverUI() const;

  private:
    // The first control point along the camera ray through a screen position, in hit order.
    AbstractControlPoint* pick(const Vec3& screenPosition);
    // Where the camera ray through a screen position meets the ground; the origin when nowhere.
    Vec3 groundPoint(const Vec3& screenPosition);
    void release();

    void Select(AbstractControlPoint* targetPoint);
    void Deselect();
    void SendGroup(std::unique_ptr<IPath> path);
    static std::unique_ptr<PathWithRoad> ConvertPath(
        const std::vector<AbstractControlPoint*>& dijkstraPath);

    void HandleUnitSelection(engine::Object* sender, IUnitType* unit);
    void HandleSessionEnd(engine::Object* sender, IPlayer* winner);
    void HandleChangeOwner(engine::Object* sender, IPlayer* owner);

    std::optional<UserInput> currentInput;
    bool canProceedInput = false;
    // Weak: the controls outlive the scene whose camera and arrow they were given.
    engine::WeakRef<MeshArrow> _meshArrow;
    engine::WeakRef<AbstractControlPoint> _selectedControlPoint;
    Quillet::SmartVariables::efloat _unitPercent = 1.0f;
    engine::Event<engine::Object*, IControlPoint*> _onSelect;
    engine::Event<engine::Object*, IControlPoint*> _onDeselect;
    engine::Event<engine::Object*, float> _onChangeUnitPercent;
    engine::Event<engine::Object*, IControlPoint*> _onSwipeEnter;
    engine::Event<engine::Object*, IControlPoint*> _onSwipeLeave;
    engine::Event<engine::Object*> _onSwipeEnd;
    ISessionManager* _sessionManager = nullptr;
    IUnitGroupsFactory* _groupFactory = nullptr;
    engine::WeakRef<engine::Camera> _gameCamera;
    // Kept between look-ups so that a pick every frame allocates nothing.
    std::vector<engine::RaycastHit> hits;
};

}  // namespace Project_Valdrum
