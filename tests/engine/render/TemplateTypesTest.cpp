// The physics and render components as templates author them: read from JSON, copied into a
// scene, and live there.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/AssetFormatException.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives each test a runtime whose resources read from an empty temporary folder, so a template
// exists once the test has written it.
class TemplateTypesTest : public ::testing::Test {
  protected:
    // Component types and the layer name are registered before a test loads a template, because
    // the JSON refers to both by name.
    TemplateTypesTest() {
        engine::PhysicsTypes::Register(rt.Service<engine::ComponentRegistry>());
        engine::RenderTypes::Register(rt.Service<engine::ComponentRegistry>());
        rt.Layers().SetName(8, "ClickableObjects");
        resources().SetRoot(folder.Path());
    }
    engine::Resources& resources() { return rt.Service<engine::Resources>(); }
    // Takes the path as an asset reference, without an extension, and makes the parent folder
    // first, so Meshes/Tower ends up in Meshes/Tower.json.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder / path).parent_path());
        valdrum_test::TempFolder::Write(folder / (path + ".json"), text);
    }

    valdrum_test::TempFolder folder;
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
};

TEST_F(TemplateTypesTest, ATowerTemplateBecomesLiveCollidersAndRenderers) {
    // The prefab below points to this mesh by its path, so both files are in place before the
    // prefab is loaded.
    Write("Meshes/Tower", R"({"type": "Mesh", "fields": {
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "uvs": [[0, 0], [1, 0], [0, 1]],
        "submeshes": [[0, 1, 2]]}})");
    Write("Prefabs/Tower", R"({
      "name": "Tower", "layer": "ClickableObjects", "position": [10, 0, 0],
      "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 4, 2], "center": [0, 2, 0]}},
        {"type": "MeshFilter", "fields": {"mesh": {"asset": "Meshes/Tower"}}},
        {"type": "MeshRenderer", "fields": {"materials": [
          {"name": "Stone", "color": [1, 1, 1, 1], "floats": [{"name": "_Glow", "value": 0.5}]}
        ]}}
      ],
      "children": [
        {"name": "Range", "components": [
          {"type": "SphereCollider", "fields": {"isTrigger": true, "isStatic": true,
                                                 "radius": 3}}]},
        {"name": "Ground", "components": [
          {"type": "PlaneCollider", "fields": {"infinite": false, "size": [8, 8]}}]},
        {"name": "FX", "active": false, "components": [
          {"type": "ParticleSystem", "fields": {"looping": false, "duration": 0.5,
                                                 "startLifetime": 0.5, "playOnAwake": true}}]},
        {"name": "Flag", "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "flag", "size": [2, 1],
                                                 "color": [0, 0, 1, 1]}}]},
        {"name": "Eye", "components": [
          {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 3}}]}
      ]})");
    // Loaded once and instantiated twice, which is what lets the test tell shared parts from
    // copied ones.
    engine::GameObject& tower = *resources().Load<engine::GameObject>("Prefabs/Tower");
    engine::GameObject* a = engine::Instantiate(tower, scene);
    engine::GameObject* b = engine::Instantiate(tower, scene);
    // Both copies start at x = 10, as the template says. Moving this one away leaves a single
    // tower under the ray cast below, so the hit can be pinned to one box.
    b->GetTransform().SetPosition({-10, 0, 0});

    auto* box = a->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Size(), glm::vec3(2, 4, 2));
    // The collider takes part in physics as soon as it is instantiated; no frame has run yet.
    EXPECT_TRUE(box->IsInWorld());
    // Children are looked up by the name the template gives them, and their fields must differ
    // from plain defaults to show that they were read.
    auto* range = a->Find("Range")->GetComponent<engine::SphereCollider>();
    EXPECT_TRUE(range->IsTrigger());
    EXPECT_TRUE(range->IsStatic());
    EXPECT_EQ(range->Radius(), 3.0f);
    auto* ground = a->Find("Ground")->GetComponent<engine::PlaneCollider>();
    EXPECT_FALSE(ground->IsInfinite());
    EXPECT_EQ(ground->Size(), glm::vec2(8, 8));

    // Picking by layer name finds the tower's box from above.
    engine::RaycastHit hit;
    // The box is 4 high and centred at y = 2, so its top is at y = 4, and a ray down from y = 50
    // meets it after 46 units. The Range sphere reaches only y = 3, and the mask limits the search
    // to the tower's named layer.
    ASSERT_TRUE(rt.Service<engine::Physics>().Raycast({{10, 50, 0}, {0, -1, 0}}, hit,
                                                      engine::Physics::kNoLimit,
                                                      rt.Layers().Mask({"ClickableObjects"})));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 46.0f, 1e-4f);

    // The copies share the mesh asset and own their materials.
    auto* rendererA = a->GetComponent<engine::MeshRenderer>();
    auto* rendererB = b->GetComponent<engine::MeshRenderer>();
    // Compares pointers: the same mesh object, not merely an equal one.
    EXPECT_EQ(a->GetComponent<engine::MeshFilter>()->GetMesh(),
              b->GetComponent<engine::MeshFilter>()->GetMesh());
    EXPECT_EQ(a->GetComponent<engine::MeshFilter>()->GetMesh()->TriangleCount(), 1u);
    // Turns the first tower red; the second must stay white as the template has it, and keep its
    // own _Glow of 0.5.
    rendererA->GetMaterial().SetColor({1, 0, 0, 1});
    EXPECT_EQ(rendererB->GetMaterial().GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(rendererB->GetMaterial().GetFloat("_Glow"), 0.5f);

    auto* flag = a->Find("Flag")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(flag->Sprite(), "flag");
    EXPECT_EQ(flag->WorldSize(), glm::vec2(2, 1));
    EXPECT_TRUE(a->Find("Eye")->GetComponent<engine::Camera>()->IsOrthographic());

    // A one-shot effect plays when it wakes and ends by itself.
    engine::GameObject* fx = a->Find("FX");
    auto* particles = fx->GetComponent<engine::ParticleSystem>();
    // The object is inactive in the template, so playOnAwake has had no chance to act. Activation
    // starts the effect at once, before the next frame.
    EXPECT_FALSE(particles->IsPlaying());
    fx->SetActive(true);
    EXPECT_TRUE(particles->IsPlaying());
    // Emission lasts 0.5 seconds and the last particles live 0.5 more, so the effect is over after
    // about 1.0. Twelve frames make 1.2, which leaves room for rounding.
    for (int i = 0; i < 12; ++i) {
        rt.Frame(0.1f);
    }
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(TemplateTypesTest, AMeshFileThatIsNotWholeDoesNotLoad) {
    // Each message names the place as a path into the JSON. In the first case /0/5 is the sixth
    // index of the first submesh, where 3 is one past the last vertex. An index count that does
    // not divide by three is reported against the whole list, since no single entry is at fault.
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("submeshes": [[0, 1, 2, 0, 1, 3]])",
         "at /fields/submeshes/0/5: expected the index of one of the 3 vertices, 0 to 2, found 3"},
        {R"("submeshes": [[0, 1, 2], [2, -1, 0]])",
         "at /fields/submeshes/1/1: expected the index of one of the 3 vertices, 0 to 2, found -1"},
        {R"("submeshes": [[0, 1]])",
         "at /fields/submeshes/0: expected three vertex indices a triangle, found 2 indices"},
        {R"("uvs": [[0, 0]])", "at /fields/uvs: expected one texture coordinate per vertex, 3"},
    };
    for (const auto& c : cases) {
        // Every case has the same three vertices and adds its own field before the closing braces.
        // The same asset name is written again each time, so a failed load must not keep the next
        // one from reading the file.
        Write("Meshes/Bad", std::string(R"({"type": "Mesh", "fields": {
            "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], )") +
                                c.fields + "}}");
        // Caught by hand because the text of the message matters, not just the type. An exception
        // of another type is not caught here and fails the test.
        try {
            resources().Load<engine::Mesh>("Meshes/Bad");
            // Reached when no exception came, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.fields << " loaded";
        } catch (const engine::AssetFormatException& e) {
            // Searches within the message because the file name may follow a folder path that
            // changes from run to run.
            EXPECT_NE(std::string(e.what()).find("Bad.json: " + std::string(c.message)),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
