#pragma once

#include <glm/glm.hpp>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Project_Valdrum::LevelTools {

// What a level author writes: points with their kind, place and settings, and roads between
// them, each an optional curve through control points.
struct PointSpec {
    std::string id;
    std::string kind;      // Castle, Village or Tower
    glm::vec2 position{};  // x and z on the battlefield
    std::string owner;     // Human, AI or Neutral
    int garrison = 0;      // starting garrison of a neutral point
    std::string produces;  // a village's unit bonus
};

struct RoadSpec {
    std::string from;
    std::string to;
    std::vector<glm::vec2> controls;  // Bezier control points between the two ends
};

class LevelDescription {
  public:
    // Bounds of a description the tool can write and the game can play: positions well around
    // the battlefield, and no more points, roads or bends than a screen can show.
    static constexpr float MAX_COORDINATE = 100.0f;
    static constexpr std::size_t MAX_POINTS = 100;
    static constexpr std::size_t MAX_ROADS = 1000;
    static constexpr std::size_t MAX_CONTROLS = 16;

    // The JSON of a description, held to the limits of every JSON text the game reads; errors
    // name the file, the place and what was expected.
    static nlohmann::json ReadJson(std::istream& in, const std::string& file);
    // Reads and checks a description; errors name the file, the place and what was expected.
    static LevelDescription Parse(const nlohmann::json& json, const std::string& file);

    const PointSpec* FindPoint(const std::string& id) const;

    std::string name;
    std::string object;
    std::vector<PointSpec> points;
    std::vector<RoadSpec> roads;
};

}  // namespace Project_Valdrum::LevelTools
