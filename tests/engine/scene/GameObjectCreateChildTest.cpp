/*
 * Checks that a child made with CreateChild shares its parent's state: below a detached root it
 * stays without a scene and runs no hooks, below a scene object it joins the scene at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

class Probe : public engine::Component {
  public:
    void Awake() override { ++awakes; }
    int awakes = 0;
};

TEST(GameObjectCreateChild, TemplateChildStaysDetachedAndRunsNoHooks) {
    engine::Runtime runtime;
    auto root = engine::GameObject::CreateDetached("Root");
    root->SetActive(false);
    engine::GameObject* child = root->CreateChild("Child");
    auto* probe = child->AddComponent<Probe>();

    EXPECT_EQ(child->Parent(), root.get());
    EXPECT_EQ(child->GetScene(), nullptr);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(root->Find("Child"), child);
    EXPECT_EQ(child->Path(), "Root/Child");
    // Activation changes what the child reports, but Awake still does not run, because the tree
    // belongs to no scene.
    root->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(probe->awakes, 0);
}

TEST(GameObjectCreateChild, SceneChildJoinsTheScene) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Test");
    engine::GameObject* root = scene.CreateGameObject("Root");
    engine::GameObject* child = root->CreateChild("Child");
    auto* probe = child->AddComponent<Probe>();

    EXPECT_EQ(child->GetScene(), &scene);
    EXPECT_EQ(scene.Find("Root/Child"), child);
    // Awake has already run inside AddComponent; no frame is needed.
    EXPECT_EQ(probe->awakes, 1);
}

}  // namespace
