// The shipped ground markers against the shipped battlefield: sprites the atlas has, lying flat
// between the ground and the points, and a shooting area drawn as large as a tower's range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiWorld.h"
#include "game/Game.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerShootingArea.h"
#include "game/presentation/BaseProjector.h"
#include "game/presentation/BattleProjector.h"
#include "game/presentation/BattleProjectorsPool.h"
#include "game/presentation/ProjectorsController.h"
#include "game/presentation/RoadView.h"
#include "game/presentation/SelectProjector.h"

namespace Project_Valdrum::Tests {
namespace {

// Each test gets its own runtime, set up over the shipped resources, and looks at what Resources
// loads. The tests instantiate nothing themselves, so what they compare is the authored data.
class ProjectorTemplatesTest : public ::testing::Test {
  protected:
    ProjectorTemplatesTest() { Game::Setup(runtime, VALDRUM_RESOURCES_DIR); }

    engine::Resources& resources() { return runtime.Service<engine::Resources>(); }

    // The template of that name in the projectors' folder.
    const engine::GameObject* Marker(const std::string& name) {
        for (engine::GameObject* root : resources().LoadAll<engine::GameObject>(
                 BattleProjectorsPool::BATTLE_PROJECTORS_FOLDER)) {
            if (root->Name() == name) {
                return root;
            }
        }
        // ADD_FAILURE, because a fatal ASSERT cannot be used in a function that returns a value.
        // The test runs on after it, so callers check the result for null before they use it.
        ADD_FAILURE() << "no template " << name;
        return nullptr;
    }

    // The selection marker of a battle scene.
    const engine::GameObject* SceneSelectMarker(const std::string& scene) {
        for (const engine::GameObject* root : resources().LoadScene(scene)) {
            if (auto* controller = root->GetComponent<Projectors::ProjectorsController>()) {
                // A controller without a selection marker gives null with no failure recorded
                // here; callers assert on the result. Only the roots themselves are searched, not
                // their children.
                return controller->SelectObj() ? &controller->SelectObj()->gameObject() : nullptr;
            }
        }
        ADD_FAILURE() << scene << " has no projectors controller";
        return nullptr;
    }

    std::vector<engine::GameObject*> Locations() {
        return resources().LoadAll<engine::GameObject>("Prefabs/Locations");
    }

