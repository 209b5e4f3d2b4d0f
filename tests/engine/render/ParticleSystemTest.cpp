/*
 * Checks that a particle system's state follows from its clock, driven by runtime frames of a
 * tenth of a second. Play, Stop and the time scale act on that clock, and the particles collected
 * are worked out from it.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Frame time passes through the time scale, so n frames advance the game by n * 0.1 seconds
    // only at a scale of 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Frame(0.1f);
        }
    }
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    // Needs scene, which needs rt, so the three members must stay in this order.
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
    // Play after Stop starts again from zero, unlike the repeated Play above.
    fx->Play();
    EXPECT_EQ(fx->Time(), 0.0f);
    EXPECT_EQ(rt.Service<engine::RenderWorld>().ParticleSystems().size(), 1u);
}

TEST_F(ParticleSystemTest, ParticlesComeFromTheClockAloneTheNewestLeastFaded) {
    std::vector<engine::ParticleSystem::Particle> out;
    fx->CollectParticles(out);
    EXPECT_TRUE(out.empty()) << "not playing";
    fx->Play();
    Frames(5);  // 10 a second, living a second: born at 0, 0.1 ... 0.5
    fx->CollectParticles(out);
    ASSERT_EQ(out.size(), 6u);
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_GT(out[i].color.a, out[i - 1].color.a) << "the oldest first, most faded";
        // The oldest is half a second old, so none can be further out than the start speed times
        // 0.5.
        EXPECT_LE(glm::length(out[i].position), fx->StartSpeed() * 0.5f + 1e-5f);
    }
    std::vector<engine::ParticleSystem::Particle> again;
    // Collecting must not advance anything, so a second call at the same time gives the same
    // particles.
    fx->CollectParticles(again);
    ASSERT_EQ(again.size(), out.size());
    EXPECT_EQ(again.back().position, out.back().position) << "the same every time";
    Frames(20);
    out.clear();
    fx->CollectParticles(out);
    // At 2.5 seconds the earlier ones have died: ten a second times a life of one second.
    EXPECT_EQ(out.size(), 10u) << "a second's worth out at a time";
}

}  // namespace
