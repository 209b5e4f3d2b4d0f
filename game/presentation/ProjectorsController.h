#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Container;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {
class BattleProjectorsPool;
class IControlPoint;
class IControlsManager;
class IPlayer;
class ISessionManager;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Events {
class IEventBus;
}  // namespace Project_Valdrum::Events

namespace Project_Valdrum::Projectors {

class BattleProjector;
class SelectProjector;

// Lays the ground markers out from the human's selection and swipes and from the session:
// - while a point is selected, the selection marker under it and a battle marker under every
//   other point that has a road to one of the human's points (in the human colour under the
//   human's own, the enemy colour under the rest), rebuilt at the end of any frame in which a
//   point changed owner;
// - during a swipe, one swipe marker under the point the finger is over, unless that point is
//   marked already while something is selected;
// - all session long, a shooting-area marker under every tower, in the colour of the tower's
//   owner when the session started.
// Markers come from the projectors pool and go back to it; at session end every one does.
class ProjectorsController : public engine::Component {
  public:
    // The pool's templates of the battle and swipe markers and of the shooting areas.
    static constexpr const char* BATTLE_PROJECTOR = "BattleProjector";
    static constexpr const char* SHOOTING_AREA_PROJECTOR = "ShootingAreaProjector";

    void Construct(IControlsManager* controlsManager, BattleProjectorsPool* battleProjectorPool,
                   Events::IEventBus* battleEventsBus, ISessionManager* sessionManager);
    void Inject(engine::Container& container) override;

    // The markers on the ground, the swipe marker among them; and the shooting areas.
    const std::vector<BattleProjector*>& ActiveProjectors() const { return activeProjectors; }
    const std::vector<BattleProjector*>& ActiveTowerProjectors() const {
        return activeTowerProjectors;
    }
    BattleProjector* SwipeProjector() const { return swipeProjector; }
    SelectProjector* SelectObj() const { return _selectObj; }

    static void Describe(engine::TypeBuilder<ProjectorsController>& b);

  protected:
    // The scene must give the selection marker.
    void Awake() override;

  private:
    // A battle marker under every point but the selected one that has a road to a point of the
    // human's, in the location's order.
    void addProjectorsToOther();
    void hideSwipeProjector();
    // Releases the battle markers, the swipe marker with them.
    void releaseProjectors();
    // After an owner change: once the frame is over, the battle markers of the selection anew.
    engine::Routine updateProjectorsAfterChangeOwner();

    void handleSelect(engine::Object* sender, IControlPoint* point);
    void handleDeselect(engine::Object* sender, IControlPoint* point);
    void handleSwipeEnter(engine::Object* sender, IControlPoint* point);
    void handleSwipeLeave(engine::Object* sender, IControlPoint* point);
    void handleSwipeEnd(engine::Object* sender);
    void handleSessionStart(engine::Object* sender);
    void handleSessionEnd(engine::Object* sender, IPlayer* winner);
    void handleChangeOwner();

    SelectProjector* _selectObj = nullptr;
    std::vector<BattleProjector*> activeProjectors;
    std::vector<BattleProjector*> activeTowerProjectors;
    BattleProjector* swipeProjector = nullptr;
    IControlsManager* _controlsManager = nullptr;
    BattleProjectorsPool* _battleProjectorsPool = nullptr;
    Events::IEventBus* _battleEventsBus = nullptr;
    ISessionManager* _sessionManager = nullptr;
};

}  // namespace Project_Valdrum::Projectors
