#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace valdrum_test {

// State dumps as scripts write them: one JSON object per line.
inline std::vector<nlohmann::json> DumpLines(const std::string& text) {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        dumps.push_back(nlohmann::json::parse(line));
    }
    return dumps;
}

// The point of that name in a dump; throws when the dump has none.
inline const nlohmann::json& PointNamed(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& point : dump["points"]) {
        if (point["name"] == name) {
            return point;
        }
    }
    throw std::out_of_range("no point " + name);
}

}  // namespace valdrum_test
