/*
 * A playlist is opened on SDL's dummy audio driver, given files to play, and checked through its
 * current track, its log and SDL_mixer's own state. Tracks move on while the test keeps calling
 * Update, so the timing test polls in real time. CurrentTrack counts within the playable tracks
 * and is -1 when there are none.
 */
#include "engine/sdl/MixerPlaylist.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using valdrum_test::TempFolder;

// A WAV of silence, a few hundredths of a second long.
void WriteShortWav(const std::filesystem::path& file) {
    // 22050 / 25 = 882 samples, or 0.04 seconds; at two bytes each that makes 1764 bytes of data.
    constexpr std::uint32_t rate = 22050;
    constexpr std::uint32_t samples = rate / 25;
    std::string data(samples * 2, '\0');
    // WAV numbers are stored low byte first. Shifting the value, rather than copying its memory,
    // gives that order on any host.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // The size after RIFF leaves out the first eight bytes of the file: 36 bytes of remaining
    // header plus 1764 of data make 1800. The format fields must agree with the data above:
    // uncompressed, one channel, 16 bits, two bytes a sample.
    TempFolder::Write(file, "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) +
                                "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) +
                                u16(2) + u16(16) + "data" +
                                u32(static_cast<std::uint32_t>(data.size())) + data);
}

class MixerPlaylistTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetCapture(true);
        std::string whyNot;
        // SDL's dummy driver plays into nothing, at the pace of a real device.
        music = engine::MixerPlaylist::Open(log, whyNot, "dummy");
        // A fatal failure in SetUp stops the test body from running, so the tests can use music
        // without checking it for null.
        ASSERT_NE(music, nullptr) << whyNot;
    }

    // Declared before music, so it is destroyed after the playlist that was opened with it.
    engine::Log log;
    std::unique_ptr<engine::MixerPlaylist> music;
    TempFolder folder;
};

TEST_F(MixerPlaylistTest, TracksPlayOneAfterAnotherAndRoundAgain) {
    WriteShortWav(folder / "a.wav");
    WriteShortWav(folder / "b.wav");
    music->Play({folder / "a.wav", folder / "b.wav"});
    ASSERT_EQ(music->CurrentTrack(), 0);
    // Track 1 shows the step to the next file, and 0 after it shows the return to the start.
    for (int expected : {1, 0}) {
        // The deadline turns a stalled playlist into a failed expectation instead of an endless
        // loop; the tracks themselves need only a fraction of it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (music->CurrentTrack() != expected && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            music->Update();
        }
        EXPECT_EQ(music->CurrentTrack(), expected);
    }
    music->Play({});
    EXPECT_EQ(music->CurrentTrack(), -1);
}

TEST_F(MixerPlaylistTest, ATrackThatCannotBePlayedIsReportedAndLeftOut) {
    TempFolder::Write(folder / "broken.ogg", "no music in here");
    // The broken file stands first, so index 0 for the theme shows that the numbering closes up
    // after a track is dropped.
    music->Play({folder / "broken.ogg",
                 std::filesystem::path(VALDRUM_RESOURCES_DIR) / "Music" / "Valdrum_Theme.ogg"});
    EXPECT_EQ(music->CurrentTrack(), 0) << "the shipped theme, now the only track";
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("broken.ogg"), std::string::npos);
    music->Play({folder / "broken.ogg"});
    EXPECT_EQ(music->CurrentTrack(), -1);
}

TEST_F(MixerPlaylistTest, MutingSilencesTheMusicWithoutStoppingIt) {
    music->Play({std::filesystem::path(VALDRUM_RESOURCES_DIR) / "Music" / "Valdrum_Theme.ogg"});
    music->Mute();
    EXPECT_TRUE(music->IsMuted());
    // A volume of -1 asks SDL_mixer for the current volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    music->Unmute();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

// Not a fixture test, because the fixture's SetUp would open a working playlist first.
TEST(MixerPlaylist, WithoutASoundDeviceThereIsNoneAndTheReasonIsGiven) {
    engine::Log log;
    std::string whyNot;
    EXPECT_EQ(engine::MixerPlaylist::Open(log, whyNot, "no_such_driver"), nullptr);
    EXPECT_FALSE(whyNot.empty());
}

}  // namespace
