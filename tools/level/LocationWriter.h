#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tools/level/LevelDescription.h"

namespace Project_Valdrum::LevelTools {

// Turns a level description into a location template: the location root, one object per
// control point (with the look of its kind), one object per road with its sampled points, and
// every point's neighbour list from the roads that end at it, in road order.
class LocationWriter {
  public:
    // Looks are object fragments per kind ("Castle.json", …) holding the extra components and
    // children of a point; "{point}" in them stands for the point's path in the template.
    // "Road.json", when there, holds the components every road gets besides its Road (its
    // view), and "Ground.json" the location's ground, a child of the location.
    explicit LocationWriter(std::filesystem::path looksFolder);

    nlohmann::json Write(const LevelDescription& level) const;

    static constexpr float kRoadSpacing = 0.25f;

  private:
    nlohmann::json Look(const std::string& kind, const std::string& pointPath) const;
    // The look, or none when the folder has no such file.
    nlohmann::json OptionalLook(const std::string& kind, const std::string& path) const;

    std::filesystem::path looksFolder_;
};

}  // namespace Project_Valdrum::LevelTools
