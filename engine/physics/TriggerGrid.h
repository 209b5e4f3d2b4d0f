#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

class Transform;

// The broad phase of trigger contacts: a uniform grid of square cells over the ground plane
// (x and z). Each trigger is filed in every cell that its bounding sphere, grown by a margin,
// covers; so a moving collider no larger than the margin meets all the triggers it can touch
// in the one cell under its centre, each once, in the order they were given. Rebuilt when the
// triggers change; looked up by every moving collider at every step, without allocating.
class TriggerGrid {
  public:
    struct Item {
        glm::vec4 bound;  // centre and radius
        std::uint32_t id;
        bool sphere;
        const Transform* transform;  // the trigger's object, to skip contacts with itself
    };

    // Files these bounded triggers for lookups by colliders up to `margin` in radius. The
    // margin is held to about a cell: larger colliders look at every trigger instead.
    void Build(const std::vector<Item>& triggers, float margin);

    // The cells as plain values, for a loop to keep at hand while it looks up many colliders.
    struct Lookup {
        float minX;
        float minZ;
        float inverseCell;
        float widthCells;
        float heightCells;
        int width;
        // The largest collider radius the cells serve.
        float margin;
        const std::uint32_t* starts;
        const Item* items;

        // The triggers a collider centred at (x, z), no larger than the margin, can touch
        // (and perhaps a few more).
        std::span<const Item> Near(float x, float z) const {
            const float fx = (x - minX) * inverseCell;
            const float fz = (z - minZ) * inverseCell;
            // Written so that NaN is outside. A centre just below the first cell counts as in
            // it: nothing there can be touched, and the exact tests reject what is found.
            if (!(fx < widthCells && fz < heightCells)) {
                return {};
            }
            const int cell =
                static_cast<int>(std::max(fz, 0.0f)) * width + static_cast<int>(std::max(fx, 0.0f));
            return {items + starts[cell], items + starts[cell + 1]};
        }
    };

    // Calls visit(item) for the triggers filed in every cell a bound of any size covers; one
    // that spans several of those cells comes once per cell. Returns false, visiting nothing,
    // when that would be more cells than there are triggers to try one by one.
    template <class Visit>
    bool ForEachCovering(const glm::vec4& bound, Visit&& visit) const {
        if (items_.empty()) {
            return true;
        }
        const float x0 = (bound.x - bound.w - minX_) * inverseCell_;
        const float x1 = (bound.x + bound.w - minX_) * inverseCell_;
        const float z0 = (bound.z - bound.w - minZ_) * inverseCell_;
        const float z1 = (bound.z + bound.w - minZ_) * inverseCell_;
        if (!(x1 >= 0.0f && z1 >= 0.0f && x0 < widthCells_ && z0 < heightCells_)) {
            return true;  // beside the grid (or NaN): nothing to touch
        }
        const int cx0 = static_cast<int>(std::max(x0, 0.0f));
        const int cz0 = static_cast<int>(std::max(z0, 0.0f));
        const int cx1 = static_cast<int>(std::min(x1, widthCells_ - 1.0f));
        const int cz1 = static_cast<int>(std::min(z1, heightCells_ - 1.0f));
        if ((cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxCellsCovered) {
            return false;
        }
        for (int z = cz0; z <= cz1; ++z) {
            for (int x = cx0; x <= cx1; ++x) {
                const int cell = z * width_ + x;
                for (std::uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) {
                    visit(items_[i]);
                }
            }
        }
        return true;
    }

    Lookup View() const {
        return {minX_,  minZ_,   inverseCell_,   widthCells_,  heightCells_,
                width_, margin_, starts_.data(), items_.data()};
    }

  private:
    static constexpr int kMaxSide = 256;
    static constexpr int kMaxCellsCovered = 16;

    float minX_ = 0.0f;
    float minZ_ = 0.0f;
    float inverseCell_ = 1.0f;
    float margin_ = 0.0f;
    float widthCells_ = 0.0f;
    float heightCells_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    struct Range {
        int x0, z0, x1, z1;
    };

    std::vector<std::uint32_t> starts_;
    std::vector<Item> items_;
    std::vector<Range> ranges_;  // the cells of each trigger, while building
};

}  // namespace engine
