#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiWorld.h"
#include "engine/ui/Widget.h"

namespace ui_test {

// A portrait screen 720 x 1280 (one screen pixel to an interface unit), the shipped font and
// atlas, and the error log captured.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        engine::UiWorld::RegisterTypes(rt.Service<engine::ComponentRegistry>());
        rt.Service<engine::Resources>().SetRoot(VALDRUM_RESOURCES_DIR);
        rt.GetInput().SetScreenSize({720, 1280});
        rt.GetLog().SetCapture(true);
    }

    engine::UiWorld& ui() { return rt.Service<engine::UiWorld>(); }

    // A widget on a new object, placed by its top-left corner unless told otherwise.
    template <class T>
    T* Add(const std::string& name, engine::GameObject* parent = nullptr,
           glm::vec2 position = {0.0f, 0.0f}, glm::vec2 size = {100.0f, 100.0f}) {
        engine::GameObject* go = scene.CreateGameObject(name, parent);
        go->GetTransform().SetLocalPosition({position, 0.0f});
        T* widget = go->AddComponent<T>();
        widget->SetAnchor({0.0f, 0.0f});
        widget->SetPivot({0.0f, 0.0f});
        widget->SetSize(size);
        return widget;
    }

    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
};

inline engine::UiRect Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

}  // namespace ui_test

namespace engine {
inline void PrintTo(const UiRect& r, std::ostream* os) {
    *os << "[(" << r.min.x << ", " << r.min.y << ") - (" << r.max.x << ", " << r.max.y << ")]";
}
}  // namespace engine
