/*
 * Checks how a playlist component finds its tracks and drives the shared music player, without any
 * sound device. The fixture fills a temporary resource folder. A test then creates a controller
 * and runs one frame, which is when the folder is read and the music starts. Muting and destroying
 * the controller are followed through to the player's state.
 */
#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/PlaylistController.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempFolder.h"

namespace {

using valdrum_test::TempFolder;

// The temporary folder is declared before the runtime and so outlives it, which keeps the resource
// root in place until the runtime is gone.
class PlaylistTest : public ::testing::Test {
  protected:
    PlaylistTest() {
        // Log lines are kept in memory so that a test can count them.
        rt.GetLog().SetCapture(true);
        rt.Service<engine::Resources>().SetRoot(folder.Path());
        std::filesystem::create_directories(folder / "Music" / "Old");
        // Two of these qualify. The upper-case extension must be accepted, while the text file and
        // the track in the subfolder must be left out.
        for (const char* name : {"b_march.ogg", "a_theme.WAV", "notes.txt", "Old/c.ogg"}) {
            TempFolder::Write(folder / "Music" / name, "not really music");
        }
    }

    engine::PlaylistController* Controller(const std::string& folderName = "Music") {
        auto* c =
            scene.CreateGameObject("MusicPlaylist")->AddComponent<engine::PlaylistController>();
        c->SetFolder(folderName);
        return c;
    }

    engine::AudioPlaylist& Music() { return rt.Service<engine::Audio>().Music(); }

    TempFolder folder;
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
};

TEST_F(PlaylistTest, TheFolderTracksPlayInNameOrderFromTheFirstFrameOn) {
    engine::PlaylistController* playlist = Controller();
    ASSERT_FALSE(Music().Audible()) << "silent until a backend gives a sound device";
    rt.Frame(0.0f);
    ASSERT_EQ(playlist->Tracks().size(), 2u) << "its own .ogg and .wav files only";
    EXPECT_EQ(playlist->Tracks()[0].filename(), "a_theme.WAV");
    EXPECT_EQ(playlist->Tracks()[1].filename(), "b_march.ogg");
    // The index counts from 0 in the sorted list, and -1 means that nothing is playing.
    EXPECT_EQ(Music().CurrentTrack(), 0);

    playlist->Mute();
    EXPECT_TRUE(playlist->IsMuted());
    EXPECT_TRUE(Music().IsMuted());
    EXPECT_EQ(Music().CurrentTrack(), 0) << "muted, the music goes on";
    playlist->Unmute();
    EXPECT_FALSE(Music().IsMuted());

    scene.DestroyImmediate(&playlist->gameObject());
    EXPECT_EQ(Music().CurrentTrack(), -1) << "the music ends with its playlist";
}

TEST_F(PlaylistTest, AMuteSetBeforeTheFirstFrameHoldsWhenTheMusicStarts) {
    engine::PlaylistController* playlist = Controller();
    // Nothing is playing yet, so the controller has to remember the request and apply it when the
    // first frame starts the music.
    playlist->Mute();
    rt.Frame(0.0f);
    EXPECT_TRUE(Music().IsMuted());
    EXPECT_EQ(Music().CurrentTrack(), 0);
}

TEST_F(PlaylistTest, AFolderWithoutTracksOrOutsideTheResourcesPlaysNothingAndSaysSo) {
    for (const char* bad : {"Nowhere", "../Music", ""}) {
        // Cleared on each round so that the count below covers this folder alone.
        rt.GetLog().ClearCaptured();
        engine::PlaylistController* playlist = Controller(bad);
        rt.Frame(0.0f);
        EXPECT_TRUE(playlist->Tracks().empty()) << bad;
        EXPECT_EQ(Music().CurrentTrack(), -1) << bad;
        EXPECT_EQ(rt.GetLog().Captured().size(), 1u) << bad;
        // Removes the controller before the next name is tried, so one controller exists at a
        // time.
        scene.DestroyImmediate(&playlist->gameObject());
    }
}

}  // namespace
