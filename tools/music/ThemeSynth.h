#pragma once

#include <vector>

namespace Project_Valdrum::MusicTools {

// The game's theme, made from nothing but arithmetic: a plucked melody in D dorian over a
// soft bass and a frame drum, sixteen bars at 100 beats a minute, mono. It ends where it
// begins, so it loops without a seam. The same call gives the same samples.
class ThemeSynth {
  public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr int BARS = 16;
    static constexpr double BEATS_PER_MINUTE = 100.0;

    // Samples in -1..1, peaking at 0.8.
    static std::vector<float> Render();
    static int SamplesPerBar();
};

}  // namespace Project_Valdrum::MusicTools
