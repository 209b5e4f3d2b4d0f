#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Project_Valdrum::LevelTools {

// A road's curve: a Bezier curve from one point to the other through the author's control
// points, sampled into the polyline units walk.
class RoadCurve {
  public:
    RoadCurve(glm::vec2 from, std::vector<glm::vec2> controls, glm::vec2 to);

    glm::vec2 At(float t) const;
    // Points about `spacing` apart along the curve; the first and last are the two ends
    // exactly, on the plane y = 0.
    std::vector<glm::vec3> Sample(float spacing) const;

  private:
    std::vector<glm::vec2> nodes_;
};

}  // namespace Project_Valdrum::LevelTools
