/*
 * Checks that materials behave as plain values and that renderers keep their own copies of them.
 * The last test also follows the render world's list, which holds mesh and sprite renderers
 * together.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"

namespace {

TEST(MaterialTest, NamedFloatsAreSetOnceAndReadBack) {
    engine::Material m("Arrow");
    // An unset name reads as zero, so HasFloat is what tells it from a value set to zero.
    EXPECT_EQ(m.GetFloat("_Amplitude"), 0.0f);
    EXPECT_FALSE(m.HasFloat("_Amplitude"));
    m.SetFloat("_Amplitude", 0.6f);
    m.SetFloat("_Frequency", 0.3f);
    // Setting a name again overwrites its entry in place: two entries remain, and _Amplitude stays
    // first.
    m.SetFloat("_Amplitude", -0.3f);
    EXPECT_EQ(m.GetFloat("_Amplitude"), -0.3f);
    EXPECT_EQ(m.GetFloat("_Frequency"), 0.3f);
    ASSERT_EQ(m.Floats().size(), 2u);
    EXPECT_EQ(m.Floats()[0].name, "_Amplitude");
}

TEST(MaterialTest, CopiesAreIndependent) {
    engine::Material shared("Castle");
    shared.SetColor({1, 1, 1, 1});
    shared.SetFloat("_Glow", 1.0f);
    engine::Material mine = shared;
    mine.SetColor({0, 0, 1, 1});
    mine.SetFloat("_Glow", 0.0f);
    EXPECT_EQ(shared.GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(shared.GetFloat("_Glow"), 1.0f);
    EXPECT_NE(mine, shared);
}

TEST(MaterialTest, RenderersHoldTheirOwnMaterials) {
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    auto* a = scene.CreateGameObject("A")->AddComponent<engine::MeshRenderer>();
    auto* b = scene.CreateGameObject("B")->AddComponent<engine::SpriteRenderer>();
    const engine::Material castle("Castle");
    // Both slots are filled from one material, yet the change to slot 1 below must not show in
    // slot 0 or in the other renderer.
    a->SetMaterials({castle, castle});
    b->SetMaterials({castle});
    a->GetMaterial(1).SetColor({1, 0, 0, 1});
    EXPECT_EQ(a->GetMaterial(0).GetColor(), engine::Color{});
    EXPECT_EQ(b->GetMaterial().GetColor(), engine::Color{});
    EXPECT_THROW(b->GetMaterial(1), std::out_of_range);

    engine::RenderWorld& world = rt.Service<engine::RenderWorld>();
    EXPECT_EQ(world.Renderers().size(), 2u);
    // Switching off the object takes its renderer off the list without destroying it.
    a->gameObject().SetActive(false);
    ASSERT_EQ(world.Renderers().size(), 1u);
    EXPECT_EQ(world.Renderers()[0], b);
}

}  // namespace
