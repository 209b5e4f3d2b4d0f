#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/headless/ScriptStep.h"

namespace engine {

class HeadlessBackend;

// Runs a headless script: a JSON array of steps, each an object with one key, the step's name,
// whose value the step's handler reads. The engine's own steps:
//   {"frames": N}          N frames;
//   {"seconds": S}         frames for S seconds of unscaled time;
//   {"touch": [x, y]}      a frame with touch 0 down at that screen pixel (put down, or moved
//                          there); it stays down until a lift;
//   {"lift": true}         a frame with touch 0 lifted;
//   {"screenshot": "a.png"} the world as the last frame left it, drawn into a PNG file by the
//                          run's render backend; the path is the script's to choose, as a
//                          dump's is, and its folder must exist.
// The game registers the rest. The whole script is checked before its first step runs; a bad
// one throws a ScriptError that names the file, the step and what was expected.
class ScriptRunner {
  public:
    // What a step's value must be.
    enum class Expect {
        Count,    // a whole number, 0 or more
        Seconds,  // a number, 0 or more
        Text,     // a string
        Object,   // an object; the handler checks its fields
        Any,      // anything; the handler checks it
    };
    // How a step changes the game: through frames and their input, which a recording of the
    // run keeps anyway, or directly between frames, which it keeps as the step itself.
    enum class Effect { Frames, Direct };
    using Handler = std::function<void(const ScriptStep&)>;
    // Checks a step's value further, before the script's first step runs: throws
    // step.Error(...) when it does not fit.
    using Validator = std::function<void(const ScriptStep&)>;

    explicit ScriptRunner(HeadlessBackend& backend);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    HeadlessBackend& Backend() const { return backend_; }

    // Adds a step; a name registered already is a DuplicateKeyException.
    void Register(const std::string& name, Expect expect, Handler handler, Validator validator = {},
                  Effect effect = Effect::Frames);
    bool Has(const std::string& name) const { return steps_.count(name) != 0; }
    // Whether the step of that name acts on the game directly; false for an unknown one.
    bool ActsDirectly(const std::string& name) const {
        auto it = steps_.find(name);
        return it != steps_.end() && it->second.effect == Effect::Direct;
    }

    // Reads and runs a script file.
    void RunFile(const std::filesystem::path& file);
    // The JSON of a script's text, held to the limits of every JSON text the game reads;
    // `source` names it in errors.
    static nlohmann::json Parse(std::string_view text, const std::string& source);
    // Checks every step of a script read already, running none.
    void CheckSteps(const nlohmann::json& script, const std::string& source) const;
    // Runs a script read already, once every step is checked; `source` names it in errors.
    void Run(const nlohmann::json& script, const std::string& source);
    // Checks and runs one step ({"name": value}), the `index`th of `source`.
    void RunStep(const nlohmann::json& step, const std::string& source, std::size_t index);

    // Told of each step of Effect::Direct once it has acted, as {"name": value}.
    void SetStepRecorder(std::function<void(const nlohmann::json& step)> recorder) {
        recorder_ = std::move(recorder);
    }

  private:
    struct Entry {
        Expect expect;
        Handler handler;
        Validator validator;
        Effect effect;
    };
    void RegisterTouchSteps();
    const Entry& Check(const nlohmann::json& step, const std::string& source,
                       std::size_t index) const;

    HeadlessBackend& backend_;
    std::map<std::string, Entry> steps_;
    std::function<void(const nlohmann::json& step)> recorder_;
};

}  // namespace engine