    engine::Runtime runtime;
};

TEST_F(ProjectorTemplatesTest, MarkersLieFlatWithASpriteOfTheAtlas) {
    std::vector<const engine::GameObject*> markers{
        Marker(Projectors::ProjectorsController::BATTLE_PROJECTOR),
        Marker(Projectors::ProjectorsController::SHOOTING_AREA_PROJECTOR)};
    for (const char* scene : {"Scenes/Battle", "Scenes/Practice"}) {
        markers.push_back(SceneSelectMarker(scene));
        ASSERT_NE(markers.back(), nullptr) << scene;
        EXPECT_NE(markers.back()->GetComponent<Projectors::SelectProjector>(), nullptr);
    }
    auto& ui = runtime.Service<engine::UiWorld>();
    for (const engine::GameObject* marker : markers) {
        // The two markers put in by the initialiser have not been checked yet, and the trace below
        // already reads the name.
        ASSERT_NE(marker, nullptr);
        SCOPED_TRACE(marker->Name());
        const auto* sprite = marker->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(ui.FindSprite(engine::SpriteAtlas::OVERLAY, sprite->Sprite()), nullptr);
        // The sprite's face (its local z) points straight up or down.
        const glm::vec3 face = marker->GetTransform().Rotation() * glm::vec3(0, 0, 1);
        // A rotation keeps the length of 1, so a y of 1 or -1 leaves nothing for x and z. Turned
        // 90 degrees about x, (0, 0, 1) becomes (0, -1, 0), and the absolute value accepts it.
        EXPECT_NEAR(std::abs(face.y), 1.0f, 1e-5f);
    }
}

// Under points and units, over the ground and the roads, whatever the depth says.
TEST_F(ProjectorTemplatesTest, MarkersAreDrawnBetweenTheGroundAndThePoints) {
    int lowestMarker = INT_MAX;
    int highestMarker = INT_MIN;
    for (const engine::GameObject* marker :
         {Marker(Projectors::ProjectorsController::BATTLE_PROJECTOR),
          Marker(Projectors::ProjectorsController::SHOOTING_AREA_PROJECTOR),
          SceneSelectMarker("Scenes/Battle")}) {
        ASSERT_NE(marker, nullptr);
        const int order = marker->GetComponent<engine::SpriteRenderer>()->SortingOrder();
        lowestMarker = std::min(lowestMarker, order);
        highestMarker = std::max(highestMarker, order);
    }
    std::vector<engine::GameObject*> above =
        resources().LoadAll<engine::GameObject>("Prefabs/Units");
    // Counts the ground renderers, so that the test cannot pass because none was recognised.
    int below = 0;
    for (engine::GameObject* location : Locations()) {
        for (engine::Renderer* renderer :
             location->GetComponentsInChildren<engine::Renderer>(true)) {
            const engine::GameObject& owner = renderer->gameObject();
            const bool ground =
                owner.GetComponent<RoadView>() || owner.GetComponent<engine::PlaneCollider>();
            const bool point = owner.GetComponentInParent<AbstractControlPoint>() != nullptr;
            SCOPED_TRACE(location->Name() + "/" + owner.Name());
            // Ground takes precedence over point; a renderer that is neither is not held to an
            // order.
            if (ground) {
                // Strictly below the lowest and, for points, strictly above the highest: an equal
                // order would not by itself settle which is drawn on top.
                EXPECT_LT(renderer->SortingOrder(), lowestMarker);
                ++below;
            } else if (point) {
                EXPECT_GT(renderer->SortingOrder(), highestMarker);
            }
        }
    }
    EXPECT_GT(below, 0);
    for (engine::GameObject* unit : above) {
        for (engine::Renderer* renderer : unit->GetComponentsInChildren<engine::Renderer>(true)) {
            EXPECT_GT(renderer->SortingOrder(), highestMarker) << unit->Name();
        }
    }
}

// The disc of the shooting-area sprite, at the scale of a marker under a tower, reaches as far
// on the ground as every shipped tower's range collider.
TEST_F(ProjectorTemplatesTest, TheShootingAreaIsDrawnAsLargeAsTheTowersRange) {
    const engine::GameObject* area =
        Marker(Projectors::ProjectorsController::SHOOTING_AREA_PROJECTOR);
    ASSERT_NE(area, nullptr);
    const auto* renderer = area->GetComponent<engine::SpriteRenderer>();
    // The sprite has to be square, since the steps below use only its width to stand for the
    // radius in every direction.
    EXPECT_FLOAT_EQ(renderer->Size().x, renderer->Size().y);

    // How far out from its centre the picture is covered, as a share of its half width: the
    // last texel of the middle row at least half opaque.
    auto& ui = runtime.Service<engine::UiWorld>();
    const engine::SpriteAtlas::Sprite* sprite =
        ui.FindSprite(engine::SpriteAtlas::OVERLAY, renderer->Sprite());
    ASSERT_NE(sprite, nullptr);
    const engine::TexturePage& page = ui.AtlasPage(engine::SpriteAtlas::OVERLAY);
    const int x0 = static_cast<int>(sprite->rect.x);
    const int width = static_cast<int>(sprite->rect.z);
    const int row = static_cast<int>(sprite->rect.y + sprite->rect.w / 2);
    // Should no texel qualify, last stays at the left edge, covered comes out near -1 and the
    // comparisons below fail.
    int last = x0;
    for (int x = x0; x < x0 + width; ++x) {
        // Four bytes a texel with alpha as the fourth. The middle row starts at row *
        // page.Width(), and x is a column of the whole page, not of the sprite.
        if (page.Pixels()[(row * page.Width() + x) * 4 + 3] >= 128) {
            last = x;
        }
    }
    const float halfWidth = width / 2.0f;
    // last + 1 is the right edge of that texel. With x0 = 0, width = 256 and last = 250 this is
    // (251 - 128) / 128, about 0.96.
    const float covered = (last + 1 - x0 - halfWidth) / halfWidth;
    const float drawn = covered * renderer->Size().x / 2.0f * Projectors::BaseProjector::towerSize;
    // One texel's size on the ground; as the edge is found in whole texels, the comparison allows
    // that much.
    const float texel = renderer->Size().x * Projectors::BaseProjector::towerSize / width;

    int towers = 0;
    for (engine::GameObject* location : Locations()) {
        for (Tower* tower : location->GetComponentsInChildren<Tower>(true)) {
            ++towers;
            SCOPED_TRACE(location->Name() + "/" + tower->gameObject().Name());
            ASSERT_NE(tower->ShootingArea(), nullptr);
            const auto* range =
                tower->ShootingArea()->gameObject().GetComponent<engine::SphereCollider>();
            ASSERT_NE(range, nullptr);
            const engine::Transform& at = range->transform();
            const glm::vec3 scale = at.LossyScale();
            // A ball stays a ball under an uneven scale, so the largest axis counts; a mirrored,
            // negative axis counts by its size.
            const float radius = range->Radius() * std::max({std::abs(scale.x), std::abs(scale.y),
                                                             std::abs(scale.z)});
            // Where the ball meets the ground the tower stands on.
            const float height =
                at.TransformPoint(range->Center()).y - tower->transform().Position().y;
            // The circle the ball cuts out of the ground plane is smaller than the ball when its
            // centre is above or below it: radius 2.5 and height 0.7 give sqrt(6.25 - 0.49) = 2.4.
            // A ball that misses the ground gives NaN, which EXPECT_NEAR rejects.
            const float onGround = std::sqrt(radius * radius - height * height);
            EXPECT_NEAR(drawn, onGround, texel);
        }
    }
    EXPECT_GT(towers, 0);
}

}  // namespace
}  // namespace Project_Valdrum::Tests
