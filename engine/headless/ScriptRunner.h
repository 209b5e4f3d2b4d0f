#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/headless/ScriptStep.h"

namespace engine {

class HeadlessBackend;

// Runs a headless script: a JSON array of steps, each an object with one key, the step's name,
// whose value the step's handler reads. The engine's own steps are {"frames": N} (N frames)
// and {"seconds": S} (frames for S seconds of unscaled time); the game registers the rest.
// The whole script is checked before its first step runs; a bad one throws a ScriptError that
// names the file, the step and what was expected.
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
    using Handler = std::function<void(const ScriptStep&)>;

    explicit ScriptRunner(HeadlessBackend& backend);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    HeadlessBackend& Backend() const { return backend_; }

    // Adds a step; a name registered already is a DuplicateKeyException.
    void Register(const std::string& name, Expect expect, Handler handler);
    bool Has(const std::string& name) const { return steps_.count(name) != 0; }

    // Reads and runs a script file.
    void RunFile(const std::filesystem::path& file);
    // Runs a script read already; `source` names it in errors.
    void Run(const nlohmann::json& script, const std::string& source);

  private:
    struct Entry {
        Expect expect;
        Handler handler;
    };
    const Entry& Check(const nlohmann::json& step, const std::string& source,
                       std::size_t index) const;

    HeadlessBackend& backend_;
    std::map<std::string, Entry> steps_;
};

}  // namespace engine
