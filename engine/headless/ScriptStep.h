#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/headless/ScriptError.h"

namespace engine {

// One step of a headless script as its handler sees it: {"name": value} at an index of the
// script's array. The runner has checked the value against the kind the step was registered
// with, so the typed reads below do not fail for that kind.
class ScriptStep {
  public:
    ScriptStep(const std::string& source, std::size_t index, const std::string& name,
               const nlohmann::json& value)
        : source_(source), index_(index), name_(name), value_(value) {}

    const std::string& Source() const { return source_; }
    std::size_t Index() const { return index_; }
    const std::string& Name() const { return name_; }
    const nlohmann::json& Value() const { return value_; }

    std::uint64_t Count() const { return value_.get<std::uint64_t>(); }
    double Seconds() const { return value_.get<double>(); }
    const std::string& Text() const { return value_.get_ref<const std::string&>(); }

    // What a handler throws when the value does not fit: names the script, the step and
    // `expected`, and shows the value given.
    ScriptError Error(const std::string& expected) const;
    // "<file>: step [3] \"frames\""
    std::string Where() const;
    // A value as the error lines show it: compact JSON, cut after 60 characters.
    static std::string Excerpt(const nlohmann::json& value);

  private:
    const std::string& source_;
    std::size_t index_;
    const std::string& name_;
    const nlohmann::json& value_;
};

}  // namespace engine
