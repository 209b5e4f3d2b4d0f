// The screens around a battle on a real session of the battle scene: unit selection, battle UI,
// result and the next battle, as the table of phases gives them.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/contracts/IMusicManager.h"
#include "game/contracts/IPauseManager.h"
#include "game/contracts/IUnitType.h"
#include "game/screens/MenuForm.h"
#include "game/screens/PauseManager.h"
#include "game/screens/ResultForm.h"
#include "game/screens/UISessionController.h"
#include "game/screens/UIUnitView.h"
#include "game/screens/UnitSelectionForm.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/NamedParameter.h"

namespace {

using namespace Project_Valdrum;

// Start is not part of a constructor, so that a test can first write data of its own. The screens
// pointer is null until Start has run, so View may be used only after it. Clicks go through the
// scene's real buttons, which tests their wiring as well.
class SessionScreensTest : public ::testing::Test, public ValdrumTests::SessionFixture {
  protected:
    // The battle scene with its start-up object and the screens; the first session prepared.
    BaseSessionManager& Start() {
        // Two locations are needed for the next battle to move on: play begins at index 1 and
        // wraps to 0, while a single location would be played again and again.
        PlainLocation("L0", "Ridge");
        PlainLocation("L1", "Meadow");
        BaseSessionManager& session = Load(1, true, true);
        screens = Scene().FindObjectOfType<UISessionController>(true);
        return session;
    }

    engine::GameObject& Object(const std::string& path) { return *Scene().Find(path); }
    UIUnitView& View(int i) {
        return *screens->UnitSelection()->UnitViews()[static_cast<std::size_t>(i)];
    }
    void Press(const std::string& path) { Object(path).GetComponent<engine::Button>()->Click(); }
    const std::string& Text(const std::string& path) {
        return Object(path).GetComponent<engine::Label>()->Text();
    }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    float TimeScale() { return runtime.GetTime().TimeScale(); }

    UISessionController* screens = nullptr;
};

TEST_F(SessionScreensTest, EachMomentOfTheSessionShowsItsScreen) {
    BaseSessionManager& session = Start();
    ASSERT_NE(screens, nullptr);

    // After the session's start: the choice, over a running game.
    EXPECT_FALSE(Shown("UI/BattleUI"));
    EXPECT_TRUE(screens->UnitSelection()->IsOpen());
    EXPECT_FALSE(screens->Result()->IsOpen());
    EXPECT_EQ(TimeScale(), 1.0f);

    // The human's choice: the battle.
    Press("UI/Selection/V1");
    // V1 is the second view, and ATTACK is second once the peasant is left out of the catalogue.
    EXPECT_EQ(session.Players()[0]->UnitType()->BonusType(), BonusTypes::ATTACK);
    EXPECT_TRUE(Shown("UI/BattleUI"));
    EXPECT_FALSE(screens->UnitSelection()->IsOpen());
    EXPECT_FALSE(screens->Result()->IsOpen());
    // The full length of a battle, 300 seconds, in minutes and seconds.
    EXPECT_EQ(Text("UI/BattleUI/Timer"), "5:00") << "shown before the first tick";
    EXPECT_EQ(TimeScale(), 1.0f);

    // The end: the result, over a paused game.
    session.EndSession(nullptr);
    EXPECT_FALSE(Shown("UI/BattleUI"));
    EXPECT_FALSE(screens->UnitSelection()->IsOpen());
    EXPECT_TRUE(screens->Result()->IsOpen());
    EXPECT_EQ(Text("UI/Result/Header"), "[b]Draw[/b]");
    EXPECT_EQ(TimeScale(), 0.0f);

    // The next battle: the choice again, on the next location, and the game runs.
    const int index = session.CurrentLocationIndex();
    Press("UI/Result/Next");
    EXPECT_FALSE(Shown("UI/BattleUI"));
    EXPECT_TRUE(screens->UnitSelection()->IsOpen());
    EXPECT_FALSE(screens->Result()->IsOpen());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_NE(session.CurrentLocationIndex(), index);
    EXPECT_EQ(session.Players().size(), 3u);
    EXPECT_EQ(session.Players()[0]->UnitType(), nullptr) << "a new human, still to choose";
}

TEST_F(SessionScreensTest, TheViewsOfferTheCatalogueWithoutPeasantsNamedAndExplained) {
    Start();
    // The catalogue holds a peasant, a road, an attack and a defence type, in that order.
    const BonusTypes offered[] = {BonusTypes::ROAD, BonusTypes::ATTACK, BonusTypes::DEFENCE};
    const char* names[] = {"Scouts", "Raiders", "Guards"};
    const char* bonuses[] = {"(swift)", "(strong)", "(stout)"};
    // The peasant is the catalogue's first entry and is skipped, so view i shows entry i + 1: V0
    // has the road type and V2 the defence type.
    for (int i = 0; i < 3; ++i) {
        // Fatal on failure, since the next line goes through the pointer.
        ASSERT_NE(View(i).Unit(), nullptr);
        EXPECT_EQ(View(i).Unit()->BonusType(), offered[i]);
        const std::string view = "UI/Selection/V" + std::to_string(i);
        EXPECT_EQ(Text(view + "/Name"), names[i]);
        EXPECT_EQ(Text(view + "/Bonus"), bonuses[i]) << "in brackets, in lower case";
    }
}

TEST_F(SessionScreensTest, ViewsBeyondTheOfferedTypesAreHiddenAndOfferNothing) {
    // Written before Start so that the scene loads this catalogue. Of its two types only DEFENCE
    // may be offered, which fills one of the three views and leaves two empty.
    Write("DataBases/Units", R"({"type": "UnitsDataBase", "fields": {"Units": [
        {"bonusType": "PEASANT", "_initialCount": 10},
        {"bonusType": "DEFENCE", "_initialCount": 50}]}})");
    BaseSessionManager& session = Start();
    EXPECT_EQ(View(0).Unit()->BonusType(), BonusTypes::DEFENCE);
    EXPECT_FALSE(Shown("UI/Selection/V1"));
    EXPECT_FALSE(Shown("UI/Selection/V2"));
    // Select is called on the view itself, going past the hidden button, to show that the view has
    // its own guard against an empty choice.
    View(2).Select();
    EXPECT_EQ(session.Players()[0]->UnitType(), nullptr) << "an empty view chooses nothing";
}

