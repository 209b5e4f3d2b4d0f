/*
 * Passes the interface camera's questions and its frame update on to the runtime's one UiWorld,
 * keeping no state of its own.
 */
#include "engine/ui/UiCamera.h"

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void UiCamera::Describe(TypeBuilder<UiCamera>& b) {
    (void)b;
}

glm::vec2 UiCamera::ScreenToUi(glm::vec2 screen) const {
    return runtime().Service<UiWorld>().ScreenToUi(screen);
}

glm::vec2 UiCamera::UiToScreen(glm::vec2 ui) const {
    return runtime().Service<UiWorld>().UiToScreen(ui);
}

bool UiCamera::IsPointerOverUI(Runtime& runtime) {
    return runtime.Service<UiWorld>().IsPointerOverUI();
}

void UiCamera::Update(float dt) {
    (void)dt;
    // UiWorld handles a frame's touches once, so several cameras updating in a frame do no harm.
    runtime().Service<UiWorld>().ProcessTouches();
}

}  // namespace engine
