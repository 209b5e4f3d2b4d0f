// The overlay manager: plates and health bars for a session, icons over marching groups,
// castle damage as floating numbers, and everything back in the pools at the session's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FollowTarget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/battlefield/Village.h"
#include "game/contracts/DamageEvent.h"
#include "game/movement/MovementTypes.h"
#include "game/movement/PathWithoutRoad.h"
#include "game/movement/UnitGroupsFactory.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsFactory.h"
#include "game/movement/UnitsGroup.h"
#include "game/movement/UnitsPool.h"
#include "game/presentation/HUDCastleHealth.h"
#include "game/presentation/HUDControlPoint.h"
#include "game/presentation/HUDText.h"
#include "game/presentation/HUDUnitsGroup.h"
#include "game/presentation/RenderersWrapper.h"
#include "tests/game/presentation/HUDFixture.h"
#include "tests/support/NamedParameter.h"

namespace Project_Valdrum::Tests {
namespace {

using valdrum_test::NamedParameter;

// A human castle and a human village stand ready for every test, and both hold attack() units. The
// overlay stays empty until a test calls SetHumanPlayerUnit(), and that is when the manager takes
// plates and bars from the pools.
class HUDManagerTest : public ::testing::Test, public HUDFixture {
  protected:
    HUDManagerTest() {
        engine::PhysicsTypes::Register(runtime.Service<engine::ComponentRegistry>());
        MovementTypes::Register(runtime.Service<engine::ComponentRegistry>());
        // A look with a marching unit for each type that marches here.
        for (const char* name : {"unit_raider", "unit_scout"}) {
            // Detached looks belong to no scene; unitLooks owns them, while the views below are
            // given the bare pointers.
            auto look = engine::GameObject::CreateDetached(name);
            look->AddComponent<UnitInGroup>();
            look->AddComponent<RenderersWrapper>();
            unitLooks.push_back(std::move(look));
        }
        views.Units().emplace_back(BonusTypes::ATTACK, "unit_raider", "icon_raider", 3, false, 0.1f,
                                   unitLooks[0].get());
        views.Units().emplace_back(BonusTypes::ROAD, "unit_scout", "icon_scout", 3, false, 0.1f,
                                   unitLooks[1].get());
        // Addresses into Units() are taken after both entries are in, because adding to the
        // container may move those already there.
        attack()->SetInfo(&views.Units()[0]);
        quiet.SetInfo(&views.Units()[1]);

        // The castle names an anchor for its plate and the village does not, so the plate test
        // sees both cases.
        home = MakePoint<Castle>("Castle", R"({"_hudTarget": {"path": "Plate"}})");
        home->SetGarrison(attack(), 30);
        home->SetOwner(&human);
        mill = MakePoint<Village>("Village", R"({"_unitProduces": "ATTACK"})");
        mill->transform().SetPosition({2.0f, 0.0f, 0.0f});
        mill->SetGarrison(attack(), 4);
        mill->SetOwner(&human);
    }

    // Groups that march from the castle to the mill.
    UnitsGroup* March(IUnitType* unit, int count) {
        // The pool and factories are made at the first march and kept, with groups as the mark
        // that they exist; later marches share them.
        if (!groups) {
            unitsPool = scene.CreateGameObject("UnitsPool")->AddComponent<UnitsPool>();
            unitsPool->Construct(&views);
            unitsFactory = std::make_unique<UnitsFactory>(unitsPool, bus);
            groups =
                std::make_unique<UnitGroupsFactory>(unitsPool, unitsFactory.get(), bus, &sessions);
        }
        return dynamic_cast<UnitsGroup*>(groups->Create(
            &human, unit,
            std::make_unique<PathWithoutRoad>(home, mill, PathWithoutRoad::Chain{home, mill}),
            count));
    }

    // Damage goes through the bus with the castle's transform as its place, so the tests cover the
    // manager's subscription and not just its text creation.
    void Damage(int damage, IPlayer* owner) {
        bus->Publish(Events::DamageEvent(&home->transform(), damage, owner));
    }
    const HUDText* LastText() const { return manager->ActiveTexts().back().Get(); }

