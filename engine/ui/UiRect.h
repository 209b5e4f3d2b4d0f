#pragma once

#include <glm/glm.hpp>

namespace engine {

// A rectangle of the interface: its top-left and bottom-right corners, y down.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges on the left and top count as inside, those on the right and bottom do not, so that
    // two rectangles side by side never both hold a point.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
    UiRect Scaled(float factor) const { return {min * factor, max * factor}; }

    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
