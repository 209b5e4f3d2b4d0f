#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontFace.h"
#include "engine/ui/TexturePage.h"

namespace engine {

// The two faces of the interface's font.
enum class FontStyle : std::uint8_t { Regular, Bold };

// The interface's font, regular and bold, and the glyphs drawn so far packed into pages of
// white texels whose alpha is the glyph's coverage, so that a quad's colour gives the text
// its colour. A glyph is drawn into a page the first time it is asked for at a size (and an
// outline width) and kept for the run; metrics are kept the same way, so laying out a text
// again asks FreeType nothing.
class GlyphAtlas {
  public:
    static constexpr int PAGE_SIZE = 1024;
    // Sizes are kept in this range of pixels.
    static constexpr int MIN_PIXELS = 1;
    static constexpr int MAX_PIXELS = 256;

    struct Glyph {
        std::uint32_t page = 0;  // TexturePage id; 0 for a glyph with nothing to draw
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        glm::ivec2 size{0};    // pixels
        glm::ivec2 offset{0};  // top-left corner from the pen on the baseline, y down
    };

    // `newPageId` hands out the id of each new page.
    GlyphAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold,
               std::function<std::uint32_t()> newPageId);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font files of a resources folder (Fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf),
    // else those fonts-dejavu-core installs; throws FormatException naming the file when
    // neither is there.
    static std::filesystem::path FindFont(const std::filesystem::path& resourcesRoot,
                                          FontStyle style);

    FontFace::LineMetrics Line(FontStyle style, int pixels);
    int Advance(FontStyle style, int pixels, char32_t character);
    int Kerning(FontStyle style, int pixels, char32_t left, char32_t right);

    // The glyph, drawn into a page if it is new. The index stays valid for the run.
    std::uint32_t Find(FontStyle style, int pixels, int outline, char32_t character);
    const Glyph& At(std::uint32_t index) const { return glyphs_[index]; }

    const std::vector<std::unique_ptr<TexturePage>>& Pages() const { return pages_; }

    static int ClampPixels(int pixels);

  private:
    static std::uint64_t Key(FontStyle style, int pixels, int outline, char32_t character);
    FontFace& Face(FontStyle style) { return style == FontStyle::Bold ? bold_ : regular_; }
    // A place for a bitmap of that size; a new page when the last is full.
    glm::ivec2 Place(glm::ivec2 size, TexturePage*& page);

    FontFace regular_;
    FontFace bold_;
    std::function<std::uint32_t()> newPageId_;
    std::unordered_map<std::uint64_t, int> advances_;
    std::unordered_map<std::uint64_t, FontFace::LineMetrics> lines_;
    std::unordered_map<std::uint64_t, std::uint32_t> index_;
    std::vector<Glyph> glyphs_;
    std::vector<std::unique_ptr<TexturePage>> pages_;
    // The shelf being filled on the last page.
    glm::ivec2 pen_{0};
    int shelfHeight_ = 0;
    FontFace::Bitmap bitmap_;
};

}  // namespace engine
