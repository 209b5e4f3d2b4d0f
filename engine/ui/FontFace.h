#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace engine {

// One font file read through FreeType: the metrics of its lines and glyphs at a size in whole
// pixels, and glyph coverage bitmaps, plain or as an outline ring around the glyph. Glyphs are
// hinted lightly, and their advances rounded to whole pixels, so that a text laid out at the
// size it is drawn at sits on the pixel grid.
class FontFace {
  public:
    struct LineMetrics {
        int ascender = 0;    // baseline below the line's top, in pixels
        int lineHeight = 0;  // from one baseline to the next
    };
    // 8-bit coverage, rows from the top; `left` and `top` place it from the pen on the
    // baseline (top is up from the baseline).
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> coverage;
    };

    // Throws FormatException naming the file when it is not a font FreeType can read.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    LineMetrics Line(int pixelSize);
    // How far the pen moves after the character, in pixels.
    int Advance(int pixelSize, char32_t character);
    // The adjustment between two characters side by side (usually 0 or negative).
    int Kerning(int pixelSize, char32_t left, char32_t right);
    // The glyph's coverage; with `outline` above 0, the ring that many pixels wide around it.
    // False when the font cannot draw it (the bitmap is then empty).
    bool Render(int pixelSize, char32_t character, int outline, Bitmap& out);
    // Whether the font has a glyph of its own for the character (else it draws its box).
    bool HasCharacter(char32_t character) const;

  private:
    void SetSize(int pixelSize);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    FT_StrokerRec_* stroker_ = nullptr;
    int size_ = 0;
    bool kerning_ = false;
};

}  // namespace engine
