#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/StateHash.h"
#include "engine/headless/RunRecorder.h"

namespace engine {

class Runtime;
class ScriptRunner;

// A run written by RunRecorder, played again: the same frames with the same input, the steps
// that acted directly, and at every hash the run kept, the state compared with it.
class RunReplay {
  public:
    // Reads and checks a record, held to the limits of every JSON text the game reads; a
    // damaged one is a FormatException naming the file, the line and what was expected there.
    static RunReplay Read(const std::filesystem::path& file);

    // The first line, as the app wrote it; the app reads its own fields.
    const nlohmann::json& Header() const { return header_; }
    const std::string& File() const { return file_; }

    struct Outcome {
        std::uint64_t frames = 0;
        std::uint64_t hashes = 0;  // hashes compared, all of them equal
        bool ended = false;        // false for a record cut short (its run died)
    };
    // Plays the record on `runtime`, set up as the recorded run was; the steps run through
    // `runner`. A state that differs from the record is a std::runtime_error naming the first
    // second and the first part of the state that differ.
    Outcome Play(Runtime& runtime, ScriptRunner& runner, const RunRecorder::Hasher& hasher) const;

  private:
    struct Entry {
        enum class Kind { Input, Step, Hash, End };
        Kind kind = Kind::Input;
        std::uint64_t frame = 0;
        std::size_t line = 0;
        std::optional<float> dt;
        std::optional<int> touches;
        std::optional<glm::vec2> at;
        std::optional<glm::ivec2> screen;
        std::optional<std::uint64_t> held;
        std::optional<std::uint64_t> pressed;
        std::optional<float> scale;
        nlohmann::json step;
        std::uint64_t second = 0;
        std::uint64_t hash = 0;
        std::vector<StateHash::Part> parts;
    };

    Entry ReadLine(const nlohmann::json& line, std::size_t number) const;
    void Compare(const Entry& entry, const StateHash& state) const;

    std::string file_;
    nlohmann::json header_;
    std::vector<Entry> entries_;
};

}  // namespace engine
