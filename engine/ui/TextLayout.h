#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Markup.h"

namespace engine {

// Where the characters of a label's text go: its markup read, its characters measured with
// the font's metrics at the label's size, broken into lines at '\n' and, with a width to keep
// to, between words, and each line aligned. Positions are in units of the interface (pixels
// of a screen 1280 high), from the top-left corner of the text's box to each character's pen
// on its baseline. The lists are kept between builds.
class TextLayout {
  public:
    enum class Alignment { Left, Center, Right };

    struct Settings {
        float fontSize = 36.0f;
        bool bold = false;
        // Lines are broken to stay within this width; none (0 or less) breaks at '\n' only.
        float maxWidth = 0.0f;
        Alignment alignment = Alignment::Left;
    };

    struct Glyph {
        char32_t character = 0;
        FontStyle style = FontStyle::Regular;
        bool colored = false;
        std::array<std::uint8_t, 3> rgb{0, 0, 0};
        glm::vec2 pen{0.0f};
    };

    void Build(std::string_view text, const Settings& settings, GlyphAtlas& atlas);

    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    // The box of the text: the widest line (or the width kept to) by the lines' height.
    glm::vec2 Size() const { return size_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The whole-pixel size the text was measured at.
    int Pixels() const { return pixels_; }

    // The next character of UTF-8 text from `at`, which moves past it; U+FFFD for a byte that
    // starts no character.
    static char32_t NextCharacter(std::string_view text, std::size_t& at);

  private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.0f;
    };

    std::vector<Markup::Span> spans_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    glm::vec2 size_{0.0f};
    int pixels_ = 0;
};

}  // namespace engine
