#include "tools/music/ThemeSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Project_Valdrum::MusicTools {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEighthsPerBar = 8;
constexpr int kRest = -1;

struct Note {
    int midi;     // kRest for silence
    int eighths;  // length
};

// Sixteen bars of eighth notes; every bar adds up to eight.
// clang-format off
const Note kMelody[] = {
    {62, 2}, {65, 1}, {67, 1}, {69, 2}, {69, 2},
    {67, 1}, {65, 1}, {64, 2}, {62, 2}, {60, 2},
    {62, 2}, {64, 1}, {65, 1}, {67, 2}, {69, 1}, {72, 1},
    {69, 4}, {kRest, 4},
    {74, 2}, {72, 1}, {69, 1}, {67, 2}, {69, 2},
    {65, 1}, {67, 1}, {69, 2}, {64, 2}, {62, 2},
    {60, 2}, {62, 1}, {64, 1}, {65, 2}, {64, 1}, {60, 1},
    {62, 6}, {kRest, 2},
    {69, 2}, {72, 1}, {74, 1}, {76, 2}, {74, 2},
    {72, 1}, {69, 1}, {67, 2}, {69, 4},
    {65, 2}, {67, 1}, {69, 1}, {72, 2}, {69, 1}, {67, 1},
    {69, 6}, {kRest, 2},
    {74, 2}, {76, 1}, {74, 1}, {72, 2}, {69, 2},
    {67, 1}, {69, 1}, {72, 2}, {69, 2}, {67, 2},
    {65, 2}, {64, 1}, {65, 1}, {67, 2}, {64, 1}, {60, 1},
    {62, 8},
};
// The bass root of each bar; each bar plays it, then its fifth, as half notes.
const int kBassRoots[ThemeSynth::BARS] = {38, 38, 36, 38, 38, 41, 36, 38,
                                          45, 36, 41, 45, 38, 36, 36, 38};
// clang-format on

double Frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A small generator of our own, so the pluck's noise is the same on every machine.
class Noise {
  public:
    float Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(static_cast<std::uint32_t>(state_ >> 33)) / 1073741824.0f - 1.0f;
    }

  private:
    std::uint64_t state_ = 0x5641'4C44'5255'4D21ULL;
};

// A plucked string (Karplus-Strong): a burst of noise in a delay line that loses its highs
// on every pass.
void Pluck(std::vector<float>& out, std::size_t start, std::size_t length, double frequency,
           float gain, Noise& noise) {
    const auto period =
        static_cast<std::size_t>(std::max(2.0, std::round(ThemeSynth::SAMPLE_RATE / frequency)));
    std::vector<float> line(period);
    for (float& s : line) {
        s = noise.Next();
    }
    // A softer pick: the burst with its highest noise taken off.
    for (std::size_t i = 1; i < period; ++i) {
        line[i] = 0.5f * (line[i] + line[i - 1]);
    }
    // Ring on a little past the note, as a string does.
    const std::size_t ring = length + ThemeSynth::SAMPLE_RATE / 8;
    float previous = 0.0f;
    for (std::size_t i = 0; i < ring && start + i < out.size(); ++i) {
        const std::size_t at = i % period;
        const float current = line[at];
        line[at] = 0.996f * 0.5f * (current + previous);
        previous = current;
        const float release =
            i < length ? 1.0f
                       : 1.0f - static_cast<float>(i - length) / static_cast<float>(ring - length);
        out[start + i] += gain * current * release;
    }
}

// A soft bass: a triangle wave that swells in and dies away.
void Bass(std::vector<float>& out, std::size_t start, std::size_t length, double frequency,
          float gain) {
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / ThemeSynth::SAMPLE_RATE;
        const double phase = std::fmod(t * frequency, 1.0);
        const double triangle = 4.0 * std::abs(phase - 0.5) - 1.0;
        const double attack = std::min(1.0, t / 0.03);
        const double decay = std::exp(-2.2 * t);
        out[start + i] += gain * static_cast<float>(triangle * attack * decay);
    }
}

// A frame drum: a low thump that drops in pitch, with a brush of noise on top.
void Drum(std::vector<float>& out, std::size_t start, float gain, Noise& noise) {
    const std::size_t length = ThemeSynth::SAMPLE_RATE / 4;
    double phase = 0.0;
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / ThemeSynth::SAMPLE_RATE;
        phase += 2.0 * kPi * (55.0 + 70.0 * std::exp(-30.0 * t)) / ThemeSynth::SAMPLE_RATE;
        const double body = std::sin(phase) * std::exp(-14.0 * t);
        const double brush = noise.Next() * 0.25 * std::exp(-60.0 * t);
        out[start + i] += gain * static_cast<float>(body + brush);
    }
}

}  // namespace

int ThemeSynth::SamplesPerBar() {
    return static_cast<int>(std::lround(SAMPLE_RATE * 4 * 60.0 / BEATS_PER_MINUTE));
}

std::vector<float> ThemeSynth::Render() {
    const std::size_t bar = static_cast<std::size_t>(SamplesPerBar());
    const std::size_t eighth = bar / kEighthsPerBar;
    std::vector<float> out(bar * BARS, 0.0f);
    Noise noise;

    std::size_t at = 0;
    for (const Note& note : kMelody) {
        const std::size_t length = eighth * static_cast<std::size_t>(note.eighths);
        if (note.midi != kRest) {
            Pluck(out, at, length, Frequency(note.midi), 0.55f, noise);
        }
        at += length;
    }
    for (int b = 0; b < BARS; ++b) {
        const std::size_t start = bar * static_cast<std::size_t>(b);
        Bass(out, start, bar / 2, Frequency(kBassRoots[b]), 0.35f);
        Bass(out, start + bar / 2, bar / 2, Frequency(kBassRoots[b] + 7), 0.3f);
        Drum(out, start, 0.5f, noise);
        Drum(out, start + bar / 2, 0.32f, noise);
        Drum(out, start + eighth * 7, 0.16f, noise);
    }

    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::abs(s));
    }
    // Fades of 5 ms at both ends, so the loop never clicks.
    const std::size_t fade = SAMPLE_RATE / 200;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t edge = std::min(i, out.size() - 1 - i);
        const float ramp = edge < fade ? static_cast<float>(edge) / fade : 1.0f;
        out[i] = out[i] / peak * 0.8f * ramp;
    }
    return out;
}

}  // namespace Project_Valdrum::MusicTools