    // Members are destroyed in reverse order, so the group factory goes before the units factory
    // it was given, and the views before the looks they were given. Keep this order.
    std::vector<std::unique_ptr<engine::GameObject>> unitLooks;
    UnitsViewsDatabase views;
    UnitType quiet{BonusTypes::ROAD, 0, 5, 10.0f, 0.3f, false};
    Castle* home = nullptr;
    Village* mill = nullptr;
    UnitsPool* unitsPool = nullptr;
    std::unique_ptr<UnitsFactory> unitsFactory;
    std::unique_ptr<UnitGroupsFactory> groups;
};

TEST_F(HUDManagerTest, AUnitChoiceMakesAPlatePerPointAndAHealthBarPerCastle) {
    EXPECT_TRUE(manager->ActiveControlPointPlates().empty()) << "empty until the choice";
    sessions.SetHumanPlayerUnit(attack());
    // ASSERT stops the test here on a wrong count, since the next lines index both entries. They
    // come in the order the points were made.
    ASSERT_EQ(manager->ActiveControlPointPlates().size(), 2u);
    EXPECT_EQ(manager->ActiveControlPointPlates()[0].Get()->Point(), home);
    EXPECT_EQ(manager->ActiveControlPointPlates()[1].Get()->Point(), mill);
    EXPECT_EQ(manager->ActiveControlPointPlates()[0].Get()->uiFollow()->Target(),
              home->HUDTarget());
    EXPECT_EQ(manager->ActiveControlPointPlates()[1].Get()->uiFollow()->Target(),
              &mill->transform())
        << "a point without a plate anchor carries its plate itself";

    ASSERT_EQ(manager->ActiveCastleHealth().size(), 1u);
    HUDCastleHealth* bar = manager->ActiveCastleHealth()[0].Get();
    EXPECT_EQ(bar->GetCastle(), home);
    EXPECT_FLOAT_EQ(bar->Bar()->Value(), 1.0f);
    EXPECT_EQ(bar->Bar()->ForegroundColor(), human.Color());
    // A full bar is 1.0; taking 37 off leaves 63 of 100, so 0.63. The bar follows the health value
    // itself, without a frame.
    home->CurrentHealth().SetValue(home->CurrentHealth().Value() - 37);
    EXPECT_FLOAT_EQ(bar->Bar()->Value(), 0.63f);
}

TEST_F(HUDManagerTest, CastleDamageFloatsAsItsMagnitudeInTheOwnersColour) {
    sessions.SetHumanPlayerUnit(attack());
    int announced = 0;
    // Added after the choice, so the plates and the bar it made are not counted, just the three
    // texts.
    manager->OnCreateHUD().AddCallable([&](engine::Object*, IHUDObject*) { ++announced; });
    // The sign shown does not come from the damage's sign: 7 and -7 both read "-7" in the owner's
    // colour, and 0 reads "+0" in the positive colour.
    const struct {
        int damage;
        const char* text;
        ColorRGBA color;
    } cases[] = {
        {7, "[b]-7[/b]", human.Color()},
        {-7, "[b]-7[/b]", human.Color()},
        {0, "[b]+0[/b]", colors.HumanPositiveColor()},
    };
    for (const auto& c : cases) {
        Damage(c.damage, &human);
        EXPECT_EQ(LastText()->GetLabel()->Text(), c.text) << c.damage;
        EXPECT_EQ(LastText()->GetLabel()->GetColor(), c.color) << c.damage;
    }
    EXPECT_EQ(manager->ActiveTexts().size(), 3u);
    EXPECT_EQ(announced, 3);

    // Without an owner nothing shows; the log says why.
    Damage(3, nullptr);
    EXPECT_EQ(manager->ActiveTexts().size(), 3u);
    ASSERT_FALSE(runtime.GetLog().Captured().empty());
    EXPECT_EQ(runtime.GetLog().Captured().back(), "Can't create HUD text because 'owner' is null!");
}

TEST_F(HUDManagerTest, ATextGoesBackToItsPoolAfterOneAndAHalfSeconds) {
    sessions.SetHumanPlayerUnit(attack());
    Damage(1, &human);
    // The pointer outlives the text's time on screen, because the pool switches the object off and
    // keeps it.
    const HUDText* text = LastText();
    // 14 ticks of 0.1 s make 1.4 s and 2 more make 1.6 s: one check on each side of 1.5 s, clear
    // of rounding at the limit itself.
    Frames(14);
    EXPECT_EQ(manager->ActiveTexts().size(), 1u);
    EXPECT_TRUE(text->gameObject().ActiveSelf());
    Frames(2);
    EXPECT_TRUE(manager->ActiveTexts().empty());
    EXPECT_FALSE(text->gameObject().ActiveSelf());
    Damage(2, &human);
    EXPECT_EQ(LastText(), text) << "the next number reuses it";
}

TEST_F(HUDManagerTest, GroupsCarryAnIconWhenTheirUnitTypeAsksForOne) {
    sessions.SetHumanPlayerUnit(attack());
    UnitsGroup* raiders = March(attack(), 6);
    March(&quiet, 3);
    ASSERT_EQ(manager->ActiveUnitsIcons().size(), 1u) << "a type without CreateHUD has none";
    HUDUnitsGroup* icon = manager->ActiveUnitsIcons()[0].Get();
    EXPECT_EQ(icon->Group(), raiders);
    EXPECT_EQ(icon->Icon()->SpriteName(), "icon_raider");
    EXPECT_EQ(icon->uiFollow()->Target(), &raiders->Units().front()->transform());

    // When its first unit dies the icon moves on to the next one.
    UnitInGroup* first = raiders->Units().front();
    Frames(3);
    first->Dead();
    Frames(1);
    ASSERT_FALSE(raiders->Units().empty());
    EXPECT_EQ(icon->uiFollow()->Target(), &raiders->Units().front()->transform());

    // It goes when the first of them joins the mill.
    for (int frame = 0; frame < 200 && !manager->ActiveUnitsIcons().empty(); ++frame) {
        // The loop gives up after 200 ticks, or 20 s, so a group that does not arrive fails the
        // check below instead of hanging the test.
        Frames(1);
    }
    EXPECT_TRUE(manager->ActiveUnitsIcons().empty());
    EXPECT_FALSE(icon->gameObject().ActiveSelf());
}

TEST_F(HUDManagerTest, TheSessionsEndTakesEveryElementBackAtOnce) {
    sessions.SetHumanPlayerUnit(attack());
    March(attack(), 6);
    Damage(1, &human);
    Damage(2, &human);
    // Kept across the session's end to look at the plate once it is back in its pool. Entry 1 is
    // the mill's.
    HUDControlPoint* plate = manager->ActiveControlPointPlates()[1].Get();
    sessions.EndSession(nullptr);
    EXPECT_TRUE(manager->ActiveTexts().empty());
    EXPECT_TRUE(manager->ActiveControlPointPlates().empty());
    EXPECT_TRUE(manager->ActiveCastleHealth().empty());
    EXPECT_TRUE(manager->ActiveUnitsIcons().empty());
    for (engine::GameObject* pool :
         {&texts->gameObject(), &plates->gameObject(), &bars->gameObject(), &icons->gameObject()}) {
        // Walks the pools' own children, not the manager's lists, so an element dropped from a
        // list but left on screen is found.
        for (const auto& element : pool->Children()) {
            EXPECT_FALSE(element->ActiveSelf()) << element->Path();
        }
    }
    // The plates let go of their points: the garrison's changes reach them no more.
    const std::string before = plate->CountLabel()->Text();
    mill->Garrison()->Add(10);
    EXPECT_EQ(plate->CountLabel()->Text(), before);
    EXPECT_EQ(plate->Point(), nullptr);

    // The next choice takes the same elements out again.
    sessions.SetHumanPlayerUnit(attack());
    EXPECT_EQ(manager->ActiveControlPointPlates()[0].Get()->gameObject().Parent(),
              &plates->gameObject());
    // Still two plates in the pool for two points: none was created for the second choice.
    EXPECT_EQ(plates->gameObject().ChildCount(), 2u);
}

TEST_F(HUDManagerTest, MissingCollaboratorsAreNamedInTheOrderTheyAreChecked) {
    // With every collaborator from the i-th on missing, the i-th is the one named.
    const auto construct = [&](int first) {
        // k is an argument's place in the order of checks, not in the parameter list: bars is the
        // fourth argument but is checked eighth, so it has 7. With first = 3 the first three
        // checked are given, and gameCamera, names[3], is the one reported.
        const auto keep = [first](int k, auto* given) { return k < first ? given : nullptr; };
        return NamedParameter([&] {
            auto* hud = scene.CreateGameObject("Other")->AddComponent<HUDManager>();
            hud->Construct(keep(0, &sessions), keep(1, texts), keep(2, plates), keep(7, bars),
                           keep(3, camera), keep(4, uiCamera), keep(5, &controls), keep(6, bus),
                           keep(8, &colors), keep(9, icons));
        });
    };
    const char* names[] = {
        "sessionManager", "hudTextsPool",     "hudControlPointsPool", "gameCamera",
        "uiCamera",       "controlsManager",  "battleEventsBus",      "hudCastleHealthPool",
        "colorScheme",    "hudUnitsGroupPool"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(construct(i), names[i]);
    }
    // The highest place is 9, so 10 keeps everything and no parameter is named.
    EXPECT_EQ(construct(10), "nothing");
}

}  // namespace
}  // namespace Project_Valdrum::Tests
