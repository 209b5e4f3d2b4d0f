/*
 * Checks that the camera's mappings between screen and world agree with each other, with its
 * matrices and with physics picking. Cameras are made in a scene of a real runtime whose screen is
 * fixed at 720 by 1280, and the expected pixels follow from that size. Screen points carry the
 * distance along the view axis in z, which is what lets a pixel be turned back into one world
 * point. The last test follows the render world's list of cameras as objects are switched off,
 * destroyed and switched on.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ArgumentException.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"

namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() { rt.GetInput().SetScreenSize({720, 1280}); }

    // The scene owns the object, so the returned pointer is good until that object is destroyed.
    // Angles are in degrees; a positive x tilts the view down.
    engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 euler) {
        engine::GameObject* go = scene.CreateGameObject("Camera");
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetEulerAngles(euler);
        return go->AddComponent<engine::Camera>();
    }

    static void ExpectNear(glm::vec3 got, glm::vec3 expected, float tolerance,
                           const std::string& what) {
        // A distance cannot be negative, so this is in effect an upper bound on the error.
        EXPECT_NEAR(glm::distance(got, expected), 0.0f, tolerance)
            << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
    }

    engine::Runtime rt;
    // Initialised from rt, which therefore has to stay declared above it.
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
};

struct View {
    std::string name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec4 viewport;
};

// A screen point, cast into the world and looked at again, comes back to the same pixel; and a
// world point put on the screen and taken back at its depth is the same point.
TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    // Viewports are x, y, width and height as fractions of the screen, with y from the top: {0,
    // 0.5, 1, 0.5} covers rows 640 to 1280, and {0.25, 0, 0.5, 1} covers columns 180 to 540.
    const std::vector<View> views = {
        {"looking down at the battlefield", false, {0, 20, -8}, {60, 0, 0}, {0, 0, 1, 1}},
        {"turned and rolled", false, {3, 5, 1}, {20, 130, 15}, {0, 0, 1, 1}},
        {"in the lower half", false, {0, 10, 0}, {90, 0, 0}, {0, 0.5f, 1, 0.5f}},
        {"orthographic overlay", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"orthographic from above", true, {5, 30, 5}, {90, 45, 0}, {0.25f, 0, 0.5f, 1}},
    };
    // Some of these pixels lie outside the smaller viewports, such as (0, 0) for the lower half;
    // the mapping must carry on past the edges and still invert.
    const std::vector<glm::vec2> pixels = {{360, 640}, {0, 0}, {719, 1279}, {100, 900}};
    for (const View& s : views) {
        engine::Camera* camera = MakeCamera(s.position, s.euler);
        camera->SetOrthographic(s.orthographic);
        camera->SetViewport(s.viewport);
        for (const glm::vec2 pixel : pixels) {
            const engine::Ray ray = camera->ScreenPointToRay(pixel.x, pixel.y);
            for (const float along : {1.0f, 25.0f}) {
                const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(along));
                EXPECT_NEAR(back.x, pixel.x, 2e-2f) << s.name;
                EXPECT_NEAR(back.y, pixel.y, 2e-2f) << s.name;
                const glm::vec3 world = camera->ScreenToWorldPoint(back);
                // The z of back is the depth that picks the point on the ray. The tolerance grows
                // with distance, from 0.004 at 1 to 0.052 at 25, since the same pixel error spans
                // more world further out.
                ExpectNear(world, ray.GetPoint(along), 2e-3f * (1 + along), s.name);
            }
        }
        // Removes the camera at once, so the next view starts with none left over in the scene.
        scene.DestroyImmediate(&camera->gameObject());
    }
}

TEST_F(CameraTest, ScreenYRunsDownAndTheCentreLooksForward) {
    engine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Half of 720 by 1280, the middle of the full-screen viewport.
    const engine::Ray centre = camera->ScreenPointToRay(360, 640);
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "centre");
    ExpectNear(centre.origin, {0, 0, camera->NearClipPlane()}, 1e-5f, "origin on the near plane");
    EXPECT_GT(camera->ScreenPointToRay(360, 0).direction.y, 0.0f);     // top of the screen
    EXPECT_LT(camera->ScreenPointToRay(360, 1280).direction.y, 0.0f);  // bottom
    EXPECT_GT(camera->ScreenPointToRay(720, 640).direction.x, 0.0f);   // right
    // The top edge is half the field of view above the axis.
    const glm::vec3 top = camera->ScreenPointToRay(360, 0).direction;
    // Thirty degrees up to the edge means a full vertical field of view of 60 by default.
    EXPECT_NEAR(glm::degrees(std::atan2(top.y, top.z)), 30.0f, 1e-3f);
    // Behind the camera, the distance is negative.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 7}).z, 7.0f, 1e-5f);
    // With a near plane at 0 the perspective depth (z - near) / (far - near) * far / z would be 1
    // at every distance, so the value is refused.
    EXPECT_THROW(camera->SetClipPlanes(0.0f, 10.0f), engine::ArgumentException);
}

TEST_F(CameraTest, MatricesAgreeWithThePointMappings) {
    for (const bool orthographic : {false, true}) {
        engine::Camera* camera = MakeCamera({2, 9, -4}, {50, -20, 0});
        camera->SetOrthographic(orthographic);
        camera->SetClipPlanes(0.5f, 100.0f);
        // The view matrix applies first, then the projection; the order cannot be swapped.
        const glm::mat4 clip = camera->ProjectionMatrix() * camera->ViewMatrix();
        for (const glm::vec3 world :
             {glm::vec3(0, 0, 0), glm::vec3(3, 1, 2), glm::vec3(-4, 0, 7)}) {
            const glm::vec4 c = clip * glm::vec4(world, 1.0f);
            const glm::vec3 ndc = glm::vec3(c) / c.w;
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 720, screen.x, 1e-2f);
            // Y is flipped because it runs up in clip space and down on the screen: an ndc.y of 1
            // is row 0.
            EXPECT_NEAR((1 - ndc.y) * 0.5f * 1280, screen.y, 1e-2f);
            // Depth runs from 0 at the near plane to 1 at the far plane, here 0.5 and 100, a span
            // of 99.5. Orthographic depth is linear, so z = 10 gives about 0.095; perspective
            // multiplies by 100 / z, which makes it about 0.955.
            EXPECT_NEAR(ndc.z,
                        (screen.z - 0.5f) / 99.5f * (orthographic ? 1.0f : 100.0f / screen.z),
                        1e-4f);
        }
        scene.DestroyImmediate(&camera->gameObject());
    }
}

// The way the controls pick: a ray from the game camera through the touch, against a layer.
TEST_F(CameraTest, ATouchPicksWhatTheCameraShowsUnderIt) {
    rt.Layers().SetName(8, "ClickableObjects");
    engine::Camera* camera = MakeCamera({0, 20, -10}, {60, 0, 0});
    engine::GameObject* point = scene.CreateGameObject("Castle");
    point->SetLayer(8);
    point->GetTransform().SetPosition({4, 0, 3});
    point->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    const glm::vec3 onScreen = camera->WorldToScreenPoint({4, 0, 3});
    engine::RaycastHit hit;
    ASSERT_TRUE(rt.Service<engine::Physics>().Raycast(
        camera->ScreenPointToRay(onScreen.x, onScreen.y), hit, engine::Physics::kNoLimit,
        rt.Layers().Mask({"ClickableObjects"})));
    EXPECT_EQ(&hit.collider->gameObject(), point);
    // At the sphere's depth of about 23.8 units, 200 pixels are roughly 4.3 units, well beyond its
    // radius of 1.
    EXPECT_FALSE(rt.Service<engine::Physics>().Raycast(
        camera->ScreenPointToRay(onScreen.x + 200, onScreen.y), hit));
}

TEST_F(CameraTest, TheRenderWorldListsEnabledCameras) {
    engine::RenderWorld& world = rt.Service<engine::RenderWorld>();
    engine::Camera* a = MakeCamera({}, {});
    engine::Camera* b = MakeCamera({}, {});
    EXPECT_EQ(world.Cameras().size(), 2u);
    // An inactive object leaves the list but its camera lives on, and returns to the list when
    // switched on again below.
    a->gameObject().SetActive(false);
    ASSERT_EQ(world.Cameras().size(), 1u);
    EXPECT_EQ(world.Cameras()[0], b);
    scene.DestroyImmediate(&b->gameObject());
    EXPECT_TRUE(world.Cameras().empty());
    a->gameObject().SetActive(true);
    EXPECT_EQ(world.Cameras().size(), 1u);
}

}  // namespace
