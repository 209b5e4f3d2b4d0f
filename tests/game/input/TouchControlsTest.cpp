#include "game/input/TouchControls.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ArgumentNullException.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/input/InputTypes.h"

namespace {

TEST(TouchControls, NeedsTheControlsManagerAndIsNamedInTemplates) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Battle");
    auto* controls =
        scene.CreateGameObject("TouchControls")->AddComponent<Project_Valdrum::TouchControls>();
    try {
        controls->Construct(nullptr);
        FAIL() << "no error without the controls manager";
    } catch (const engine::ArgumentNullException& e) {
        EXPECT_NE(std::string(e.what()).find("controlsManager"), std::string::npos);
    }
    engine::ComponentRegistry registry;
    Project_Valdrum::InputTypes::Register(registry);
    EXPECT_NE(registry.Find("TouchControls"), nullptr);
}

}  // namespace
