/*
 * Checks that a transform's point conversions and world position agree with the matrix product of
 * its parents. A chain of three objects is built twice, first only moved and scaled, then also
 * rotated, and each answer is compared with the same point sent through LocalToWorld or its
 * inverse.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

// Allows a small error per axis, because the two ways of computing a point round differently.
void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Points go through the parents one placement at a time; the answers are those of the
// parents' matrices, turned, scaled unevenly and moved at every level, or not at all.
TEST(TransformTest, PointsThroughTheParentsAgreeWithTheMatrices) {
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    struct Case {
        const char* name;
        bool turned;
    };
    for (const Case c : {Case{"plain", false}, Case{"turned", true}}) {
        // Adds the case name to a failure message, as both rounds run the same checks.
        SCOPED_TRACE(c.name);
        engine::GameObject* root = scene.CreateGameObject("Root");
        engine::GameObject* middle = scene.CreateGameObject("Middle", root);
        engine::GameObject* leaf = scene.CreateGameObject("Leaf", middle);
        root->GetTransform().SetLocalPosition({3, 1, -2});
        root->GetTransform().SetLocalScale({2, 0.5f, 1.5f});
        middle->GetTransform().SetLocalPosition({-1, 0, 4});
        middle->GetTransform().SetLocalScale({1, 3, 0.25f});
        leaf->GetTransform().SetLocalPosition({0.5f, 2, -1});
        // In the plain round the leaf works out by hand: (0.5, 2, -1) becomes (-0.5, 6, 3.75)
        // through Middle and (2, 4, 3.625) through Root. Turning adds the harder case, where
        // uneven scales and rotations mix the axes.
        if (c.turned) {
            root->GetTransform().SetLocalEulerAngles({10, 70, -20});
            middle->GetTransform().SetLocalEulerAngles({-35, 15, 50});
        }
        const engine::Transform& t = leaf->GetTransform();
        const glm::vec3 local(0.3f, -0.7f, 1.1f);
        const glm::mat4 toWorld = t.LocalToWorld();
        // The leaf's own position is a point in its parent's space, so it goes through Middle's
        // matrix. The 1 in w makes the translation count.
        ExpectNear(t.Position(), glm::vec3(middle->GetTransform().LocalToWorld() *
                                           glm::vec4(t.LocalPosition(), 1.0f)));
        ExpectNear(t.TransformPoint(local), glm::vec3(toWorld * glm::vec4(local, 1.0f)));
        const glm::vec3 world(4, -3, 7);
        ExpectNear(t.InverseTransformPoint(world),
                   glm::vec3(glm::inverse(toWorld) * glm::vec4(world, 1.0f)));
        ExpectNear(t.TransformPoint(t.InverseTransformPoint(world)), world);

        // Placing by world position lands there.
        leaf->GetTransform().SetPosition(world);
        ExpectNear(leaf->GetTransform().Position(), world);
        // Removes the whole tree at once, so the next round does not start beside a second Root.
        scene.DestroyImmediate(root);
    }
}

}  // namespace
