/*
 * Checks that TouchControls refuses a null controls manager in Construct, naming the parameter,
 * and that InputTypes::Register makes the type findable by name.
 */
#include "game/input/TouchControls.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/input/InputTypes.h"
#include "tests/support/NamedParameter.h"

namespace {

TEST(TouchControls, NeedsTheControlsManagerAndIsNamedInTemplates) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Battle");
    auto* controls =
        scene.CreateGameObject("TouchControls")->AddComponent<Project_Valdrum::TouchControls>();
    EXPECT_EQ(valdrum_test::NamedParameter([&] { controls->Construct(nullptr); }),
              "controlsManager");
    // This registry is separate from the runtime above, so the lookup can't lean on anything a
    // runtime registered.
    engine::ComponentRegistry registry;
    Project_Valdrum::InputTypes::Register(registry);
    EXPECT_NE(registry.Find("TouchControls"), nullptr);
}

}  // namespace
