#include "engine/physics/TriggerGrid.h"

#include <cmath>

namespace engine {

TriggerGrid::CellRange TriggerGrid::RangeOf(const glm::vec4& b) const {
    auto cell = [this](float v, int count) {
        return std::clamp(static_cast<int>(std::floor(v * inverseCell_)), 0, count - 1);
    };
    return {cell(b.x - b.w - minX_, width_), cell(b.z - b.w - minZ_, height_),
            cell(b.x + b.w - minX_, width_), cell(b.z + b.w - minZ_, height_)};
}

void TriggerGrid::Build(const std::vector<Item>& triggers) {
    items_.clear();
    if (triggers.empty()) {
        width_ = height_ = 0;
        return;
    }
    float maxX = -INFINITY;
    float maxZ = -INFINITY;
    minX_ = INFINITY;
    minZ_ = INFINITY;
    float diameters = 0.0f;
    for (const Item& t : triggers) {
        minX_ = std::min(minX_, t.bound.x - t.bound.w);
        minZ_ = std::min(minZ_, t.bound.z - t.bound.w);
        maxX = std::max(maxX, t.bound.x + t.bound.w);
        maxZ = std::max(maxZ, t.bound.z + t.bound.w);
        diameters += 2.0f * t.bound.w;
    }
    // Cells as wide as a trigger on average: a small collider then meets one or two triggers.
    const float extentX = maxX - minX_;
    const float extentZ = maxZ - minZ_;
    const float side = std::max({diameters / static_cast<float>(triggers.size()),
                                 extentX / kMaxSide, extentZ / kMaxSide, 1e-3f});
    inverseCell_ = 1.0f / side;
    width_ = std::clamp(static_cast<int>(extentX * inverseCell_) + 1, 1, kMaxSide);
    height_ = std::clamp(static_cast<int>(extentZ * inverseCell_) + 1, 1, kMaxSide);

    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    starts_.assign(cells + 1, 0);
    for (const Item& t : triggers) {
        const CellRange r = RangeOf(t.bound);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                ++starts_[static_cast<std::size_t>(z * width_ + x) + 1];
            }
        }
    }
    for (std::size_t c = 0; c < cells; ++c) {
        starts_[c + 1] += starts_[c];
    }
    items_.resize(starts_[cells]);
    // Fill each cell from its start; `starts_` is shifted by one cell while filling and put
    // back afterwards.
    for (const Item& t : triggers) {
        const CellRange r = RangeOf(t.bound);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                items_[starts_[static_cast<std::size_t>(z * width_ + x)]++] = t;
            }
        }
    }
    for (std::size_t c = cells; c > 0; --c) {
        starts_[c] = starts_[c - 1];
    }
    starts_[0] = 0;
}

}  // namespace engine
