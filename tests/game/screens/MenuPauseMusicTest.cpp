// The in-game menu and the two managers it drives: the pause of game time and the music switch
// kept in the settings store.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Audio.h"
#include "engine/platform/PlaylistController.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "game/contracts/IMusicManager.h"
#include "game/screens/MenuForm.h"
#include "game/screens/MusicManager.h"
#include "game/screens/PauseManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using namespace Project_Valdrum;

// The managers are made by hand in an empty scene of a bare runtime, without the battle scene of
// the menu tests below. The scene is a reference into the runtime, and members are initialised in
// the order of declaration, so the runtime has to stay declared before it.
class PauseAndMusicTest : public ::testing::Test {
  protected:
    PauseAndMusicTest() { rt.GetLog().SetCapture(true); }

    template <class T>
    T* Make(const std::string& name) {
        return scene.CreateGameObject(name)->AddComponent<T>();
    }
    engine::Settings& Settings() { return rt.Service<engine::Settings>(); }
    bool Muted() { return rt.Service<engine::Audio>().Music().IsMuted(); }

    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Battle");
};

// Five calls give five events. A repeated Pause reports Pause to Pause, so a listener must compare
// the two states itself if it cares only about real changes.
TEST_F(PauseAndMusicTest, PauseAndUnpauseSetTheTimeScaleAndTellWhatChangedEvenWhenNothingDid) {
    auto* pause = Make<PauseManager>("PauseManager");
    EXPECT_EQ(pause->CurrentState(), GameStates::Pause) << "the enumeration's first value";
    std::vector<std::pair<GameStates, GameStates>> changes;
    pause->OnGameStateChange().AddCallable([&](engine::Object*, GameStateChangedEventArgs e) {
        changes.emplace_back(e.Previous(), e.Next());
    });
    // The initial value serves as the previous state here: the first event reads Pause to
    // InProgress although nobody has paused the game.
    pause->Unpause();
    EXPECT_EQ(rt.GetTime().TimeScale(), 1.0f);
    pause->Pause();
    EXPECT_EQ(rt.GetTime().TimeScale(), 0.0f);
    pause->Pause();
    pause->Unpause();
    pause->Unpause();
    using G = GameStates;
    EXPECT_EQ(changes, (std::vector<std::pair<G, G>>{{G::Pause, G::InProgress},
                                                     {G::InProgress, G::Pause},
                                                     {G::Pause, G::Pause},
                                                     {G::Pause, G::InProgress},
                                                     {G::InProgress, G::InProgress}}));
    EXPECT_EQ(pause->CurrentState(), GameStates::InProgress);
    EXPECT_TRUE(pause->gameObject().IsPersistent());
}

TEST_F(PauseAndMusicTest, TheStoredSwitchReadsOnForOneOrNothingAndOffForAnythingElse) {
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, true}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        // The case before left a number in the store, so the key is removed first; otherwise the
        // absent case could not be told from it.
        Settings().DeleteKey(MusicManager::MUSIC_KEY);
        if (stored) {
            Settings().SetInt(MusicManager::MUSIC_KEY, *stored);
        }
        // Each case needs a new manager, because one that has read the switch keeps its answer.
        auto* music = Make<MusicManager>("MusicManager");
        EXPECT_EQ(music->MusicIsOn(), on) << (stored ? std::to_string(*stored) : "absent");
        // Read once a run: the store changing behind it changes nothing.
        Settings().SetInt(MusicManager::MUSIC_KEY, on ? 0 : 1);
        EXPECT_EQ(music->MusicIsOn(), on);
        // Removed at once, not at some later frame, so that the next case doesn't run beside a
        // manager of the same name.
        scene.DestroyImmediate(&music->gameObject());
    }
}

TEST_F(PauseAndMusicTest, SwitchingMutesThePlaylistStoresTheChoiceAndTellsTheListeners) {
    // The playlist's object must bear the name MusicManager publishes; compare the test without a
    // playlist, where the switch leaves the music unmuted.
    auto* playlist = Make<engine::PlaylistController>(MusicManager::PLAYLIST_OBJECT);
    auto* music = Make<MusicManager>("MusicManager");
    std::vector<bool> told;
    music->OnChangeMusicVolume().AddCallable([&](engine::Object*, bool on) { told.push_back(on); });
    // A frame of zero length lets the components do their first-frame work while game time stands
    // still.
    rt.Frame(0.0f);
    EXPECT_FALSE(Muted()) << "music is on on the first run";

    music->SetMusic(false);
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(playlist->IsMuted());
    EXPECT_EQ(Settings().GetInt(MusicManager::MUSIC_KEY), 0);
    EXPECT_FALSE(music->MusicIsOn());
    music->SetMusic(true);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Settings().GetInt(MusicManager::MUSIC_KEY), 1);
    // The listener was there before the first frame, yet only the two SetMusic calls are in the
    // list: reading the stored state at the start is not announced.
    EXPECT_EQ(told, (std::vector{false, true}));
}

