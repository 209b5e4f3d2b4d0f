/*
 * Turns a running game into a text record by watching its frames. Before a frame it writes the
 * input, delta and time scale fields that changed, then a state hash if a new second of unscaled
 * time has begun; after the frame it advances the count and notes the time scale the game left.
 * Those remembered values are what the next frame is measured against. A script step reported
 * between frames is written under the number of the frame about to run.
 */
#include "engine/headless/RunRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/scene/Runtime.h"

namespace engine {

RunRecorder::RunRecorder(Runtime& runtime, std::filesystem::path file, const nlohmann::json& header,
                         Hasher hasher)
    : runtime_(runtime), file_(std::move(file)), hasher_(std::move(hasher)) {
    out_ = std::fopen(file_.c_str(), "w");
    if (!out_) {
        Fail();
    }
    Write(header);
    runtime_.SetFrameObserver(this);
}

RunRecorder::~RunRecorder() {
    runtime_.SetFrameObserver(nullptr);
    if (out_) {
        std::fclose(out_);
    }
}

void RunRecorder::AddHash(nlohmann::json& line, const StateHash& state) {
    line["hash"] = StateHash::Hex(state.Value());
    nlohmann::json parts = nlohmann::json::array();
    for (const StateHash::Part& part : state.Parts()) {
        parts.push_back({part.name, StateHash::Hex(part.hash)});
    }
    line["parts"] = std::move(parts);
}

void RunRecorder::BeforeFrame(float unscaledDelta) {
    // The input line comes before the checkpoint of the same frame: a replay sets what it says,
    // then looks at the state. Most frames change nothing and write nothing.
    const Input::State input = runtime_.GetInput().GetState();
    const float scale = runtime_.GetTime().TimeScale();
    // The scale is compared with the one the last frame left behind, so a change the game makes
    // during a frame writes nothing here: the replayed game makes it again by itself.
    if (first_ || input != input_ || unscaledDelta != dt_ || scale != scaleAfter_) {
        nlohmann::json line = {{"frame", frames_}};
        if (first_ || unscaledDelta != dt_) {
            line["dt"] = unscaledDelta;
        }
        if (first_ || input.touchCount != input_.touchCount) {
            line["touches"] = input.touchCount;
        }
        if (first_ || input.position != input_.position) {
            line["at"] = {input.position.x, input.position.y};
        }
        if (first_ || input.screenSize != input_.screenSize) {
            line["screen"] = {input.screenSize.x, input.screenSize.y};
        }
        if (first_ || input.held != input_.held) {
            line["held"] = input.held;
        }
        if (first_ || input.pressed != input_.pressed) {
            line["pressed"] = input.pressed;
        }
        if (first_ || scale != scaleAfter_) {
            line["scale"] = scale;
        }
        Write(line);
    }
    // nextSecond_ starts at 0, so frame 0 gets a checkpoint. At a delta of 0.4 the next comes
    // before frame 3, at 1.2 s, as second 1. At 2.5 it comes before frame 1 as second 2, and
    // second 1 is skipped.
    if (unscaledSeconds_ >= static_cast<double>(nextSecond_)) {
        const auto second = static_cast<std::uint64_t>(std::floor(unscaledSeconds_));
        nlohmann::json checkpoint = {{"frame", frames_}, {"second", second}};
        AddHash(checkpoint, hasher_());
        Write(checkpoint);
        // Once a second on the disk: the record of a run that dies stops where it died.
        if (std::fflush(out_) != 0) {
            Fail();
        }
        nextSecond_ = second + 1;
    }
    first_ = false;
    input_ = input;
    dt_ = unscaledDelta;
    unscaledSeconds_ += unscaledDelta;
}

void RunRecorder::AfterFrame() {
    ++frames_;
    scaleAfter_ = runtime_.GetTime().TimeScale();
}

void RunRecorder::Step(const nlohmann::json& step) {
    Write({{"frame", frames_}, {"step", step}});
}

void RunRecorder::Finish() {
    runtime_.SetFrameObserver(nullptr);
    nlohmann::json end = {{"end", frames_}};
    AddHash(end, hasher_());
    Write(end);
    // fclose writes out what is still buffered, so a full disk may show only here. out_ is cleared
    // before Fail so that the destructor does not close the file again.
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (!closed) {
        Fail();
    }
}

void RunRecorder::Fail() const {
    throw std::runtime_error("--record " + file_.string() + ": cannot be written (" +
                             std::strerror(errno) + ")");
}

// Once Finish has cleared out_, a line is dropped quietly. Invalid UTF-8 in a string becomes the
// replacement character instead of an exception from dump.
void RunRecorder::Write(const nlohmann::json& line) {
    if (!out_) {
        return;
    }
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fputs(text.c_str(), out_) < 0) {
        Fail();
    }
}

}  // namespace engine
