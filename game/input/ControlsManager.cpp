/*
 * Turns touches into selection and marching orders. Update builds one gesture from the first touch
 * to the lift, and release then reads it as a swipe, which sends a group between two control
 * points, or as a tap, which selects or deselects. Touches count only between the player's unit
 * selection and the end of the session. The gesture, the selected point and the unit share are the
 * state these steps hand on to one another.
 */
#include "game/input/ControlsManager.h"

#include <cmath>

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCamera.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/contracts/IPath.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/contracts/IUnitType.h"
#include "game/input/MeshArrow.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/PathWithoutRoad.h"
#include "game/movement/ValdrumMath.h"

namespace Project_Valdrum {

namespace {

// The owner test of every touch: the class of the owner, nobody is not the human.
bool isHuman(const IPlayer* owner) {
    return dynamic_cast<const HumanPlayer*>(owner) != nullptr;
}

}  // namespace

// Measures only from the start to the latest position, not along the way, so a finger that comes
// back near its start counts as a tap again.
bool ControlsManager::UserInput::IsSwipe() const {
    if (!Start) {
        return false;
    }
    const Vec3 current = Current ? Current->Position : Start->Position;
    return glm::distance(Start->Position, current) >= SWIPE_BORDER;
}

void ControlsManager::Inject(engine::Container& container) {
    container.Call(*this, &ControlsManager::Construct);
}

void ControlsManager::Construct(ISessionManager* sessionManager, IUnitGroupsFactory* groupFactory,
                                engine::Id<"ID_GAME_CAMERA", engine::Camera> gameCamera,
                                engine::Id<"ID_MESH_ARROW", MeshArrow> meshArrow) {
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _groupFactory = engine::Require(groupFactory, "groupFactory");
    _gameCamera.Reset(engine::Require(gameCamera, "gameCamera"));
    _meshArrow.Reset(engine::Require(meshArrow, "meshArrow"));
    _sessionManager->OnPlayerSelectUnit().Add(this, &ControlsManager::HandleUnitSelection);
    _sessionManager->OnSessionEnd().Add(this, &ControlsManager::HandleSessionEnd);
}

void ControlsManager::SetUnitPercent(float unitPercent) {
    _unitPercent = unitPercent;
    _onChangeUnitPercent.Raise(this, _unitPercent);
}

bool ControlsManager::isPointerOverUI() const {
    return engine::UiCamera::IsPointerOverUI(runtime());
}

IControlPoint* ControlsManager::SelectedControlPoint() const {
    return _selectedControlPoint.Get();
}

// Looks only at the "ClickableObjects" layer and passes over hits that carry no control point;
// null means no point was touched.
AbstractControlPoint* ControlsManager::pick(const Vec3& screenPosition) {
    engine::Physics& physics = runtime().Service<engine::Physics>();
    const engine::Ray ray = _gameCamera->ScreenPointToRay(screenPosition.x, screenPosition.y);
    physics.RaycastAll(ray, hits, engine::Physics::kNoLimit,
                       physics.Layers().Mask({"ClickableObjects"}));
    for (const engine::RaycastHit& hit : hits) {
        if (auto* point = hit.transform->gameObject().GetComponent<AbstractControlPoint>()) {
            return point;
        }
    }
    return nullptr;
}

// Where the touch ray meets the "Default" layer, or the world origin if it meets nothing.
Vec3 ControlsManager::groundPoint(const Vec3& screenPosition) {
    engine::Physics& physics = runtime().Service<engine::Physics>();
    const engine::Ray ray = _gameCamera->ScreenPointToRay(screenPosition.x, screenPosition.y);
    engine::RaycastHit hit;
    if (physics.Raycast(ray, hit, engine::Physics::kNoLimit, physics.Layers().Mask({"Default"}))) {
        return hit.point;
    }
    return Vec3(0.0f);
}

void ControlsManager::Update(float dt) {
    (void)dt;
    // Once the scene that gave the controls their camera and arrow is gone, touches have
    // nothing to act on.
    if (!_gameCamera || !_meshArrow) {
        currentInput.reset();
        return;
    }
    const engine::Input& input = runtime().GetInput();
    const int touches = input.TouchCount();
    // While input is closed, a touch still clears the selection and drops any gesture, so nothing
    // half done carries over once input opens.
    if (!canProceedInput) {
        if (touches == 0) {
            return;
        }
        Deselect();
        currentInput.reset();
        return;
    }
    if (touches == 0) {
        release();
        return;
    }

    const glm::vec2 touch = input.TouchPosition();
    const Vec3 position(touch.x, touch.y, 0.0f);
    // The interface is checked only while no gesture exists: a touch that begins on it is ignored
    // for as long as it stays there, while one begun on the field may cross it freely.
    if (!currentInput) {
        if (isPointerOverUI()) {
            return;
        }
        currentInput.emplace();
    }
    UserInput& gesture = *currentInput;
    // The start and its point are fixed on the first frame of the gesture; later frames change
    // only the current position.
    if (!gesture.Start) {
        InputPosition& start = gesture.Start.emplace();
        start.Position = position;
        start.ControlPoint.Reset(pick(position));
    }
    if (!gesture.Current) {
        gesture.Current.emplace();
    }
    InputPosition& current = *gesture.Current;
    current.Position = position;

    const bool swipe = gesture.IsSwipe();
    _meshArrow->SetActive(swipe);
    if (!swipe) {
        return;
    }
    AbstractControlPoint* from = gesture.Start->ControlPoint.Get();
    // Only a swipe that began on a point of the human player draws an arrow or reports the points
    // it passes.
    if (!from || !isHuman(from->Owner())) {
        _meshArrow->SetActive(false);
        return;
    }
    // Read before it is overwritten, as the events below compare the old point with the new one.
    AbstractControlPoint* previous = current.ControlPoint.Get();
    AbstractControlPoint* target = pick(current.Position);
    current.ControlPoint.Reset(target);
    _meshArrow->SetPosition(from->transform().Position(), groundPoint(current.Position));
    // Sliding straight from one point to another raises only the enter event for the new one;
    // leave is raised when the finger moves off a point onto none.
    if (target != previous && target) {
        _onSwipeEnter.Raise(this, target);
    }
    if (previous && !target) {
        _onSwipeLeave.Raise(this, previous);
    }
}

// Ends the gesture when no finger is down. Update fills Start and Current in the same pass that
// creates the gesture, so both can be read here without a check.
void ControlsManager::release() {
    if (!currentInput) {
        return;
    }
    UserInput& gesture = *currentInput;
    if (gesture.IsSwipe()) {
        // Raised for every swipe, whether or not a group is sent.
        _onSwipeEnd.Raise(this);
        _meshArrow->SetActive(false);
        AbstractControlPoint* from = gesture.Start->ControlPoint.Get();
        AbstractControlPoint* to = gesture.Current->ControlPoint.Get();
        // A swipe that ends on its own starting point or on no point sends nothing.
        if (from && isHuman(from->Owner()) && to && from != to) {
            ControlPointGarrison* garrison = from->Garrison();
            // Units that ignore roads get a direct chain of two points; others need a route, and
            // without one no group leaves.
            if (garrison && garrison->Unit() && garrison->Unit()->IgnoreRoads()) {
                SendGroup(
                    std::make_unique<PathWithoutRoad>(from, to, PathWithoutRoad::Chain{from, to}));
            } else if (auto route = ValdrumMath::DijkstraPath(from, to)) {
                SendGroup(ConvertPath(*route));
            }
        }
    } else if (!isPointerOverUI()) {
        InputPosition& current = *gesture.Current;
        AbstractControlPoint* point = pick(current.Position);
        current.ControlPoint.Reset(point);
        if (point && isHuman(point->Owner())) {
            Select(point);
        } else {
            Deselect();
        }
    }
    currentInput.reset();
}

void ControlsManager::Select(AbstractControlPoint* targetPoint) {
    // Selecting the same point again raises no events and adds no second subscription.
    if (targetPoint == _selectedControlPoint.Get()) {
        return;
    }
    // The old point is released first, so listeners hear the deselection before the new selection.
    Deselect();
    _selectedControlPoint.Reset(targetPoint);
    targetPoint->OnChangeOwner().Add(this, &ControlsManager::HandleChangeOwner);
    _onSelect.Raise(this, targetPoint);
}

void ControlsManager::Deselect() {
    AbstractControlPoint* selected = _selectedControlPoint.Get();
    // Nothing is selected, or the selected point is gone; no event is raised, and an expired
    // reference is cleared.
    if (!selected) {
        _selectedControlPoint.Reset();
        return;
    }
    _onDeselect.Raise(this, selected);
    // A handler may have taken the point away meanwhile.
    if (AbstractControlPoint* still = _selectedControlPoint.Get()) {
        still->OnChangeOwner().Remove(this, &ControlsManager::HandleChangeOwner);
    }
    _selectedControlPoint.Reset();
}

void ControlsManager::SendGroup(std::unique_ptr<IPath> path) {
    if (!path) {
        return;
    }
    // Taken before the path is moved into the factory call, which still needs the source for its
    // owner.
    AbstractControlPoint* source = path->From();
    ControlPointGarrison* garrison = source->Garrison();
    if (!garrison) {
        return;
    }
    // Halves go to the even neighbour: the default rounding of the float environment.
    const float share =
        static_cast<float>(_unitPercent) * static_cast<float>(garrison->UnitsCount());
    // With a share of 0.5, 5 units give 2.5 and send 2, while 7 give 3.5 and send 4.
    int count = static_cast<int>(std::nearbyint(share));
    // A result below 2 becomes 1, so half of a single unit, rounded to 0, still asks for one.
    if (count < 2) {
        count = 1;
    }
    _groupFactory->Create(source->Owner(), garrison->Unit(), std::move(path), count);
}

// Copies the route up to its first null entry. At least one point must come before that, since the
// ends are read from the copied chain.
std::unique_ptr<PathWithRoad> ControlsManager::ConvertPath(
    const std::vector<AbstractControlPoint*>& dijkstraPath) {
    PathWithRoad::Chain points;
    for (AbstractControlPoint* point : dijkstraPath) {
        if (!point) {
            break;
        }
        points.push_back(point);
    }
    // Both ends are read before the chain is moved into the path.
    AbstractControlPoint* from = points.front();
    AbstractControlPoint* to = points.back();
    return std::make_unique<PathWithRoad>(from, to, std::move(points));
}

void ControlsManager::HandleUnitSelection(engine::Object* sender, IUnitType* unit) {
    (void)sender;
    (void)unit;
    // Input opens here and stays open until HandleSessionEnd.
    canProceedInput = true;
}

void ControlsManager::HandleSessionEnd(engine::Object* sender, IPlayer* winner) {
    (void)sender;
    (void)winner;
    if (_meshArrow && _meshArrow->IsActive()) {
        _meshArrow->SetActive(false);
    }
    // Closes input and returns the controls to their starting state for the next session. The
    // share goes back to the whole garrison directly, without raising the event that
    // SetUnitPercent raises.
    canProceedInput = false;
    Deselect();
    _unitPercent = 1.0f;
    currentInput.reset();
}

void ControlsManager::HandleChangeOwner(engine::Object* sender, IPlayer* owner) {
    (void)sender;
    // A selected point lost to another owner cannot stay selected; Deselect also removes this
    // handler from it.
    if (!isHuman(owner)) {
        Deselect();
    }
}

}  // namespace Project_Valdrum
