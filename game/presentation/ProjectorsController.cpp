/*
 * Turns control, session and owner-change events into markers borrowed from a pool. Construct
 * stores the services and hooks up the handlers, so it has to run before any of them can work.
 * activeProjectors holds the battle markers together with the swipe marker, and swipeProjector
 * points at that one entry; the tower markers have a list of their own, so a deselect leaves them
 * standing. Selecting a point fills the first list, deselecting empties it, and an owner change
 * rebuilds it once the frame is over.
 */
#include "game/presentation/ProjectorsController.h"

#include <algorithm>

#include "engine/core/ArgumentNullException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPoint.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/IControlsManager.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/ISessionManager.h"
#include "game/defence/Tower.h"
#include "game/presentation/BattleProjector.h"
#include "game/presentation/BattleProjectorsPool.h"
#include "game/presentation/SelectProjector.h"

namespace Project_Valdrum::Projectors {

void ProjectorsController::Describe(engine::TypeBuilder<ProjectorsController>& b) {
    b.Field("_selectObj", &ProjectorsController::_selectObj);
}

void ProjectorsController::Inject(engine::Container& container) {
    container.Call(*this, &ProjectorsController::Construct);
}

void ProjectorsController::Construct(IControlsManager* controlsManager,
                                     BattleProjectorsPool* battleProjectorPool,
                                     Events::IEventBus* battleEventsBus,
                                     ISessionManager* sessionManager) {
    // All four arguments are checked before anything is stored or subscribed, so a null one leaves
    // no half-connected controller behind.
    if (!controlsManager) {
        throw engine::ArgumentNullException("controlsManager");
    }
    if (!battleProjectorPool) {
        throw engine::ArgumentNullException("battleProjectorPool");
    }
    if (!battleEventsBus) {
        throw engine::ArgumentNullException("battleEventsBus");
    }
    if (!sessionManager) {
        throw engine::ArgumentNullException("sessionManager");
    }
    _controlsManager = controlsManager;
    _battleProjectorsPool = battleProjectorPool;
    _battleEventsBus = battleEventsBus;
    _sessionManager = sessionManager;

    controlsManager->OnSelect().Add(this, &ProjectorsController::handleSelect);
    controlsManager->OnDeselect().Add(this, &ProjectorsController::handleDeselect);
    controlsManager->OnSwipeEnter().Add(this, &ProjectorsController::handleSwipeEnter);
    controlsManager->OnSwipeLeave().Add(this, &ProjectorsController::handleSwipeLeave);
    controlsManager->OnSwipeEnd().Add(this, &ProjectorsController::handleSwipeEnd);
    sessionManager->OnSessionStart().Add(this, &ProjectorsController::handleSessionStart);
    sessionManager->OnSessionEnd().Add(this, &ProjectorsController::handleSessionEnd);
    // The bus outlives the scene: a controller that is gone is not called back.
    const engine::WeakRef<ProjectorsController> self(this);
    // The event's content is not looked at: whichever point changed hands, the answer is the same
    // full rebuild.
    battleEventsBus->Subscribe<Events::ControlPointChangeOwnerEvent>(
        [self](const Events::ICommonEvent&) {
            if (ProjectorsController* controller = self.Get()) {
                controller->handleChangeOwner();
            }
        });
}

void ProjectorsController::Awake() {
    // Checked here because the handlers use _selectObj without a test of their own.
    if (!_selectObj) {
        throw engine::MissingComponentException(
            "The projectors controller on '" + gameObject().Name() +
            "' needs its _selectObj: the scene's object with a SelectProjector");
    }
}

void ProjectorsController::addProjectorsToOther() {
    const AbstractLocation* location = _sessionManager->CurrentLocation();
    // Without a current location there are no points to mark, and the lists stay as they are.
    if (!location) {
        return;
    }
    const ControlPoint* selected = _selectObj->ControlPoint();
    for (AbstractControlPoint* point : location->ControlPoints()) {
        auto* other = dynamic_cast<ControlPoint*>(point);
        if (!other || other == selected) {
            continue;
        }
        for (const Neighbour& neighbour : other->Neighbours()) {
            // One human neighbour is enough. The break below keeps a point with three of them from
            // getting three markers.
            if (neighbour.ControlPoint && HumanPlayer::Is(neighbour.ControlPoint->Owner())) {
                BattleProjector* projector = _battleProjectorsPool->Obtain(BATTLE_PROJECTOR);
                projector->Init(other);
                activeProjectors.push_back(projector);
                break;
            }
        }
    }
}

void ProjectorsController::hideSwipeProjector() {
    if (!swipeProjector) {
        return;
    }
    _battleProjectorsPool->Release(swipeProjector);
    // While swipeProjector is set it is also in activeProjectors: handleSwipeEnter adds it to
    // both, and releaseProjectors clears both. The erase relies on this, since find must not come
    // back with end().
    activeProjectors.erase(
        std::find(activeProjectors.begin(), activeProjectors.end(), swipeProjector));
    swipeProjector = nullptr;
}

void ProjectorsController::releaseProjectors() {
    for (BattleProjector* projector : activeProjectors) {
        _battleProjectorsPool->Release(projector);
    }
    activeProjectors.clear();
    // The swipe marker was in the list and went back with the others. A pointer kept here would
    // make a later hideSwipeProjector release it a second time.
    swipeProjector = nullptr;
}

engine::Routine ProjectorsController::updateProjectorsAfterChangeOwner() {
    co_await engine::WaitEndOfFrame();
    // The point may have been deselected during the wait, and then there is no selection to lay
    // markers for.
    if (!_selectObj->gameObject().ActiveSelf()) {
        co_return;
    }
    // Releasing first makes the rebuild repeatable: two owner changes in one frame start two
    // routines, and the second replaces the markers of the first instead of doubling them.
    releaseProjectors();
    addProjectorsToOther();
}

void ProjectorsController::handleSelect(engine::Object* sender, IControlPoint* point) {
    (void)sender;
    auto* selected = dynamic_cast<ControlPoint*>(point);
    if (!selected) {
        return;
    }
    _selectObj->SetActive(true);
    // Has to come before addProjectorsToOther, which reads the selected point back from _selectObj
    // in order to skip it.
    _selectObj->Init(selected);
    addProjectorsToOther();
}

void ProjectorsController::handleDeselect(engine::Object* sender, IControlPoint* point) {
    (void)sender;
    (void)point;
    _selectObj->SetActive(false);
    releaseProjectors();
}

void ProjectorsController::handleSwipeEnter(engine::Object* sender, IControlPoint* point) {
    (void)sender;
    auto* target = dynamic_cast<ControlPoint*>(point);
    if (!target) {
        return;
    }
    // With nothing selected this test is passed over, and the swipe marker goes under the entered
    // point directly.
    if (_selectObj->gameObject().ActiveSelf()) {
        const bool marked = _selectObj->ControlPoint() == target ||
                            std::any_of(activeProjectors.begin(), activeProjectors.end(),
                                        [target](const BattleProjector* projector) {
                                            // The list includes the swipe marker, so during a
                                            // selection, entering the point it already marks
                                            // changes nothing.
                                            return projector->ControlPoint() == target;
                                        });
        if (marked) {
            return;
        }
    }
    // A swipe keeps a single marker: entering another point with no leave in between moves the one
    // already borrowed instead of taking a second.
    if (!swipeProjector) {
        swipeProjector = _battleProjectorsPool->Obtain(BATTLE_PROJECTOR);
        activeProjectors.push_back(swipeProjector);
    }
    swipeProjector->Init(target);
}

void ProjectorsController::handleSwipeLeave(engine::Object* sender, IControlPoint* point) {
    (void)sender;
    (void)point;
    hideSwipeProjector();
}

void ProjectorsController::handleSwipeEnd(engine::Object* sender) {
    (void)sender;
    hideSwipeProjector();
}

void ProjectorsController::handleSessionStart(engine::Object* sender) {
    (void)sender;
    const AbstractLocation* location = _sessionManager->CurrentLocation();
    if (!location) {
        return;
    }
    for (AbstractControlPoint* point : location->ControlPoints()) {
        if (auto* tower = dynamic_cast<Tower*>(point)) {
            BattleProjector* projector = _battleProjectorsPool->Obtain(SHOOTING_AREA_PROJECTOR);
            projector->Init(tower);
            activeTowerProjectors.push_back(projector);
        }
    }
}

void ProjectorsController::handleSessionEnd(engine::Object* sender, IPlayer* winner) {
    (void)sender;
    (void)winner;
    // The same clearing as on a deselect, needed because a session can end while a point is still
    // selected; the tower markers follow, as this is where they are given back.
    _selectObj->SetActive(false);
    releaseProjectors();
    for (BattleProjector* projector : activeTowerProjectors) {
        _battleProjectorsPool->Release(projector);
    }
    activeTowerProjectors.clear();
}

void ProjectorsController::handleChangeOwner() {
    // Only a controller in play has markers to rebuild.
    if (gameObject().ActiveInHierarchy()) {
        StartRoutine(updateProjectorsAfterChangeOwner());
    }
}

}  // namespace Project_Valdrum::Projectors