TEST_F(SessionScreensTest, TheHumanWinsAVictoryAnyOtherWinnerIsADefeatNoneADraw) {
    BaseSessionManager& session = Start();
    ResultForm& result = *screens->Result();
    const std::vector<IPlayer*> players = session.Players();
    // The neutral player, at index 2, is in the list too: its victory is as much a defeat for the
    // human as the computer's.
    const std::pair<IPlayer*, const char*> cases[] = {
        {players[0], "victory"}, {players[1], "defeat"}, {players[2], "defeat"}, {nullptr, "draw"}};
    for (const auto& [winner, key] : cases) {
        // ShowResult can be called again and again without ending the session; each call replaces
        // the key of the one before.
        result.ShowResult(winner);
        EXPECT_EQ(result.ShownKey(), key);
    }
    result.ShowResult(players[0]);
    EXPECT_EQ(Text("UI/Result/Header"), "[b]Victory[/b]");
}

TEST_F(SessionScreensTest, ASurrenderFromTheMenuIsADefeatOverAPausedGame) {
    BaseSessionManager& session = Start();
    Press("UI/Selection/V0");
    // The container knows the manager by its interface, but the cast is needed to reach the event
    // of state changes.
    auto* pause = dynamic_cast<PauseManager*>(Container().Resolve<IPauseManager>());
    std::vector<GameStates> states;
    // Listening begins only after the unit has been chosen, so the list holds just what the menu,
    // the surrender and the result cause.
    pause->OnGameStateChange().AddCallable(
        [&](engine::Object*, GameStateChangedEventArgs e) { states.push_back(e.Next()); });
    IPlayer* winner = nullptr;
    session.OnSessionEnd().AddCallable([&](engine::Object*, IPlayer* w) { winner = w; });

    Press("UI/BattleUI/MenuButton");
    EXPECT_TRUE(Shown("UI/Menu"));
    EXPECT_FALSE(Shown("UI/BattleUI/MenuButton"));
    EXPECT_EQ(TimeScale(), 0.0f);
    // The whole chain runs within this click: the menu closes, the session ends with its winner
    // and the result opens.
    Press("UI/Menu/Surrender");

    // The winner started out null, which would also mean a draw, so this proves that the event
    // came and that it named the computer. The players can still be read because the session has
    // ended but has not been cleared.
    EXPECT_EQ(winner, session.Players()[1]) << "the computer player wins";
    EXPECT_FALSE(Shown("UI/Menu"));
    EXPECT_EQ(screens->Result()->ShownKey(), "defeat");
    // Opened, the menu paused; the surrender let the game run, the result paused it again.
    EXPECT_EQ(states, (std::vector{GameStates::Pause, GameStates::InProgress, GameStates::Pause}));
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(SessionScreensTest, CollaboratorsAreCheckedInTheirOrder) {
    Start();
    using valdrum_test::NamedParameter;
    ISessionManager* session = Container().Resolve<ISessionManager>();
    IPauseManager* pause = Container().Resolve<IPauseManager>();
    IMusicManager* music = Container().Resolve<IMusicManager>();
    auto* units = Container().Resolve<UnitsDataBase>();
    // Made directly and not by the scene, so no collaborator has been handed to them before the
    // calls below.
    UISessionController controller;
    UnitSelectionForm selection;
    ResultForm result;
    UI::MenuForm menu;
    EXPECT_EQ(NamedParameter([&] { controller.Construct(nullptr); }), "sessionManager");
    // Each call supplies one more valid argument than the one before it, and the error must name
    // the first that is missing. "nothing" stands for a call that raised no such error.
    EXPECT_EQ(NamedParameter([&] { selection.Construct(nullptr, nullptr); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { selection.Construct(session, nullptr); }), "unitsDB");
    EXPECT_EQ(NamedParameter([&] { selection.Construct(session, units); }), "nothing");
    EXPECT_EQ(NamedParameter([&] { result.Construct(nullptr, nullptr); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { result.Construct(session, nullptr); }), "pauseManager");
    EXPECT_EQ(NamedParameter([&] { menu.Construct(nullptr, nullptr, nullptr); }), "pauseManager");
    EXPECT_EQ(NamedParameter([&] { menu.Construct(pause, nullptr, nullptr); }), "musicManager");
    EXPECT_EQ(NamedParameter([&] { menu.Construct(pause, music, nullptr); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { menu.Construct(pause, music, session); }), "nothing");
}

}  // namespace
