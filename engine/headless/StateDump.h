#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace engine {

// Writes states of a headless run as one line of JSON each: to standard output for "-", or to
// a file, which the first dump of the run starts afresh and later dumps add to.
class StateDump {
  public:
    StateDump() = default;
    // Writes to `out` instead of standard output (tests).
    explicit StateDump(std::FILE* out) : out_(out) {}

    // Throws std::runtime_error naming the file when it cannot be written.
    void Write(const std::string& target, const nlohmann::json& state);

  private:
    std::FILE* out_ = nullptr;
    std::set<std::string> started_;
};

}  // namespace engine
