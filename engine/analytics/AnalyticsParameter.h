#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One named value of an analytics event: text, a flag or a 32-bit integer. The constructors
// keep a string literal from turning into a flag.
class AnalyticsParameter {
  public:
    using Value = std::variant<std::string, bool, std::int32_t>;

    AnalyticsParameter(std::string name, std::string value)
        : name_(std::move(name)), value_(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value)
        : name_(std::move(name)), value_(std::string(value)) {}
    AnalyticsParameter(std::string name, bool value) : name_(std::move(name)), value_(value) {}
    AnalyticsParameter(std::string name, std::int32_t value)
        : name_(std::move(name)), value_(value) {}

    const std::string& Name() const { return name_; }
    const Value& GetValue() const { return value_; }
    // "string", "bool" or "int": how the value is written in the queue and on the wire.
    const char* TypeName() const;

    bool operator==(const AnalyticsParameter&) const = default;

  private:
    std::string name_;
    Value value_;
};

// The parameters of one report, in the order they were added.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace engine
