// The plates over the points: their texts, fill and unit icons, and the upgrade button and bar
// of the selected point.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/TowerGarrison.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/Village.h"
#include "game/presentation/ControlPointUpgradeButton.h"
#include "game/presentation/ControlPointUpgradeProgressbar.h"
#include "game/presentation/HUDControlPoint.h"
#include "tests/game/presentation/HUDFixture.h"

namespace Project_Valdrum::Tests {
namespace {

// GoogleTest makes a new object for each test, so every one starts with its own runtime, scene,
// players and pools from HUDFixture. A test sets up its points first, then calls Choose(), since
// the plates are made at that moment, and reads them back through PlateOf().
class HUDControlPointTest : public ::testing::Test, public HUDFixture {
  protected:
    // The looks supply the icon names the plates show, so both are attached before a test makes
    // its first point.
    HUDControlPointTest() {
        attack()->SetInfo(&raiderLook);
        guard.SetInfo(&guardLook);
    }

    // The garrison goes in before the owner, and a capacity above 0 then replaces the village's
    // own; the default 0 leaves that one in force. The five level views are wired so that a
    // village can be levelled up in the tests.
    Village* MakeVillage(IPlayer* owner, int count, int capacity = 0) {
        auto* village = MakePoint<Village>(
            "Village", R"({"_unitProduces": "ATTACK", "_hudTarget": {"path": "Plate"},
                           "_levelViews": [{"path": "L1"}, {"path": "L2"}, {"path": "L3"},
                                           {"path": "L4"}, {"path": "L5"}]})");
        village->SetGarrison(attack(), count);
        village->SetOwner(owner);
        if (capacity > 0) {
            village->Garrison()->SetMaxCount(capacity);
        }
        return village;
    }

    // The plates of the location's points, as a unit choice makes them.
    void Choose() { sessions.SetHumanPlayerUnit(attack()); }

    // Searches the active plates for the one that shows the point, skipping empty handles. The
    // result is null before Choose(), after the session's end, or for a point without a plate, so
    // it is meant for use while plates are out.
    HUDControlPoint* PlateOf(const IControlPoint* point) const {
        for (const auto& plate : manager->ActiveControlPointPlates()) {
            if (plate.Get() && plate.Get()->Point() == point) {
                return plate.Get();
            }
        }
        return nullptr;
    }
    static std::string Text(const HUDControlPoint* plate) { return plate->CountLabel()->Text(); }
    static bool Shown(const engine::Component* part) {
        return part->gameObject().ActiveInHierarchy();
    }
    static engine::Label* Cost(const HUDControlPoint* plate) {
        return plate->GetUpgradeButton()->gameObject().Find("Cost")->GetComponent<engine::Label>();
    }

