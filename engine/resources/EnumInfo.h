#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The value names of a registered enumeration: data says "ROAD", not 2.
class EnumInfo {
  public:
    EnumInfo(std::string name, std::vector<std::pair<std::int64_t, std::string>> values);

    const std::string& Name() const { return name_; }
    std::optional<std::int64_t> ValueOf(std::string_view name) const;
    // None for a value that has no name.
    const std::string* NameOf(std::int64_t value) const;
    // "Neutral, Human, AI", for error messages.
    std::string NameList() const;

  private:
    std::string name_;
    std::vector<std::pair<std::int64_t, std::string>> values_;
};

}  // namespace engine
