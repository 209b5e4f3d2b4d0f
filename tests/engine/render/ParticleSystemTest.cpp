#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Frame(0.1f);
        }
    }
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    engine::ParticleSystem* fx =
        scene.CreateGameObject("UpgradeFX")->AddComponent<engine::ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlaysUntilStoppedInGameTime) {
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    Frames(3);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NEAR(fx->Time(), 0.3f, 1e-5f);
    fx->Play();  // already playing: goes on
    EXPECT_NEAR(fx->Time(), 0.3f, 1e-5f);
    rt.GetTime().SetTimeScale(0.0f);
    Frames(5);
    EXPECT_NEAR(fx->Time(), 0.3f, 1e-5f);  // paused with the game
    rt.GetTime().SetTimeScale(1.0f);
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsEmitting());
    fx->Play();
    EXPECT_EQ(fx->Time(), 0.0f);
    EXPECT_EQ(rt.Service<engine::RenderWorld>().ParticleSystems().size(), 1u);
}

}  // namespace
