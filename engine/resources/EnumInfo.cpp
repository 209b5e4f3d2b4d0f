/*
 * Keeps a table of value and name pairs that the constructor checks once, so both lookups can stop
 * at their first match.
 */
#include "engine/resources/EnumInfo.h"

#include "engine/core/ArgumentException.h"

namespace engine {

EnumInfo::EnumInfo(std::string name, std::vector<std::pair<std::int64_t, std::string>> values)
    : name_(std::move(name)), values_(std::move(values)) {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Each pair is compared with those before it: {0, "A"}, {1, "A"} fails on the name and
            // {0, "A"}, {0, "B"} on the value.
            if (values_[i].second == values_[j].second || values_[i].first == values_[j].first) {
                throw ArgumentException("Enumeration " + name_ + " names '" + values_[i].second +
                                        "' twice or gives one value two names");
            }
        }
    }
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [value, valueName] : values_) {
        if (valueName == name) {
            return value;
        }
    }
    return std::nullopt;
}

const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [v, valueName] : values_) {
        if (v == value) {
            // The pointer goes into values_, so it lasts no longer than this object.
            return &valueName;
        }
    }
    return nullptr;
}

std::string EnumInfo::NameList() const {
    // An empty table gives an empty text.
    std::string out;
    for (const auto& [value, valueName] : values_) {
        if (!out.empty()) {
            out += ", ";
        }
        out += valueName;
    }
    return out;
}

}  // namespace engine
