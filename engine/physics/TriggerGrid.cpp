/*
 * Packs the grid into one flat item array and a table of starts: cell c owns the items from
 * starts_[c] up to starts_[c + 1]. Build picks a cell size, bounds the grid, works out the cells
 * of each trigger, then counts, sums and fills. A Lookup points into these arrays, so take a new
 * one after each Build.
 */
#include "engine/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TriggerGrid::Build(const std::vector<Item>& triggers, float margin) {
    items_.clear();
    width_ = height_ = 0;
    widthCells_ = heightCells_ = 0.0f;
    if (triggers.empty()) {
        margin_ = margin;
        return;
    }
    float diameters = 0.0f;
    for (const Item& t : triggers) {
        diameters += 2.0f * t.bound.w;
    }
    // Cells about half as wide as a trigger: a small collider then meets about one.
    float side = std::max(diameters / static_cast<float>(2 * triggers.size()), 1e-3f);
    // Radii 1 and 3 give a side of 8 / 4 = 2, so a margin of 5 is cut to 2.
    margin_ = std::clamp(margin, 0.0f, side);

    float maxX = -INFINITY;
    float maxZ = -INFINITY;
    minX_ = INFINITY;
    minZ_ = INFINITY;
    for (const Item& t : triggers) {
        const float reach = t.bound.w + margin_;
        minX_ = std::min(minX_, t.bound.x - reach);
        minZ_ = std::min(minZ_, t.bound.z - reach);
        maxX = std::max(maxX, t.bound.x + reach);
        maxZ = std::max(maxZ, t.bound.z + reach);
    }
    // Widens the cells when the grid would pass kMaxSide: 1020 units across need cells of 1020 /
    // 255 = 4, which makes 256 of them.
    side = std::max({side, (maxX - minX_) / (kMaxSide - 1), (maxZ - minZ_) / (kMaxSide - 1)});
    inverseCell_ = 1.0f / side;
    width_ = std::clamp(static_cast<int>((maxX - minX_) * inverseCell_) + 1, 1, kMaxSide);
    height_ = std::clamp(static_cast<int>((maxZ - minZ_) * inverseCell_) + 1, 1, kMaxSide);
    widthCells_ = static_cast<float>(width_);
    heightCells_ = static_cast<float>(height_);

    // Every value below is at or above the grid's corner, so truncation is the floor.
    ranges_.clear();
    for (const Item& t : triggers) {
        const float reach = t.bound.w + margin_;
        auto cell = [this](float v, int count) {
            return std::min(static_cast<int>(std::max(v * inverseCell_, 0.0f)), count - 1);
        };
        ranges_.push_back(
            {cell(t.bound.x - reach - minX_, width_), cell(t.bound.z - reach - minZ_, height_),
             cell(t.bound.x + reach - minX_, width_), cell(t.bound.z + reach - minZ_, height_)});
    }

    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Counts go one slot up, so that the running sum turns them into starts: counts 2, 0, 3 become
    // 0, 2, 2, 5.
    starts_.assign(cells + 1, 0);
    for (const Range& r : ranges_) {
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
    // Each cell fills from its start, which moves `starts_` on by one cell; put it back after.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const Range& r = ranges_[i];
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                items_[starts_[static_cast<std::size_t>(z * width_ + x)]++] = triggers[i];
            }
        }
    }
    // Goes from the top down so that each value is copied before it is overwritten.
    for (std::size_t c = cells; c > 0; --c) {
        starts_[c] = starts_[c - 1];
    }
    starts_[0] = 0;
}

}  // namespace engine
