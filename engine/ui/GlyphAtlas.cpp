/*
 * Finds the font files, caches their metrics and packs rendered glyphs into texture pages. Metrics
 * and glyphs are looked up by a number that Key packs from style, size, outline and character, and
 * FreeType's work is done only when the lookup fails. Find renders into the shared bitmap_, has
 * Place reserve room on the last page, copies the coverage there and returns an index for At.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <system_error>

#include "engine/core/FormatException.h"

namespace engine {

namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
// Empty texels between glyphs, so that filtering never takes in a neighbour.
constexpr int kPadding = 1;

}  // namespace

std::filesystem::path GlyphAtlas::FindFont(const std::filesystem::path& resourcesRoot,
                                           FontStyle style) {
    const char* name = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // With an error code, a path that cannot be examined counts as absent instead of throwing, so
    // the search goes on to the system's folder.
    std::error_code ec;
    const std::filesystem::path ours = resourcesRoot / "Fonts" / name;
    if (std::filesystem::is_regular_file(ours, ec)) {
        return ours;
    }
    const std::filesystem::path system = std::filesystem::path(kSystemFonts) / name;
    if (std::filesystem::is_regular_file(system, ec)) {
        return system;
    }
    throw FormatException(ours.string() + ": the interface's font is missing");
}

GlyphAtlas::GlyphAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold,
                       std::function<std::uint32_t()> newPageId)
    : regular_(regular), bold_(bold), newPageId_(std::move(newPageId)) {}

int GlyphAtlas::ClampPixels(int pixels) {
    return std::clamp(pixels, MIN_PIXELS, MAX_PIXELS);
}

// Bits 0 to 20 hold the character, 21 to 32 the size, 33 to 40 the outline and 41 upwards the
// style, so no two combinations share a key. 'A' (65), regular, at 2 pixels without outline is 65
// + 2 * 2^21 = 4194369. Size and outline are clamped just as Find clamps them for rendering, so
// sizes out of range share the entry of the nearest limit.
std::uint64_t GlyphAtlas::Key(FontStyle style, int pixels, int outline, char32_t character) {
    return static_cast<std::uint64_t>(character & 0x1FFFFFu) |
           static_cast<std::uint64_t>(ClampPixels(pixels)) << 21 |
           static_cast<std::uint64_t>(std::clamp(outline, 0, 255)) << 33 |
           static_cast<std::uint64_t>(style) << 41;
}

FontFace::LineMetrics GlyphAtlas::Line(FontStyle style, int pixels) {
    const std::uint64_t key = Key(style, pixels, 0, 0);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        it = lines_.emplace(key, Face(style).Line(ClampPixels(pixels))).first;
    }
    return it->second;
}

int GlyphAtlas::Advance(FontStyle style, int pixels, char32_t character) {
    const std::uint64_t key = Key(style, pixels, 0, character);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        it = advances_.emplace(key, Face(style).Advance(ClampPixels(pixels), character)).first;
    }
    return it->second;
}

int GlyphAtlas::Kerning(FontStyle style, int pixels, char32_t left, char32_t right) {
    return Face(style).Kerning(ClampPixels(pixels), left, right);
}

// Fills shelves from left to right and top to bottom, each as tall as its tallest glyph. A 20 by
// 30 glyph takes 21 by 31 with its padding; with the pen at x = 1010 it would reach 1031, past
// 1024, so it starts a new shelf. Only the last page is filled; room left on earlier ones is not
// used again.
glm::ivec2 GlyphAtlas::Place(glm::ivec2 size, TexturePage*& page) {
    const glm::ivec2 room = size + kPadding;
    if (!pages_.empty() && pen_.x + room.x > PAGE_SIZE) {
        pen_ = {0, pen_.y + shelfHeight_};
        shelfHeight_ = 0;
    }
    // Tested after the move to a new shelf, since that move may be what runs off the bottom.
    if (pages_.empty() || pen_.y + room.y > PAGE_SIZE) {
        pages_.push_back(std::make_unique<TexturePage>(newPageId_(), PAGE_SIZE, PAGE_SIZE));
        pen_ = {0, 0};
        shelfHeight_ = 0;
    }
    page = pages_.back().get();
    const glm::ivec2 at = pen_;
    pen_.x += room.x;
    shelfHeight_ = std::max(shelfHeight_, room.y);
    return at;
}

std::uint32_t GlyphAtlas::Find(FontStyle style, int pixels, int outline, char32_t character) {
    const std::uint64_t key = Key(style, pixels, outline, character);
    if (auto it = index_.find(key); it != index_.end()) {
        return it->second;
    }
    Glyph glyph;
    Face(style).Render(ClampPixels(pixels), character, std::clamp(outline, 0, 255), bitmap_);
    // A bitmap too large for a page is cut to 1023 texels a side, so that Place can fit it with
    // its padding.
    const glm::ivec2 size(std::min(bitmap_.width, PAGE_SIZE - kPadding),
                          std::min(bitmap_.height, PAGE_SIZE - kPadding));
    if (size.x > 0 && size.y > 0) {
        TexturePage* page = nullptr;
        const glm::ivec2 at = Place(size, page);
        std::uint8_t* pixels = page->PixelsToWrite();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                std::uint8_t* texel =
                    pixels + (static_cast<std::size_t>(at.y + y) * PAGE_SIZE + at.x + x) * 4;
                texel[0] = texel[1] = texel[2] = 255;
                // Rows of the source are bitmap_.width apart, even where size.x has been cut.
                texel[3] = bitmap_.coverage[static_cast<std::size_t>(y) * bitmap_.width + x];
            }
        }
        page->Touch();
        glyph.page = page->Id();
        glyph.uvMin = glm::vec2(at) / static_cast<float>(PAGE_SIZE);
        glyph.uvMax = glm::vec2(at + size) / static_cast<float>(PAGE_SIZE);
        glyph.size = size;
        glyph.offset = {bitmap_.left, -bitmap_.top};
    }
    // A glyph with nothing to draw is stored too, with page 0, so it is not rendered again.
    // Callers keep an index because glyphs_ may move its elements as it grows, which ends
    // references got from At.
    const auto index = static_cast<std::uint32_t>(glyphs_.size());
    glyphs_.push_back(glyph);
    index_.emplace(key, index);
    return index;
}

}  // namespace engine
