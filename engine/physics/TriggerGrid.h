#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Transform;

// The broad phase of trigger contacts: the triggers' bounding spheres filed into a uniform grid
// of square cells over the ground plane (x and z), so that a moving collider meets only the
// triggers of the cells its own bounds cover. Rebuilt when the triggers change; looked up by
// every moving collider at every step, without allocating.
class TriggerGrid {
  public:
    struct Item {
        glm::vec4 bound;  // centre and radius
        std::uint32_t id;
        bool sphere;
        const Transform* transform;  // the trigger's object, to skip contacts with itself
    };

    // Files these (bounded) triggers.
    void Build(const std::vector<Item>& triggers);

    // Calls visit(item) for the triggers filed in the cells the bound covers; a trigger that
    // spans several of those cells comes once per cell. Returns false, visiting nothing, when
    // the bound covers too many cells to be worth it: the caller then tries every trigger.
    template <class Visit>
    bool Query(const glm::vec4& bound, Visit&& visit) const {
        if (items_.empty()) {
            return true;
        }
        const float x0 = (bound.x - bound.w - minX_) * inverseCell_;
        const float x1 = (bound.x + bound.w - minX_) * inverseCell_;
        const float z0 = (bound.z - bound.w - minZ_) * inverseCell_;
        const float z1 = (bound.z + bound.w - minZ_) * inverseCell_;
        // Written so that a bound with a NaN in it is outside.
        if (!(x1 >= 0.0f && z1 >= 0.0f && x0 < width_ && z0 < height_)) {
            return true;
        }
        const int cx0 = static_cast<int>(std::max(0.0f, x0));
        const int cz0 = static_cast<int>(std::max(0.0f, z0));
        const int cx1 = static_cast<int>(std::min(static_cast<float>(width_ - 1), x1));
        const int cz1 = static_cast<int>(std::min(static_cast<float>(height_ - 1), z1));
        if ((cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxCellsPerQuery) {
            return false;
        }
        for (int z = cz0; z <= cz1; ++z) {
            for (int x = cx0; x <= cx1; ++x) {
                const std::size_t cell = static_cast<std::size_t>(z * width_ + x);
                for (std::uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) {
                    visit(items_[i]);
                }
            }
        }
        return true;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    static constexpr int kMaxSide = 128;
    static constexpr int kMaxCellsPerQuery = 16;

    struct CellRange {
        int x0, z0, x1, z1;
    };
    CellRange RangeOf(const glm::vec4& bound) const;

    float minX_ = 0.0f;
    float minZ_ = 0.0f;
    float inverseCell_ = 1.0f;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> starts_;
    std::vector<Item> items_;
};

}  // namespace engine
