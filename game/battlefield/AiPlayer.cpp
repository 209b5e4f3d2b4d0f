#include "game/battlefield/AiPlayer.h"

#include "engine/di/Container.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

// The controller comes with the opponent's decision making; until it is part of the build a
// computer player simply makes no decisions.
#if __has_include("game/ai/AiController.h")
#include "game/ai/AiController.h"
#define VALDRUM_AI_CONTROLLER 1
#endif

namespace Project_Valdrum {

#ifdef VALDRUM_AI_CONTROLLER
namespace {

engine::Container* runningSceneContainer() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    engine::Scene* scene = runtime ? runtime->GetScenes().ActiveScene() : nullptr;
    return scene ? scene->GetContainer() : nullptr;
}

}  // namespace
#endif

AiPlayer::AiPlayer(double actionInterval, ColorRGBA color, ISessionManager* sessionManager,
                   Events::IEventBus* battleEventsBus)
    : BasePlayer(color, sessionManager, battleEventsBus) {
    subscribeToBattle();
#ifdef VALDRUM_AI_CONTROLLER
    if (engine::Container* container = runningSceneContainer()) {
        AiController* controller = container->InstantiateComponentOnNewGameObject<AiController>();
        if (controller) {
            _aiController.Reset(controller);
            _aiControllerObject.Reset(&controller->gameObject());
            controller->Init(actionInterval, this);
        }
    }
#else
    (void)actionInterval;
#endif
}

AiPlayer::~AiPlayer() {
    Dispose();
}

void AiPlayer::Dispose() {
    if (engine::GameObject* object = _aiControllerObject.Get()) {
        if (engine::Scene* scene = object->GetScene()) {
            scene->Destroy(object);
        }
    }
    _aiControllerObject = {};
    _aiController = {};
}

}  // namespace Project_Valdrum
