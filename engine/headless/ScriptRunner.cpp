/*
 * Runs scripts given as a JSON array of steps, each an object with one key that names a registered
 * step. A table maps a name to the kind of value it expects, a handler that acts and an optional
 * validator. A script is checked from end to end before its first step runs, and each step is
 * checked again as it runs. Failures come out as script errors that say which step they belong to,
 * and steps marked as direct are passed to the recorder, if one is set, once they succeed.
 */
#include "engine/headless/ScriptRunner.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>

#include "engine/core/DuplicateKeyException.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/RenderBackend.h"
#include "engine/resources/JsonText.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

// Completes the "expected ..." part of an error, so each phrase has to agree with what Fits
// accepts for the same kind.
const char* Describe(ScriptRunner::Expect expect) {
    switch (expect) {
        case ScriptRunner::Expect::Count:
            return "a whole number, 0 or more";
        case ScriptRunner::Expect::Seconds:
            return "a number of seconds, 0 or more";
        case ScriptRunner::Expect::Text:
            return "a string";
        case ScriptRunner::Expect::Object:
            return "an object";
        case ScriptRunner::Expect::Any:
            break;
    }
    return "a value";
}

// Tests only the type and basic range of a value; limits that belong to one step are left to its
// validator. Seconds may be whole or fractional, while a Count of 2.0 is refused because it is
// stored as a floating-point number.
bool Fits(ScriptRunner::Expect expect, const nlohmann::json& value) {
    switch (expect) {
        case ScriptRunner::Expect::Count:
            return value.is_number_unsigned() ||
                   (value.is_number_integer() && value.get<std::int64_t>() >= 0);
        case ScriptRunner::Expect::Seconds:
            return value.is_number() && std::isfinite(value.get<double>()) &&
                   value.get<double>() >= 0.0;
        case ScriptRunner::Expect::Text:
            return value.is_string();
        case ScriptRunner::Expect::Object:
            return value.is_object();
        case ScriptRunner::Expect::Any:
            break;
    }
    return true;
}

std::string CaseFold(std::string text) {
    for (char& c : text) {
        // tolower is undefined for a negative char, which a byte of a UTF-8 name can be, hence the
        // cast to unsigned.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

const char* KindOf(const nlohmann::json& value) {
    if (value.is_array()) {
        return "an array";
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_string()) {
        return "a string";
    }
    if (value.is_number()) {
        return "a number";
    }
    if (value.is_boolean()) {
        return "a boolean";
    }
    return "null";
}

}  // namespace

// The handlers capture `this`, so they are valid only while the runner stays alive at the same
// address.
ScriptRunner::ScriptRunner(HeadlessBackend& backend) : backend_(backend) {
    Register("frames", Expect::Count,
             [this](const ScriptStep& step) { backend_.RunFrames(step.Count()); });
    Register("seconds", Expect::Seconds,
             [this](const ScriptStep& step) { backend_.RunSeconds(step.Seconds()); });
    RegisterTouchSteps();
}

void ScriptRunner::RegisterTouchSteps() {
    const auto screen = [this] { return backend_.GetRuntime().GetInput().ScreenSize(); };
    // Serves as both validator and converter, so the check and the run apply one rule. The lambdas
    // hold copies of each other and outlive this function. The screen size is read at each call,
    // so a size changed between checking and running is respected.
    const auto pixel = [screen](const ScriptStep& step) {
        const nlohmann::json& v = step.Value();
        const glm::ivec2 size = screen();
        const std::string expected = "[x, y], a pixel of the " + std::to_string(size.x) + "x" +
                                     std::to_string(size.y) + " screen";
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            throw step.Error(expected);
        }
        const glm::vec2 at(v[0].get<double>(), v[1].get<double>());
        // Positions run from 0 up to but not including the size: on a 720x1280 screen [719, 1279]
        // passes and [720, 0] does not. The test is on the float, so 719.99999999, which rounds to
        // 720, is refused too. NaN would slip through the range comparisons and is tested apart.
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || at.x < 0.0f || at.y < 0.0f ||
            at.x >= static_cast<float>(size.x) || at.y >= static_cast<float>(size.y)) {
            throw step.Error(expected);
        }
        return at;
    };
    Register(
        "touch", Expect::Any,
        [this, pixel](const ScriptStep& step) { backend_.RunFrameTouching(pixel(step)); },
        [pixel](const ScriptStep& step) { pixel(step); });
    Register(
        "lift", Expect::Any, [this](const ScriptStep&) { backend_.RunFrameLifted(); },
        [](const ScriptStep& step) {
            // Only the boolean passes: 1 and "true" are other JSON types and compare as different.
            if (step.Value() != true) {
                throw step.Error("true");
            }
        });
    Register(
        "screenshot", Expect::Text,
        [this](const ScriptStep& step) {
            const std::filesystem::path file(step.Text());
            const std::filesystem::path folder = file.parent_path();
            std::error_code ec;
            // An empty folder means the current directory and needs no test. With the error code,
            // a lookup that fails counts as no directory instead of throwing. This waits until the
            // step runs, so an unusable folder does not stop the steps before it.
            if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
                throw ScriptError(step.Where() + ": the folder " + folder.string() +
                                  " does not exist");
            }
            RenderBackend* pictures = backend_.GetRuntime().Service<ScreenCapture>().Backend();
            if (!pictures) {
                throw ScriptError(step.Where() + ": nothing draws frames in this run");
            }
            if (!pictures->Capture(file)) {
                throw ScriptError(step.Where() + ": could not write " + file.string() + " (" +
                                  std::strerror(errno) + ")");
            }
        },
        [](const ScriptStep& step) {
            const std::string& path = step.Text();
            const std::string name = std::filesystem::path(path).filename().string();
            // The name must be longer than its ending: ".png" alone is refused, "out/Shot.PNG"
            // passes. The length test comes first because subtracting 4 from a shorter size would
            // wrap. A NUL, which JSON can carry as an escape, would cut the path short in a C file
            // call.
            const bool png = name.size() > 4 && path.find('\0') == std::string::npos &&
                             CaseFold(name.substr(name.size() - 4)) == ".png";
            if (!png) {
                throw step.Error("the path of a PNG file, ending in .png");
            }
        });
}

