/*
 * Places the characters of marked-up text in lines. Build parses the markup into spans, decodes
 * each span with NextCharacter, and puts every glyph at a running pen position, closing a line at
 * '\n' or where the wrap width is passed. Line widths are final only after that, so a second pass
 * trims trailing spaces and finds the box width, and a third aligns the lines and sets the
 * baselines. Lines refer to glyphs by index, since the glyph list grows during the first pass.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Needs at < text.size(). The lead byte gives the number of continuation bytes, and each adds six
// bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
char32_t TextLayout::NextCharacter(std::string_view text, std::size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int extra = 0;
    char32_t value = 0;
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        extra = 1;
        value = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        value = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        value = first & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    // A sequence cut short by the end of the text, or broken by a wrong byte below, moves on by
    // one byte only, so a valid character right after the bad byte is still read.
    if (at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = value << 6 | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return value;
}

void TextLayout::Build(std::string_view text, const Settings& settings, GlyphAtlas& atlas) {
    glyphs_.clear();
    lines_.clear();
    pixels_ = GlyphAtlas::ClampPixels(static_cast<int>(std::lround(settings.fontSize)));
    Markup::Parse(text, spans_, settings.bold);

    // The regular face sets the height and baseline of every line, so bold spans do not shift
    // them.
    const FontFace::LineMetrics metrics = atlas.Line(FontStyle::Regular, pixels_);
    const float wrap = settings.maxWidth;
    Line line;
    float pen = 0.0f;
    // The glyph of the last space on the line, where it may be broken.
    std::size_t space = static_cast<std::size_t>(-1);
    const auto endLine = [&](std::size_t end, float width) {
        line.end = end;
        line.width = width;
        lines_.push_back(line);
    };

    for (const Markup::Span& span : spans_) {
        const FontStyle style = span.bold ? FontStyle::Bold : FontStyle::Regular;
        for (std::size_t at = span.begin; at < span.end;) {
            // The text is cut at the span's end so that a broken sequence cannot take bytes from
            // the markup behind it, while at still counts from the start of the whole text.
            const char32_t c = NextCharacter(text.substr(0, span.end), at);
            if (c == '\n') {
                endLine(glyphs_.size(), pen);
                line.begin = glyphs_.size();
                pen = 0.0f;
                space = static_cast<std::size_t>(-1);
                continue;
            }
            const float advance = static_cast<float>(atlas.Advance(style, pixels_, c));
            float kerning = 0.0f;
            // Kerning applies between neighbours in the same style on the same line; the first
            // glyph of a line has none and starts at 0.
            if (glyphs_.size() > line.begin && glyphs_.back().style == style) {
                kerning =
                    static_cast<float>(atlas.Kerning(style, pixels_, glyphs_.back().character, c));
            }
            // Spaces may run past the width, as they are trimmed later. A line must hold a glyph
            // before it can break, so a character wider than the whole width gets a line to itself
            // instead of leaving an empty one.
            if (wrap > 0.0f && c != ' ' && pen + kerning + advance > wrap &&
                glyphs_.size() > line.begin) {
                kerning = 0.0f;
                if (space != static_cast<std::size_t>(-1)) {
                    // Break at the last space: what follows it starts the next line.
                    const float shift = space + 1 < glyphs_.size() ? glyphs_[space + 1].pen.x : pen;
                    // The space ends up in neither line. If it lies at 40, the next word starts at
                    // 50 and the pen is at 95, the closed line is 40 wide, the word moves back by
                    // 50 and the pen goes on from 45.
                    endLine(space, glyphs_[space].pen.x);
                    line.begin = space + 1;
                    for (std::size_t i = line.begin; i < glyphs_.size(); ++i) {
                        glyphs_[i].pen.x -= shift;
                    }
                    pen -= shift;
                } else {
                    // With no space to break at, the word is split before this character.
                    endLine(glyphs_.size(), pen);
                    line.begin = glyphs_.size();
                    pen = 0.0f;
                }
                space = static_cast<std::size_t>(-1);
            }
            if (c == ' ') {
                space = glyphs_.size();
            }
            pen += kerning;
            Glyph& glyph = glyphs_.emplace_back();
            glyph.character = c;
            glyph.style = style;
            glyph.colored = span.colored;
            glyph.rgb = span.rgb;
            glyph.pen.x = pen;
            pen += advance;
        }
    }
    // The last line is closed even when empty, so empty text still counts as one line and has its
    // height.
    endLine(glyphs_.size(), pen);

    float width = 0.0f;
    // The width becomes the pen position of the first trimmed space; a line of spaces only shrinks
    // to 0.
    for (Line& l : lines_) {
        // Spaces at the end of a line take no room.
        while (l.end > l.begin && glyphs_[l.end - 1].character == ' ') {
            --l.end;
            l.width = glyphs_[l.end].pen.x;
        }
        width = std::max(width, l.width);
    }
    // Alignment is then relative to the given width, not to the widest line.
    if (wrap > 0.0f) {
        width = wrap;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        float shift = 0.0f;
        if (settings.alignment == Alignment::Center) {
            shift = std::floor((width - l.width) * 0.5f);
        } else if (settings.alignment == Alignment::Right) {
            shift = width - l.width;
        }
        const float baseline =
            static_cast<float>(metrics.ascender + static_cast<int>(i) * metrics.lineHeight);
        for (std::size_t g = l.begin; g < l.end; ++g) {
            glyphs_[g].pen.x += shift;
            glyphs_[g].pen.y = baseline;
        }
    }
    // Glyphs outside every line (spaces where a line was broken) draw nothing.
    size_ = {width, static_cast<float>(lines_.size()) * static_cast<float>(metrics.lineHeight)};
}

}  // namespace engine
