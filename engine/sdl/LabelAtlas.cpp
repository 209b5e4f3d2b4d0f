/*
 * Packs rasterised label texts into one square RGBA page and makes a coloured quad for each
 * visible label. Build first passes each non-empty text through Show, which reuses or places its
 * picture, and then makes the quads from the final positions. Pictures stay cached across frames
 * by text and pixel size; unused ones are dropped only when Repack needs room. The version number
 * goes up whenever Place or Repack changes the pixels.
 */
#include "engine/sdl/LabelAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Label.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// Between two texts on the page, so that no texel of one bleeds into the other.
constexpr int kGap = 1;

// Clamps before scaling, so values outside 0 to 1 cannot wrap around in the byte; 0.5 gives 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

LabelAtlas::LabelAtlas(const std::filesystem::path& fontFile)
    : painter_(nullptr, fontFile),
      pixels_(static_cast<std::size_t>(FIRST_SIDE) * FIRST_SIDE * 4, 0) {}

int LabelAtlas::PixelSize(const Label& label, glm::ivec2 screen) {
    // Sizes are authored for a screen 1280 pixels high and follow the screen's height.
    const float scale = static_cast<float>(screen.y) / UiWorld::REFERENCE_HEIGHT;
    // At half the reference height, a font size of 24 becomes 12 pixels. The floor of 1 keeps tiny
    // screens from asking for size 0.
    return std::max(1, static_cast<int>(std::lround(label.FontSize() * scale)));
}

void LabelAtlas::Build(const UiWorld& ui, glm::ivec2 screen) {
    quads_.clear();
    if (!painter_.HasFont()) {
        return;
    }
    for (auto& [text, entries] : entries_) {
        for (Entry& entry : entries) {
            // The marks are per frame: Show sets them again, and Repack throws out what is still
            // unmarked.
            entry.used = false;
        }
    }
    for (const Label* label : ui.Labels()) {
        if (!label->Text().empty()) {
            Show(label->Text(), PixelSize(*label, screen));
        }
    }
    // Quads only once every text is on the page: placing one may have moved the others.
    const float page = static_cast<float>(side_);
    for (const Label* label : ui.Labels()) {
        const Entry* entry =
            label->Text().empty() ? nullptr : Find(label->Text(), PixelSize(*label, screen));
        // A zero size means the text had no picture or found no room, so the label gets no quad.
        if (!entry || entry->size.x == 0) {
            continue;
        }
        const glm::vec2 size(entry->size);
        const glm::vec2 anchor = label->Anchor() * glm::vec2(screen);
        // On whole pixels, cut toward zero as SDL's software renderer places its texts.
        const glm::vec2 min(std::trunc(anchor.x - label->Pivot().x * size.x),
                            std::trunc(anchor.y - label->Pivot().y * size.y));
        GlQuadBatch::Quad quad;
        quad.min = min;
        quad.max = min + size;
        // Texture coordinates are fractions of the page side, so they hold only for the side read
        // after the last Repack.
        quad.uvMin = glm::vec2(entry->at) / page;
        quad.uvMax = glm::vec2(entry->at + entry->size) / page;
        const Color& c = label->GetColor();
        quad.color[0] = Byte(c.r);
        quad.color[1] = Byte(c.g);
        quad.color[2] = Byte(c.b);
        quad.color[3] = Byte(c.a);
        quads_.push_back(quad);
    }
}

const LabelAtlas::Entry* LabelAtlas::Find(const std::string& text, int pixelSize) const {
    const auto it = entries_.find(text);
    if (it == entries_.end()) {
        return nullptr;
    }
    const auto found = std::find_if(it->second.begin(), it->second.end(),
                                    [&](const Entry& e) { return e.pixelSize == pixelSize; });
    return found == it->second.end() ? nullptr : &*found;
}

// Makes sure the text has an entry at this size. Repack may move or erase entries, so references
// into entries_ must not be used after it.
void LabelAtlas::Show(const std::string& text, int pixelSize) {
    auto it = entries_.find(text);
    if (it == entries_.end()) {
        it = entries_.emplace(text, std::vector<Entry>()).first;
    }
    auto& entries = it->second;
    for (Entry& entry : entries) {
        if (entry.pixelSize == pixelSize) {
            entry.used = true;
            return;
        }
    }
    Entry entry;
    entry.pixelSize = pixelSize;
    // Marked before placing, so that a Repack started for this text keeps its entry.
    entry.used = true;
    entries.push_back(entry);
    if (Place(text, entries.back())) {
        return;
    }
    // No room: make it from the texts shown this frame, then on a larger page.
    for (int side = side_; side <= LARGEST_SIDE; side *= 2) {
        if (Repack(side)) {
            return;
        }
    }
}

// Packs in shelves: pictures go left to right, and a full row starts a new one below its tallest
// picture. With a side of 256, a picture 40 wide at x 230 would reach 270, so it opens a new
// shelf. Returns false only when the picture does not fit.
bool LabelAtlas::Place(const std::string& text, Entry& entry) {
    // Drawn in white, so one picture serves labels of every colour; the quad carries the colour.
    SDL_Surface* picture = painter_.Rasterise(text, entry.pixelSize, {1, 1, 1, 1});
    if (!picture) {
        return true;  // nothing to draw, and never will be: kept with no size
    }
    const int w = picture->w;
    const int h = picture->h;
    if (shelfX_ + w > side_) {
        shelfTop_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
        shelfX_ = 0;
    }
    const bool fits = w <= side_ && shelfTop_ + h <= side_;
    if (fits) {
        for (int row = 0; row < h; ++row) {
            // Copied row by row because the surface's pitch may be wider than its pixels and the
            // page has its own row length.
            std::memcpy(&pixels_[(static_cast<std::size_t>(shelfTop_ + row) * side_ + shelfX_) * 4],
                        static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch,
                        static_cast<std::size_t>(w) * 4);
        }
        entry.at = {shelfX_, shelfTop_};
        entry.size = {w, h};
        shelfX_ += w + kGap;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++version_;
    }
    SDL_FreeSurface(picture);
    return fits;
}

// Clears the page and places the entries marked so far. Texts of labels that Build has not reached
// yet are dropped too, and placed again when their Show call comes.
bool LabelAtlas::Repack(int side) {
    side_ = side;
    pixels_.assign(static_cast<std::size_t>(side) * side * 4, 0);
    shelfTop_ = shelfHeight_ = shelfX_ = 0;
    ++version_;
    bool all = true;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& entries = it->second;
        std::erase_if(entries, [](const Entry& e) { return !e.used; });
        for (Entry& entry : entries) {
            // Old positions are void on the cleared page; a zero size keeps an entry that fails to
            // fit from showing another text's pixels.
            entry.size = {0, 0};
            // Place stands before the && so that it still runs for the remaining texts after one
            // has failed.
            all = Place(it->first, entry) && all;
        }
        it = entries.empty() ? entries_.erase(it) : std::next(it);
    }
    return all;
}

}  // namespace engine
