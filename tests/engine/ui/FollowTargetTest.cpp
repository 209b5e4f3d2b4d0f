/*
 * Checks that a widget tied to a transform in the world is laid out where the world camera sees
 * that transform, on screens of different size. Layout does the moving, so each test changes the
 * scene, calls Layout and then reads the widgets. The expected place comes from the camera's own
 * projection, worked out apart from the interface.
 */
#include "engine/ui/FollowTarget.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiCamera.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// The battle camera's kind of view: from above and behind, looking down at the field.
class FollowTargetTest : public ui_test::UiFixture {
  protected:
    FollowTargetTest() {
        engine::GameObject* eye = scene.CreateGameObject("GameCamera");
        eye->GetTransform().SetPosition({0, 17.44f, -8.8f});
        eye->GetTransform().SetEulerAngles({64, 0, 0});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetFieldOfView(34);
        uiCamera = scene.CreateGameObject("HUDCamera")->AddComponent<engine::UiCamera>();
        point = scene.CreateGameObject("Mill");
        point->GetTransform().SetPosition({1.5f, 0.0f, 2.0f});
        // The target hangs 0.8 above its parent, so moving the parent moves it, and destroying the
        // parent takes it along.
        target = scene.CreateGameObject("HUDTarget", point);
        target->GetTransform().SetLocalPosition({0, 0.8f, 0});

        plate = Add<engine::FollowTarget>("Plate", nullptr, {0, 0}, {0, 0});
        // With no size and a centred pivot, the plate's centre is the followed point itself.
        plate->SetPivot({0.5f, 0.5f});
        plate->SetCameras(camera, uiCamera);
        plate->SetTarget(&target->GetTransform());
        bar = Add<engine::Widget>("Bar", &plate->gameObject(), {0, 30}, {80, 10});
        bar->SetAnchor({0.5f, 0.5f});
        bar->SetPivot({0.5f, 0.5f});
    }

    glm::vec2 Seen(const engine::GameObject* o) const {
        const glm::vec3 s = camera->WorldToScreenPoint(o->GetTransform().Position());
        return {s.x, s.y};
    }

    engine::Camera* camera = nullptr;
    engine::UiCamera* uiCamera = nullptr;
    engine::GameObject* point = nullptr;
    engine::GameObject* target = nullptr;
    engine::FollowTarget* plate = nullptr;
    engine::Widget* bar = nullptr;
};

TEST_F(FollowTargetTest, AWidgetStaysOverItsTargetThroughBothCameras) {
    ui().Layout();
    const glm::vec2 seen = Seen(target);
    EXPECT_NEAR(plate->ScreenCenter().x, seen.x, 1e-3f);
    EXPECT_NEAR(plate->ScreenCenter().y, seen.y, 1e-3f);
    EXPECT_NEAR(bar->ScreenCenter().y, seen.y + 30.0f, 1e-3f) << "children come along";

    // A smaller screen: the same place on the picture, in its own pixels.
    rt.GetInput().SetScreenSize({360, 640});
    point->GetTransform().SetPosition({-1.0f, 0.0f, 4.0f});
    ui().Layout();
    EXPECT_NEAR(plate->ScreenCenter().x, Seen(target).x, 1e-3f);
    EXPECT_NEAR(plate->ScreenCenter().y, Seen(target).y, 1e-3f);
    // The offset of 30 is in interface units, which are half a pixel each on this screen, hence
    // 15.
    EXPECT_NEAR(bar->ScreenCenter().y, Seen(target).y + 15.0f, 1e-3f);
}

TEST_F(FollowTargetTest, BehindTheCameraItHidesAndAGoneTargetLeavesItWhereItWas) {
    // The target ends up 23.36 above and 21.2 behind the eye, about 30 units behind it along its
    // view direction.
    point->GetTransform().SetPosition({0, 40.0f, -30.0f});  // above and behind the eye
    ui().Layout();
    EXPECT_FALSE(plate->IsShown());
    // The bar follows nothing itself and is hidden through its parent.
    EXPECT_FALSE(bar->IsShown());

    point->GetTransform().SetPosition({0, 0, 0});
    ui().Layout();
    EXPECT_TRUE(bar->IsShown());
    const glm::vec2 last = plate->ScreenCenter();
    scene.DestroyImmediate(point);
    // The plate was given a plain pointer to the transform, yet it reads as null once that object
    // is destroyed, so the next Layout has nothing stale to follow.
    EXPECT_EQ(plate->Target(), nullptr);
    ui().Layout();
    EXPECT_EQ(plate->ScreenCenter(), last);
    EXPECT_TRUE(plate->IsShown());
}

}  // namespace