    UnitInfo raiderLook{BonusTypes::ATTACK, "unit_raider", "icon_raider"};
    UnitInfo guardLook{BonusTypes::DEFENCE, "unit_guard", "icon_guard"};
    UnitType guard{BonusTypes::DEFENCE, 0, 5, 10.0f, 0.3f};
};

TEST_F(HUDControlPointTest, CountsReadAsTheirOwnerAndKindShowThem) {
    // Three ways to read: a neutral village shows the bare count, an owned one its count and
    // capacity, and an owned tower the bare count with a fill.
    Village* free = MakeVillage(&neutral, 5);
    Village* mine = MakeVillage(&human, 5, 20);
    Tower* tower = SetUpTower(&human, 1);
    // 1 unit of 4 gives the fill of 0.25 checked below, although the tower's text leaves the 4
    // out.
    tower->Garrison()->SetMaxCount(4);
    Choose();

    EXPECT_EQ(Text(PlateOf(free)), "[b]5");
    EXPECT_FLOAT_EQ(PlateOf(free)->FillBar()->Value(), 0.0f) << "a neutral point shows no fill";
    EXPECT_EQ(Text(PlateOf(mine)), "[b]5 / 20[/b]");
    EXPECT_FLOAT_EQ(PlateOf(mine)->FillBar()->Value(), 0.25f);
    EXPECT_EQ(PlateOf(mine)->FillBar()->ForegroundColor(), human.Color());
    EXPECT_EQ(Text(PlateOf(tower)), "[b]1");
    EXPECT_FLOAT_EQ(PlateOf(tower)->FillBar()->Value(), 0.25f);

    // The count follows the garrison, and a level-up the capacity it is shown against.
    mine->Garrison()->Add(5);
    EXPECT_EQ(Text(PlateOf(mine)), "[b]10 / 20[/b]");
    EXPECT_FLOAT_EQ(PlateOf(mine)->FillBar()->Value(), 0.5f);
    // LevelUp() raises the level without charging the garrison, so the 10 stays; the capacity is
    // read back from the garrison rather than written out.
    mine->LevelUp();
    EXPECT_EQ(Text(PlateOf(mine)),
              "[b]10 / " + std::to_string(mine->Garrison()->MaxCount()) + "[/b]");

    // Taken, the village wears its captor's colour and text.
    free->SetOwner(&ai);
    free->Garrison()->Add(1);
    EXPECT_EQ(PlateOf(free)->FillBar()->ForegroundColor(), ai.Color());
    EXPECT_EQ(Text(PlateOf(free)),
              "[b]6 / " + std::to_string(free->Garrison()->MaxCount()) + "[/b]");
}

TEST_F(HUDControlPointTest, UnitIconsShowWhatAPointHoldsButNotAtCastlesOrNeutralTowers) {
    Village* free = MakeVillage(&neutral, 3);
    Village* mine = MakeVillage(&human, 3);
    auto* castle = MakePoint<Castle>("Castle");
    castle->SetGarrison(attack(), 10);
    castle->SetOwner(&human);
    Tower* tower = SetUpTower(&neutral, 2);
    Choose();

    const engine::Sprite* icon = PlateOf(mine)->UnitIcon();
    EXPECT_TRUE(Shown(icon));
    EXPECT_EQ(icon->SpriteName(), "icon_raider");
    EXPECT_EQ(icon->GetColor(), human.Color());
    // The shadow is found as the icon's first child, so the order of children in the template
    // matters here.
    EXPECT_EQ(icon->gameObject().Child(0)->GetComponent<engine::Sprite>()->SpriteName(),
              "icon_raider")
        << "the icon's shadow shows the same unit";
    EXPECT_TRUE(Shown(PlateOf(free)->UnitIcon()));
    EXPECT_EQ(PlateOf(free)->UnitIcon()->GetColor(), (ColorRGBA{1, 1, 1, 1}))
        << "a neutral point's icon is not tinted";
    EXPECT_FALSE(Shown(PlateOf(castle)->UnitIcon()));
    EXPECT_FALSE(Shown(PlateOf(tower)->UnitIcon()));

    // A captured tower takes its captors' unit after the change of owner: the icon shows it
    // from the end of that frame on.
    tower->SetOwner(&ai);
    // The change of unit is reached through the tower's own garrison class, and the cast is not
    // checked at run time, so the point has to be a tower.
    static_cast<TowerGarrison*>(tower->Garrison())->ChangeUnit(&guard);
    EXPECT_TRUE(Shown(PlateOf(tower)->UnitIcon()));
    // The change of owner shows the icon at once, but the new unit's sprite is not there until a
    // frame has run.
    EXPECT_NE(PlateOf(tower)->UnitIcon()->SpriteName(), "icon_guard");
    runtime.Frame(0.016f);
    EXPECT_EQ(PlateOf(tower)->UnitIcon()->SpriteName(), "icon_guard");
    EXPECT_EQ(PlateOf(tower)->UnitIcon()->GetColor(), ai.Color());

    // A castle's plate never shows one, whoever holds it.
    castle->SetOwner(&ai);
    runtime.Frame(0.016f);
    EXPECT_FALSE(Shown(PlateOf(castle)->UnitIcon()));
}

TEST_F(HUDControlPointTest, TheSelectedPointOffersItsUpgradeInTheColourOfWhatItCanPay) {
    Village* village = MakeVillage(&human, 9, 30);
    Village* other = MakeVillage(&human, 40, 50);
    // Brings the village to level 2, where an upgrade costs 10, and leaves its 9 units alone: one
    // short of the price.
    village->LevelUp();
    ASSERT_EQ(village->LevelUpCost(), 10);
    Choose();
    HUDControlPoint* plate = PlateOf(village);
    ControlPointUpgradeButton* button = plate->GetUpgradeButton();
    EXPECT_FALSE(Shown(button)) << "nothing is selected at the start";
    EXPECT_FALSE(Shown(plate->GetUpgradeProgressbar()));

    controls.Select(village);
    EXPECT_TRUE(Shown(button));
    // The other village holds 40 units, so a lack of units is not what hides its button.
    EXPECT_FALSE(Shown(PlateOf(other)->GetUpgradeButton())) << "only the selected point's";
    EXPECT_EQ(Cost(plate)->Text(), "10");
    EXPECT_FALSE(button->ShowsActiveColor());
    // Copied now, while the cost can't be paid, to compare with the colours after the tenth unit
    // and after the payment.
    const ColorRGBA disabled = Cost(plate)->GetColor();
    // Garrison 9, cost 10: a tap does nothing.
    button->GetButton()->Click();
    EXPECT_EQ(village->Garrison()->UnitsCount(), 9);
    EXPECT_FALSE(village->UpgradeInProgress());
    // The tenth unit turns the cost active without a tap.
    village->Garrison()->Add(1);
    EXPECT_TRUE(button->ShowsActiveColor());
    EXPECT_NE(Cost(plate)->GetColor(), disabled);

    // Garrison 10, cost 10: a tap pays, starts the upgrade and puts the bar in the button's place.
    button->GetButton()->Click();
    EXPECT_EQ(village->Garrison()->UnitsCount(), 0);
    EXPECT_TRUE(village->UpgradeInProgress());
    // 10 - 10 = 0 units are below the cost again, so the colour goes back to the disabled one
    // although the button is hidden.
    EXPECT_FALSE(button->ShowsActiveColor());
    EXPECT_EQ(Cost(plate)->GetColor(), disabled);
    EXPECT_FALSE(Shown(button));
    EXPECT_TRUE(Shown(plate->GetUpgradeProgressbar()));

    // Deselected, every plate hides both; selected while upgrading, the bar is back.
    controls.Deselect();
    EXPECT_FALSE(Shown(button));
    EXPECT_FALSE(Shown(plate->GetUpgradeProgressbar()));
    controls.Select(village);
    EXPECT_FALSE(Shown(button));
    EXPECT_TRUE(Shown(plate->GetUpgradeProgressbar()));
}

TEST_F(HUDControlPointTest, TheBarFillsWithTheUpgradeAndTheButtonReturnsWithTheNextCost) {
    Village* village = MakeVillage(&human, 30, 40);
    Choose();
    HUDControlPoint* plate = PlateOf(village);
    controls.Select(village);
    plate->GetUpgradeButton()->GetButton()->Click();
    ControlPointUpgradeProgressbar* bar = plate->GetUpgradeProgressbar();
    ASSERT_TRUE(Shown(bar));
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);