TEST_F(PauseAndMusicTest, AStoredOffMutesTheMusicFromTheStart) {
    // Stored before the manager exists, since the switch is read only once.
    Settings().SetInt(MusicManager::MUSIC_KEY, 0);
    Make<engine::PlaylistController>(MusicManager::PLAYLIST_OBJECT);
    auto* music = Make<MusicManager>("MusicManager");
    rt.Frame(0.0f);
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(music->gameObject().IsPersistent());
}

TEST_F(PauseAndMusicTest, WithoutAPlaylistTheSwitchStillWorksAndIsStored) {
    auto* music = Make<MusicManager>("MusicManager");
    rt.Frame(0.0f);
    music->SetMusic(false);
    EXPECT_FALSE(music->MusicIsOn());
    EXPECT_EQ(Settings().GetInt(MusicManager::MUSIC_KEY), 0);
    // The choice and the mute are separate states: the first is kept and stored even when there is
    // no playlist to apply it to.
    EXPECT_FALSE(Muted()) << "no playlist of the scene's to mute";
}

// The menu of the battle scene, with the texts of a language.
class MenuTest : public ::testing::Test, public ValdrumTests::SessionFixture {
  protected:
    // The location and the Russian texts are written before Load, so that the scene comes up with
    // them. The click on the first unit view at the end begins the battle; until then the battle
    // UI, and the menu button in it, would be hidden.
    MenuTest() {
        PlainLocation("L0", "Meadow");
        Write("Localization/RU", R"({"music": "Музыка: {0}", "on": "вкл", "off": "выкл"})");
        Load(1, true, true);
        menu = Scene().FindObjectOfType<UI::MenuForm>(true);
        Scene().Find("UI/Selection/V0")->GetComponent<engine::Button>()->Click();
    }
    const std::string& MusicLabel() {
        return Scene().Find("UI/Menu/Music")->GetComponent<engine::Label>()->Text();
    }
    bool Shown(const std::string& path) { return Scene().Find(path)->ActiveInHierarchy(); }
    engine::Settings& Settings() { return runtime.Service<engine::Settings>(); }

    UI::MenuForm* menu = nullptr;
};

TEST_F(MenuTest, OpenPausesAndNamesTheMusicStateInColourSwitchingStoresIt) {
    menu->Open();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(Shown("UI/BattleUI/MenuButton"));
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0.0f);
    // Only the state word is coloured, green 5DE362 for on and grey AEAEAE for off, and [-] ends
    // the colour.
    EXPECT_EQ(MusicLabel(), "Music: [5DE362]ON[-]");

    // The label is rewritten while the menu stays open, and the store follows in the same call,
    // without a frame in between.
    menu->SwitchMusic();
    EXPECT_EQ(MusicLabel(), "Music: [AEAEAE]OFF[-]");
    EXPECT_EQ(Settings().GetInt(MusicManager::MUSIC_KEY), 0);

    menu->Close();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(Shown("UI/BattleUI/MenuButton"));
    EXPECT_EQ(runtime.GetTime().TimeScale(), 1.0f);
    // Closed, the menu no longer follows the switch.
    Container().Resolve<IMusicManager>()->SetMusic(true);
    EXPECT_EQ(MusicLabel(), "Music: [AEAEAE]OFF[-]");
}

TEST_F(MenuTest, TheStateWordIsTheLanguagesInCapitals) {
    // Set before Open, so the label is Russian from the moment it is filled.
    runtime.Service<engine::Localization>().SetLanguage("RU");
    menu->Open();
    // The text "Музыка: {0}" takes the word "вкл" raised to "ВКЛ" and wrapped in its colour.
    // Raising only ASCII letters would leave the Cyrillic word small, which the English test can't
    // show.
    EXPECT_EQ(MusicLabel(), "Музыка: [5DE362]ВКЛ[-]");
    menu->SwitchMusic();
    EXPECT_EQ(MusicLabel(), "Музыка: [AEAEAE]ВЫКЛ[-]");
}

TEST_F(MenuTest, EscapeAndTheBackKeyOpenAndCloseTheMenuDuringABattle) {
    engine::Input& input = runtime.GetInput();
    // One press is a frame with the key down and a frame with it up. Each change follows its own
    // NewFrame, so that the next press of the same key counts as new and not as the key still
    // being held.
    const auto press = [&](engine::KeyCode key) {
        input.NewFrame();
        input.SetKey(key, true);
        runtime.Frame(1.0f / 60.0f);
        input.NewFrame();
        input.SetKey(key, false);
        runtime.Frame(1.0f / 60.0f);
    };
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(menu->IsOpen());
    // The menu has stopped game time by now, so its look at the keys must not depend on the time
    // scale, or it could never be closed this way.
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->IsOpen());
    press(engine::KeyCode::Back);
    EXPECT_TRUE(menu->IsOpen());
    press(engine::KeyCode::Back);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(runtime.GetTime().TimeScale(), 1.0f);
}

}  // namespace