void ScriptRunner::Register(const std::string& name, Expect expect, Handler handler,
                            Validator validator, Effect effect) {
    // emplace leaves an existing entry in place, so a second registration cannot replace a step,
    // built-in ones included; it throws.
    if (!steps_.emplace(name, Entry{expect, std::move(handler), std::move(validator), effect})
             .second) {
        throw DuplicateKeyException("A script step named \"" + name + "\" is registered already.");
    }
}

void ScriptRunner::RunFile(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ScriptError(source + ": cannot open the script (" + std::strerror(errno) + ")");
    }
    JsonText::Problem problem;
    const std::optional<std::string> text = JsonText::Read(in, problem);
    if (!text) {
        throw ScriptError(source + ": " + problem.Text());
    }
    Run(Parse(*text, source), source);
}

nlohmann::json ScriptRunner::Parse(std::string_view text, const std::string& source) {
    // The limits are checked before the parser sees the text, so one that exceeds them is never
    // parsed.
    if (const std::optional<JsonText::Problem> beyond = JsonText::Check(text)) {
        throw ScriptError(source + ": " + beyond->Text());
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Keep what follows the library's "[json.exception.parse_error.101] " tag.
        std::string what = e.what();
        const std::size_t tag = what.find("] ");
        throw ScriptError(source + ": not valid JSON: " +
                          (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
}

// The checks build on each other: first the one-key shape, then the name, then the kind of value,
// then the validator. A validator can therefore read the value as its registered kind without
// testing it again. Steps are counted from 0 in the messages.
const ScriptRunner::Entry& ScriptRunner::Check(const nlohmann::json& step,
                                               const std::string& source, std::size_t index) const {
    const std::string where = source + ": step [" + std::to_string(index) + "]";
    if (!step.is_object() || step.size() != 1) {
        throw ScriptError(where + ": expected an object with one key, the step's name, got " +
                          ScriptStep::Excerpt(step));
    }
    const std::string& name = step.begin().key();
    auto it = steps_.find(name);
    if (it == steps_.end()) {
        std::string known;
        for (const auto& [n, entry] : steps_) {
            known += (known.empty() ? "" : ", ") + n;
        }
        throw ScriptError(where + ": unknown step \"" + name + "\", expected one of: " + known);
    }
    const ScriptStep checked(source, index, name, step.begin().value());
    if (!Fits(it->second.expect, step.begin().value())) {
        throw checked.Error(Describe(it->second.expect));
    }
    if (it->second.validator) {
        it->second.validator(checked);
    }
    return it->second;
}

void ScriptRunner::CheckSteps(const nlohmann::json& script, const std::string& source) const {
    if (!script.is_array()) {
        throw ScriptError(source + ": expected a JSON array of steps, got " + KindOf(script));
    }
    for (std::size_t i = 0; i < script.size(); ++i) {
        Check(script[i], source, i);
    }
}

// With two passes, a misspelt step at index 7 stops the script before step 0 has changed anything.
// Errors that depend on the running game can still end it halfway.
void ScriptRunner::Run(const nlohmann::json& script, const std::string& source) {
    CheckSteps(script, source);
    for (std::size_t i = 0; i < script.size(); ++i) {
        RunStep(script[i], source, i);
    }
}

void ScriptRunner::RunStep(const nlohmann::json& json, const std::string& source,
                           std::size_t index) {
    // Checked here again because a single step can be run without Run, as a replay does, and
    // because earlier steps may have changed what a validator looks at, such as the screen size.
    const Entry& entry = Check(json, source, index);
    const ScriptStep step(source, index, json.begin().key(), json.begin().value());
    try {
        entry.handler(step);
    } catch (const ScriptError&) {
        // A ScriptError passes unchanged, as wrapping it would only add a second message around
        // one already made for scripts.
        throw;
    } catch (const std::exception&) {
        // Keep the error as it was, and say which step met it.
        std::throw_with_nested(ScriptError(step.Where() + " failed"));
    }
    // Reached only when the handler returned, so a step that threw is not recorded. The whole
    // one-key object is handed over, the form RunStep itself takes, which lets a replay run it
    // again.
    if (entry.effect == Effect::Direct && recorder_) {
        recorder_(json);
    }
}

}  // namespace engine