    // 0.025 a tick of 0.1 s; the 41st report is past 4 s, and the bar goes before the level-up.
    Frames(1);
    EXPECT_NEAR(bar->Value(), 0.025f, 1e-5f);
    // 1 + 19 = 20 ticks of 0.025 make 0.5; the wider tolerance leaves room for rounding over more
    // ticks.
    Frames(19);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    // Tick 40 brings the upgrade to 4 s but not past it, so the bar is still up; tick 41 ends it.
    Frames(20);
    EXPECT_TRUE(Shown(bar));
    Frames(1);
    EXPECT_FALSE(Shown(bar));
    // 41 ticks of 0.025 would be 1.025; the bar stops at its full value of 1 and still holds it
    // while hidden.
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_EQ(village->Level(), 2);

    // The level-up brings the button back, at the next level's cost.
    EXPECT_TRUE(Shown(plate->GetUpgradeButton()));
    EXPECT_EQ(Cost(plate)->Text(), "10");
    EXPECT_EQ(plate->GetUpgradeButton()->UpgradeCost(), 10);

    // At the top level there is nothing left to buy.
    while (village->Level() < village->MAX_LEVEL()) {
        // Direct level-ups skip the payment and the 4 s wait, and the point stays selected, so the
        // button has to go without a new selection.
        village->LevelUp();
    }
    EXPECT_FALSE(Shown(plate->GetUpgradeButton()));
    // Selecting afresh is the other way to the button, and it has to respect the top level as
    // well.
    controls.Deselect();
    controls.Select(village);
    EXPECT_FALSE(Shown(plate->GetUpgradeButton()));
}

