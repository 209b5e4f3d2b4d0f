/*
 * Collects sprites by name, lays them out in rows on a fixed-width picture and describes the
 * result as JSON. Add copies each canvas's bytes, Pack gives the places and fills the pixels, and
 * Describe reports the places, so it belongs after Pack. entries_ and bytes_ run in parallel: one
 * index means the same sprite in both.
 */
#include "tools/sprites/AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace Project_Valdrum::SpriteTools {

void AtlasPacker::Add(std::string name, const SpriteCanvas& canvas, glm::ivec4 border) {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            throw std::invalid_argument("two sprites are named '" + name + "'");
        }
    }
    // Padding is needed on both sides, so 508 is the widest sprite that fits in 512. Both checks
    // come before anything is stored, so a throw leaves the packer as it was.
    if (canvas.Width() + 2 * PADDING > WIDTH) {
        throw std::invalid_argument("the sprite '" + name + "' is wider than the atlas");
    }
    Entry entry;
    entry.name = std::move(name);
    entry.rect = {0, 0, canvas.Width(), canvas.Height()};
    entry.border = border;
    entries_.push_back(entry);
    bytes_.push_back(canvas.Bytes());
}

void AtlasPacker::Pack() {
    // Sorts indices rather than the entries, which keeps the order added and the match with
    // bytes_. In a rect, z is the width and w the height.
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (entries_[a].rect.w != entries_[b].rect.w) {
            return entries_[a].rect.w > entries_[b].rect.w;
        }
        // Names are unique, so this settles every tie and the layout does not depend on the order
        // of adding.
        return entries_[a].name < entries_[b].name;
    });
    int x = PADDING;
    int y = PADDING;
    int row = 0;
    for (std::size_t i : order) {
        Entry& e = entries_[i];
        // With sprites 128 wide, x runs 2, 132, 262, 392; the fourth would need 522, so it starts
        // a new row.
        if (x + e.rect.z + PADDING > WIDTH) {
            x = PADDING;
            y += row + PADDING;
            row = 0;
        }
        e.rect.x = x;
        e.rect.y = y;
        x += e.rect.z + PADDING;
        row = std::max(row, e.rect.w);
    }
    // 300 used rows give a height of 512; with no sprites, 4 are used and the height is 4.
    const int used = y + row + PADDING;
    height_ = 1;
    while (height_ < used) {
        height_ *= 2;
    }
    // Zeroed texels leave the padding fully transparent.
    pixels_.assign(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(height_) * 4, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // Copied line by line because a sprite's rows are tightly packed while the atlas's are
        // WIDTH apart.
        for (int line = 0; line < e.rect.w; ++line) {
            std::memcpy(
                pixels_.data() + (static_cast<std::size_t>(e.rect.y + line) * WIDTH + e.rect.x) * 4,
                bytes_[i].data() + static_cast<std::size_t>(line) * e.rect.z * 4,
                static_cast<std::size_t>(e.rect.z) * 4);
        }
    }
}

nlohmann::ordered_json AtlasPacker::Describe(const std::string& texture) const {
    std::vector<const Entry*> byName;
    for (const Entry& e : entries_) {
        byName.push_back(&e);
    }
    std::sort(byName.begin(), byName.end(),
              [](const Entry* a, const Entry* b) { return a->name < b->name; });
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (const Entry* entry : byName) {
        const Entry& e = *entry;
        sprites.push_back({{"name", e.name},
                           {"rect", {e.rect.x, e.rect.y, e.rect.z, e.rect.w}},
                           {"border", {e.border.x, e.border.y, e.border.z, e.border.w}}});
    }
    return {{"type", "SpriteAtlas"}, {"fields", {{"texture", texture}, {"sprites", sprites}}}};
}

}  // namespace Project_Valdrum::SpriteTools
