/*
 * Holds a road as one list of Bezier nodes, its two ends with the bends between them, and turns it
 * into evenly spaced points. At evaluates the curve at a parameter, but equal steps of that
 * parameter are not equal distances. Sample therefore measures the curve through many calls of At
 * and then places its points by length.
 */
#include "tools/level/RoadCurve.h"

#include <cmath>

namespace Project_Valdrum::LevelTools {

RoadCurve::RoadCurve(glm::vec2 from, std::vector<glm::vec2> controls, glm::vec2 to) {
    nodes_.push_back(from);
    nodes_.insert(nodes_.end(), controls.begin(), controls.end());
    nodes_.push_back(to);
}

// Blends neighbouring nodes until one is left, on a copy so that nodes_ stays as it is. Nodes at
// 0, 10 and 10 with t = 0.5 become 5 and 10, then 7.5.
glm::vec2 RoadCurve::At(float t) const {
    std::vector<glm::vec2> n = nodes_;
    for (std::size_t level = n.size() - 1; level > 0; --level) {
        for (std::size_t i = 0; i < level; ++i) {
            n[i] = n[i] + (n[i + 1] - n[i]) * t;
        }
    }
    return n[0];
}

std::vector<glm::vec3> RoadCurve::Sample(float spacing) const {
    // Measure the curve finely, then place points at even arc lengths.
    constexpr int kFine = 512;
    std::vector<glm::vec2> fine;
    std::vector<float> length{0.0f};
    for (int i = 0; i <= kFine; ++i) {
        fine.push_back(At(static_cast<float>(i) / kFine));
        if (i > 0) {
            length.push_back(length.back() + glm::distance(fine[i - 1], fine[i]));
        }
    }
    const float total = length.back();
    // Rounding up keeps the steps no longer than the spacing: a length of 1.1 at 0.25 gives 5
    // segments of 0.22. At least one segment remains, so both ends come out even for a length of
    // zero.
    const int segments = std::max(1, static_cast<int>(std::ceil(total / spacing)));
    std::vector<glm::vec3> out;
    std::size_t k = 0;
    for (int s = 0; s <= segments; ++s) {
        glm::vec2 p;
        if (s == 0) {
            p = nodes_.front();
        } else if (s == segments) {
            p = nodes_.back();
        } else {
            const float want = total * static_cast<float>(s) / static_cast<float>(segments);
            // The wanted length grows with s, so k moves forward from where the last point left it
            // and the table is passed through once.
            while (k + 1 < length.size() && length[k + 1] < want) {
                ++k;
            }
            const float span = length[k + 1] - length[k];
            // Neighbouring samples that coincide have no length between them; the test avoids
            // dividing by zero.
            const float f = span > 0.0f ? (want - length[k]) / span : 0.0f;
            p = fine[k] + (fine[k + 1] - fine[k]) * f;
        }
        out.emplace_back(p.x, 0.0f, p.y);
    }
    return out;
}

}  // namespace Project_Valdrum::LevelTools
