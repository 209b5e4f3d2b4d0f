/*
 * Loads glyphs from one font file through FreeType and turns them into pixel metrics and coverage
 * bitmaps. The face holds one current size and one glyph slot, shared by the methods, so those
 * that take a size set it before they load or measure, and a loaded glyph must be used before the
 * next load.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/FormatException.h"

namespace engine {

namespace {

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

int Pixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

void CopyBitmap(const FT_Bitmap& bitmap, int left, int top, FontFace::Bitmap& out) {
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = left;
    out.top = top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch means the rows are stored from the bottom up, so they are read in
        // reverse to put the top row first.
        const int row = bitmap.pitch >= 0 ? y : out.height - 1 - y;
        const unsigned char* from =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
        // Copies only the width, which drops any padding at the end of a source row.
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(y) * out.width, from,
                    static_cast<std::size_t>(out.width));
    }
}

}  // namespace

FontFace::FontFace(const std::filesystem::path& file) {
    if (FT_Init_FreeType(&library_) != 0) {
        throw FormatException(file.string() + ": the font library could not start");
    }
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so the library is released here.
        FT_Done_FreeType(library_);
        library_ = nullptr;
        throw FormatException(file.string() + ": expected a font file (TrueType or OpenType)");
    }
    kerning_ = FT_HAS_KERNING(face_);
    FT_Stroker_New(library_, &stroker_);
}

// The stroker and the face go before the library they were made from.
FontFace::~FontFace() {
    if (stroker_) {
        FT_Stroker_Done(stroker_);
    }
    if (face_) {
        FT_Done_Face(face_);
    }
    if (library_) {
        FT_Done_FreeType(library_);
    }
}

void FontFace::SetSize(int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    // Skips setting the size again when it is unchanged; size_ starts at 0 and requests are raised
    // to at least 1, so the first call sets it.
    if (pixelSize != size_) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
        size_ = pixelSize;
    }
}

FontFace::LineMetrics FontFace::Line(int pixelSize) {
    SetSize(pixelSize);
    const FT_Size_Metrics& m = face_->size->metrics;
    return {Pixels(m.ascender), Pixels(m.height)};
}

int FontFace::Advance(int pixelSize, char32_t character) {
    SetSize(pixelSize);
    // A character the font lacks loads glyph 0, so it gets that glyph's advance rather than 0.
    if (FT_Load_Char(face_, character, kLoadFlags) != 0) {
        return 0;
    }
    return Pixels(face_->glyph->advance.x);
}

int FontFace::Kerning(int pixelSize, char32_t left, char32_t right) {
    if (!kerning_) {
        return 0;
    }
    SetSize(pixelSize);
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                       FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return Pixels(delta.x);
}

bool FontFace::HasCharacter(char32_t character) const {
    return FT_Get_Char_Index(face_, character) != 0;
}

bool FontFace::Render(int pixelSize, char32_t character, int outline, Bitmap& out) {
    out.width = 0;
    out.height = 0;
    out.coverage.clear();
    SetSize(pixelSize);
    if (FT_Load_Char(face_, character, kLoadFlags) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face_->glyph;
    // Glyphs without vector outlines cannot be stroked, so they are rendered plain, as is any
    // glyph when there is no stroker.
    if (outline <= 0 || !stroker_ || slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) {
            return false;
        }
        CopyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top, out);
        return true;
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != 0) {
        return false;
    }
    // The radius is in 1/64 pixel: an outline of 2 gives 128.
    FT_Stroker_Set(stroker_, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // Both calls replace the glyph and free the one before; false selects the outside border.
    bool done = FT_Glyph_StrokeBorder(&glyph, stroker_, false, true) == 0 &&
                FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    if (done) {
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        CopyBitmap(bitmap->bitmap, bitmap->left, bitmap->top, out);
    }
    // The glyph is a copy apart from the face's slot and is released whether or not the stroking
    // worked.
    FT_Done_Glyph(glyph);
    return done;
}

}  // namespace engine
