/*
 * Checks the synthesised theme by its numbers, then the shipped Ogg Vorbis file by its header data
 * and size, and last that the reader refuses another kind of file. The audio of the shipped file
 * is not compared with the synthesiser's, only its rate, channels and length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/music/OggVorbis.h"
#include "tools/music/ThemeSynth.h"

using namespace Project_Valdrum::MusicTools;

namespace {

const std::filesystem::path kTheme =
    std::filesystem::path(VALDRUM_SOURCE_DIR) / "resources/Music/Valdrum_Theme.ogg";

}  // namespace

TEST(MusicTool, TheThemeIsSixteenWholeBarsAtAFairLevelTheSameEveryTime) {
    const std::vector<float> theme = ThemeSynth::Render();
    ASSERT_EQ(theme.size(), static_cast<std::size_t>(ThemeSynth::SamplesPerBar()) * 16);
    float peak = 0.0f;
    double sum = 0.0;
    for (float s : theme) {
        peak = std::max(peak, std::abs(s));
        sum += s;
    }
    EXPECT_NEAR(peak, 0.8f, 1e-5f);
    // The mean of all samples shows a constant offset, which the peak alone would not reveal.
    EXPECT_LT(std::abs(sum / static_cast<double>(theme.size())), 0.01) << "no offset";
    // It loops without a click: both ends fade to silence.
    EXPECT_EQ(theme.front(), 0.0f);
    EXPECT_LT(std::abs(theme.back()), 0.01f);
    // A second rendering must equal the first sample for sample, so nothing random or left over
    // may enter it.
    EXPECT_EQ(ThemeSynth::Render(), theme);
}

// The shipped track is the tool's: same rate, same length; and small enough to keep.
TEST(MusicTool, TheShippedThemeIsTheToolsOggVorbis) {
    OggVorbis::Info info;
    std::string error;
    ASSERT_TRUE(OggVorbis::Read(kTheme, info, error))
        << error << "; run: valdrum-music resources/Music";
    EXPECT_EQ(info.sampleRate, ThemeSynth::SAMPLE_RATE);
    EXPECT_EQ(info.channels, 1);
    // The sixteen bars again, now as the count read from the file.
    EXPECT_EQ(info.samples, static_cast<std::int64_t>(ThemeSynth::SamplesPerBar()) * 16);
    EXPECT_LT(std::filesystem::file_size(kTheme), 1'000'000u);
}

TEST(MusicTool, WhatIsNoOggVorbisIsSaidSo) {
    OggVorbis::Info info;
    std::string error;
    EXPECT_FALSE(
        OggVorbis::Read(std::filesystem::path(VALDRUM_SOURCE_DIR) / "README.md", info, error));
    // A refusal has to come with a message, since callers print it.
    EXPECT_FALSE(error.empty());
}
