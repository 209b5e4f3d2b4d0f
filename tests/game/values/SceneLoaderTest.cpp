#include "game/values/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ArgumentException.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using Quillet::Extensions::SceneLoader;

namespace {

class SceneLoaderTest : public ::testing::Test {
  protected:
    SceneLoaderTest() {
        runtime.GetScenes().SetBuildList({{"Menu", ""}, {"Battle", ""}, {"Credits", ""}});
        runtime.GetScenes().LoadSceneNow(0);
        runtime.GetLog().SetCapture(true);
    }

    SceneLoader& AddLoader(const std::string& sceneNameOrIndex, bool manually = false) {
        auto* loader = runtime.GetScenes()
                           .ActiveScene()
                           ->CreateGameObject("Loader")
                           ->AddComponent<SceneLoader>();
        loader->SetSceneNameOrIndex(sceneNameOrIndex);
        loader->SetLoadManually(manually);
        return *loader;
    }

    const std::string& ActiveName() { return runtime.GetScenes().ActiveScene()->Name(); }

    engine::Runtime runtime;
};

}  // namespace

TEST_F(SceneLoaderTest, StartsEmpty) {
    const SceneLoader& loader = AddLoader("");
    EXPECT_EQ(loader.SceneNameOrIndex(), "");
    EXPECT_FALSE(SceneLoader().LoadManually());
}

TEST_F(SceneLoaderTest, WholeNumberLoadsByBuildNumber) {
    AddLoader("2");
    runtime.Frame(0.02f);
    EXPECT_EQ(ActiveName(), "Credits");
    EXPECT_EQ(runtime.GetScenes().ActiveScene()->BuildIndex(), 2);
}

TEST_F(SceneLoaderTest, OtherTextLoadsByName) {
    AddLoader("Battle");
    runtime.Frame(0.02f);
    EXPECT_EQ(runtime.GetScenes().ActiveScene()->BuildIndex(), 1);
}

TEST_F(SceneLoaderTest, EmptyNameLogsAndStays) {
    AddLoader("");
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    EXPECT_EQ(ActiveName(), "Menu");
    ASSERT_EQ(runtime.GetLog().Captured().size(), 1u);
    EXPECT_EQ(runtime.GetLog().Captured()[0],
              "New scene can not be load because the new scene name is empty! Current scene: "
              "Menu");
}

TEST_F(SceneLoaderTest, ManualLoaderWaitsForTheCall) {
    SceneLoader& loader = AddLoader("1", true);
    runtime.Frame(0.02f);
    EXPECT_EQ(ActiveName(), "Menu");
    loader.LoadScene();
    runtime.Frame(0.02f);
    EXPECT_EQ(ActiveName(), "Battle");
}

TEST_F(SceneLoaderTest, UnknownSceneIsAnError) {
    SceneLoader& loader = AddLoader("Nowhere", true);
    EXPECT_THROW(loader.LoadScene(), engine::ArgumentException);
    loader.SetSceneNameOrIndex("7");
    EXPECT_THROW(loader.LoadScene(), engine::ArgumentException);
}
