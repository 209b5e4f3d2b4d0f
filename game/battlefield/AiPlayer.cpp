/*
 * Sets up a computer side: it subscribes the player to the battle bus, then resolves a controller
 * from the active scene's container and starts it with the action interval. Without a runtime,
 * scene, container or binding, the player still keeps its counts but has no controller to act for
 * it.
 */
#include "game/battlefield/AiPlayer.h"

#include "engine/di/Container.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/contracts/IUnitGroupsFactory.h"

namespace Project_Valdrum {

namespace {

// The running scene's container, when its installers provide the opponent's controller; a
// scene without them plays without a computer opponent.
engine::Container* runningSceneContainer() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    engine::Scene* scene = runtime ? runtime->GetScenes().ActiveScene() : nullptr;
    engine::Container* container = scene ? scene->GetContainer() : nullptr;
    return container && container->HasBinding<IAiController>() ? container : nullptr;
}

}  // namespace

AiPlayer::AiPlayer(double actionInterval, ColorRGBA color, ISessionManager* sessionManager,
                   Events::IEventBus* battleEventsBus)
    : BasePlayer(color, sessionManager, battleEventsBus) {
    subscribeToBattle();
    if (engine::Container* container = runningSceneContainer()) {
        if (IAiController* controller = container->Resolve<IAiController>()) {
            _aiController.Reset(controller);
            controller->Init(actionInterval, this);
        }
    }
}

AiPlayer::~AiPlayer() {
    Dispose();
}

// Can run twice, as the destructor calls it again: the reference is cleared at the end, so a
// second call finds no controller. The bus subscriptions are not touched here.
void AiPlayer::Dispose() {
    if (IAiController* controller = _aiController.Get()) {
        if (engine::Scene* scene = controller->Host().GetScene()) {
            scene->Destroy(&controller->Host());
        }
    }
    _aiController = {};
}

}  // namespace Project_Valdrum
