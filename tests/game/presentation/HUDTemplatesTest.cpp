// The overlay's shipped templates: every part the elements work with is there, every sprite
// they name is in the atlas, and a template without a part says which.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MissingComponentException.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FollowTarget.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/Village.h"
#include "game/presentation/HUDControlPoint.h"
#include "game/presentation/HUDUnitsGroup.h"
#include "tests/game/presentation/HUDFixture.h"

namespace Project_Valdrum::Tests {
namespace {

// Works on the templates shipped with the game, which the fixture links in, so a change to those
// files can fail these tests.
class HUDTemplatesTest : public ::testing::Test, public HUDFixture {};

TEST_F(HUDTemplatesTest, EveryElementShowsWithEveryPartAndSpriteItNames) {
    UnitInfo look{BonusTypes::ATTACK, "unit_raider", "icon_raider"};
    attack()->SetInfo(&look);
    auto* castle = MakePoint<Castle>("Castle");
    castle->SetGarrison(attack(), 10);
    castle->SetOwner(&human);
    auto* village = MakePoint<Village>("Village", R"({"_unitProduces": "ATTACK"})");
    village->SetGarrison(attack(), 3);
    village->SetOwner(&human);
    SetUpTower(&neutral, 2);
    sessions.SetHumanPlayerUnit(attack());
    // The upgrade button is hidden until its point is selected; the selection brings its sprites
    // into the check.
    controls.Select(village);
    manager->CreateText(&castle->transform(), -3, &human);
    // No group marches here, so a group icon is taken straight from its pool and given just the
    // cameras.
    icons->Obtain("HUDUnitsGroup")->SetCameras(camera, uiCamera);

    ui().BuildDrawList();
    int sprites = 0;
    for (const engine::Widget* widget : ui().Widgets()) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(widget)) {
            EXPECT_NE(sprite->Found(), nullptr)
                << sprite->gameObject().Path() << " shows \"" << sprite->SpriteName() << "\"";
            ++sprites;
        }
    }
    // Without a lower bound the loop would pass with no sprite to check at all.
    EXPECT_GE(sprites, 10);
    // The message after << is built only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(runtime.GetLog().Captured().empty()) << runtime.GetLog().Captured().front();
}

TEST_F(HUDTemplatesTest, APlateWithoutItsCountSaysSo) {
    // The object gets a follow target and the plate itself, but no count label for Init() to find.
    engine::GameObject* bare = scene.CreateGameObject("Bare");
    bare->AddComponent<engine::FollowTarget>();
    auto* plate = bare->AddComponent<HUDControlPoint>();
    auto* village = MakePoint<Village>("Village", R"({"_unitProduces": "ATTACK"})");
    try {
        plate->Init(&village->transform(), village, manager, &colors, &controls);
        FAIL() << "a plate without parts was shown";
    } catch (const engine::MissingComponentException& e) {
        // The message must name both the missing field and the object without it, so that a broken
        // template can be found.
        EXPECT_NE(std::string(e.what()).find("_countLabel"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Project_Valdrum::Tests