TEST_F(HUDControlPointTest, OneTapIsOneClickHoweverOftenTheButtonIsOffered) {
    Village* village = MakeVillage(&human, 12, 40);
    Choose();
    // Each selection offers the button again; a click handler added every time would leave several
    // behind for the one tap.
    for (int i = 0; i < 3; ++i) {
        controls.Select(village);
        controls.Deselect();
    }
    controls.Select(village);
    engine::Button* button = PlateOf(village)->GetUpgradeButton()->GetButton();
    EXPECT_EQ(button->OnClick().Count(), 1u);
    EXPECT_TRUE(button->Actions().empty()) << "authored actions give way to the upgrade";
    button->Click();
    // Level 1 costs 5, so 12 - 5 = 7. A second payment would leave 2.
    EXPECT_EQ(village->Garrison()->UnitsCount(), 7) << "paid once";

    // In the next session the plates come from the pool, and the button still works.
    sessions.EndSession(nullptr);
    // 7 + 5 = 12 units cover level 2's cost of 10 in the next session.
    village->Garrison()->Add(5);
    // 50 ticks are 5 s, more than the 4 s of the upgrade under way, so the last check is meant to
    // see a new one.
    Frames(50);
    Choose();
    controls.Select(village);
    engine::Button* again = PlateOf(village)->GetUpgradeButton()->GetButton();
    EXPECT_EQ(again, button) << "the same plate, back from the pool";
    EXPECT_EQ(again->OnClick().Count(), 1u);
    again->Click();
    EXPECT_TRUE(village->UpgradeInProgress());
}

TEST_F(HUDControlPointTest, OnlyTheButtonTakesTouchesWhereItShows) {
    Village* village = MakeVillage(&human, 12, 40);
    village->transform().SetPosition({-1.0f, 0.0f, -1.0f});
    Choose();
    HUDControlPoint* plate = PlateOf(village);
    // No frame runs here, so the layout is asked for by hand before screen positions are read.
    ui().Layout();
    const glm::vec2 count = plate->CountLabel()->ScreenCenter();
    EXPECT_EQ(ui().HitTest(count), nullptr) << "plates let touches through to the point";

    controls.Select(village);
    ui().Layout();
    engine::Button* button = plate->GetUpgradeButton()->GetButton();
    const glm::vec2 at = button->GetWidget()->ScreenCenter();
    EXPECT_EQ(ui().ButtonAt(at), button);
    EXPECT_GT(glm::distance(at, count), 30.0f) << "the button is clear of the count";
    controls.Deselect();
    // The spot is the one saved above, and no new layout is made: hiding the button must be enough
    // to stop it taking touches.
    EXPECT_EQ(ui().ButtonAt(at), nullptr);
}

}  // namespace
}  // namespace Project_Valdrum::Tests
