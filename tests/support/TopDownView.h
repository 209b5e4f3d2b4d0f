#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shading.h"
#include "engine/scene/Runtime.h"

namespace valdrum_test {

// For the renderers' tests: a screen 100 x 200 seen by an orthographic camera straight from
// above: world x runs right, world z up the screen, 20 pixels to a unit across and down.
class TopDownView : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 SCREEN{100, 200};

    TopDownView() {
        rt.GetInput().SetScreenSize(SCREEN);
        engine::GameObject* eye = scene.CreateGameObject("Camera");
        eye->GetTransform().SetPosition({0, 10, 0});
        eye->GetTransform().SetEulerAngles({90, 0, 0});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetBackgroundColor(background);
    }

    // An object at `at` showing `mesh` in one colour.
    engine::MeshRenderer* AddSquare(const char* name, engine::Mesh& mesh, glm::vec3 at,
                                    engine::Color color, int order = 0) {
        engine::GameObject* go = scene.CreateGameObject(name);
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::MeshFilter>()->SetMesh(&mesh);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        engine::Material material;
        material.SetColor(color);
        renderer->SetMaterials({material});
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // Pixel (x, y) of the screen for a world point on the ground.
    static glm::ivec2 PixelOf(float x, float z) {
        return {static_cast<int>(50 + x * 20), static_cast<int>(100 - z * 20)};
    }

    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    engine::Camera* camera = nullptr;
    const engine::Color background{0.1f, 0.2f, 0.3f, 1.0f};
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    const float groundShade = engine::Shading::Shade({0, 1, 0});
};

}  // namespace valdrum_test
