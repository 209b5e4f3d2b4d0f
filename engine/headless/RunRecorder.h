#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/StateHash.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameObserver.h"

namespace engine {

class Runtime;

// Writes a run into a file as it goes, one JSON object a line, so that RunReplay can play it
// again headless and say where it went another way:
//   the header the app gives (the seed and the options of the run), then
//   {"frame": n, "dt": s, "touches": 0|1, "at": [x, y], "screen": [w, h], "held": k,
//    "pressed": k, "scale": s}   before frame n, the fields that changed since the frame before;
//   {"frame": n, "step": {...}}  a script step that acted on the game directly, before frame n;
//   {"frame": n, "second": s, "hash": "...", "parts": [["clock", "..."], ...]}
//                                the state before frame n, once a second of unscaled time;
//   {"end": n, "hash": ..., "parts": ...}   the state the run ended in, after n frames.
// Frames count from 0, the first frame of the run; "scale" is a time scale set between frames,
// from outside the game. The hashes come from `hasher`, parts in a fixed order.
class RunRecorder : public FrameObserver {
  public:
    using Hasher = std::function<StateHash()>;

    // Starts the file afresh and watches the runtime's frames; a file that cannot be written is
    // a std::runtime_error naming it.
    RunRecorder(Runtime& runtime, std::filesystem::path file, const nlohmann::json& header,
                Hasher hasher);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void BeforeFrame(float unscaledDelta) override;
    void AfterFrame() override;
    // A script step that acted on the game between frames.
    void Step(const nlohmann::json& step);
    // The last line: the state the run ended in. Nothing is written after it.
    void Finish();

    // "hash" and "parts" of a state, as the lines carry them.
    static void AddHash(nlohmann::json& line, const StateHash& state);

  private:
    void Write(const nlohmann::json& line);
    [[noreturn]] void Fail() const;

    Runtime& runtime_;
    std::filesystem::path file_;
    Hasher hasher_;
    std::FILE* out_ = nullptr;
    std::uint64_t frames_ = 0;
    double unscaledSeconds_ = 0.0;
    std::uint64_t nextSecond_ = 0;
    bool first_ = true;
    Input::State input_;
    float dt_ = 0.0f;
    float scaleAfter_ = 1.0f;
};

}  // namespace engine
