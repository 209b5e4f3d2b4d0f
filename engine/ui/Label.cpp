/*
 * Lays out a marked-up text and turns it into textured quads. Prepare rebuilds the layout when a
 * setter has marked it dirty or the wrap width has changed; Emit then draws that layout, first
 * having Resolve look up atlas glyphs if the layout, the pixel size or the outline width is new.
 * Colours and effects are read afresh in Emit, so their setters leave the layout alone.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/TypeBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void Label::Describe(TypeBuilder<Label>& b) {
    b.Base<Widget>()
        .Field("text", &Label::text_)
        .Field("fontSize", &Label::fontSize_)
        .Field("bold", &Label::bold_)
        .Field("color", &Label::color_)
        .Field("alignment", &Label::alignment_)
        .Field("overflow", &Label::overflow_)
        .Field("effect", &Label::effect_)
        .Field("effectColor", &Label::effectColor_)
        .Field("effectDistance", &Label::effectDistance_);
}

void Label::SetText(std::string_view text) {
    if (text != text_) {
        text_.assign(text);
        Changed();
    }
}

void Label::SetFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        Changed();
    }
}

void Label::SetBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        Changed();
    }
}

void Label::SetAlignment(TextLayout::Alignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        Changed();
    }
}

void Label::SetOverflow(Overflow overflow) {
    if (overflow != overflow_) {
        overflow_ = overflow;
        Changed();
    }
}

void Label::Prepare(UiWorld& world) {
    // Resize gives 0 whatever the widget's size, so resizing such a label causes no new layout.
    // Wrap stays at 1 or more, so a collapsed widget is not mistaken for that case.
    const float width = overflow_ == Overflow::Wrap ? std::max(1.0f, Size().x) : 0.0f;
    if (!dirty_ && width == laidOutWidth_) {
        return;
    }
    TextLayout::Settings settings;
    settings.fontSize = fontSize_;
    settings.bold = bold_;
    settings.maxWidth = width;
    settings.alignment = alignment_;
    layout_.Build(text_, settings, world.Glyphs());
    ++layoutCount_;
    dirty_ = false;
    laidOutWidth_ = width;
    // fill_ and ring_ run parallel to the layout's glyphs, so a new layout makes their indices
    // stale.
    resolved_ = false;
}

glm::vec2 Label::PlacedSize() const {
    const glm::vec2 text = layout_.Size();
    return overflow_ == Overflow::Wrap ? glm::vec2(Size().x, text.y) : text;
}

void Label::Resolve(GlyphAtlas& atlas, int pixels, int outline) {
    const auto& glyphs = layout_.Glyphs();
    fill_.resize(glyphs.size());
    ring_.resize(outline > 0 ? glyphs.size() : 0);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        fill_[i] = atlas.Find(glyphs[i].style, pixels, 0, glyphs[i].character);
        if (outline > 0) {
            ring_[i] = atlas.Find(glyphs[i].style, pixels, outline, glyphs[i].character);
        }
    }
    resolvedPixels_ = pixels;
    resolvedOutline_ = outline;
    resolved_ = true;
}

void Label::Emit(UiDrawList& list, UiWorld& world) {
    const auto& glyphs = layout_.Glyphs();
    if (glyphs.empty()) {
        return;
    }
    const float screen = world.ScreenScale();
    // A font size of 36 at a screen scale of 0.75 is drawn at 27 pixels. The widget's own scale is
    // left out: changing it stretches the quads and adds no glyphs to the atlas.
    const int pixels = GlyphAtlas::ClampPixels(static_cast<int>(std::lround(fontSize_ * screen)));
    // An outline never rounds away: a distance of 2 at a scale of 0.2 gives 0.4, which rounds to 0
    // and is raised to 1.
    const int outline = effect_ == Effect::Outline
                            ? std::max(1, static_cast<int>(std::lround(effectDistance_ * screen)))
                            : 0;
    GlyphAtlas& atlas = world.Glyphs();
    // Switching the effect to or from Outline changes the outline width, so ring_ is filled before
    // it is read below.
    if (!resolved_ || pixels != resolvedPixels_ || outline != resolvedOutline_) {
        Resolve(atlas, pixels, outline);
    }

    const glm::vec2 scale = Scale();
    const glm::vec2 toScreen = scale * screen;
    // The text's box sits at the top of the widget, across it as the alignment puts lines.
    const glm::vec2 origin = Rect().min * screen;
    const auto quad = [&](const GlyphAtlas::Glyph& g, const TextLayout::Glyph& at, glm::vec2 shift,
                          const std::uint8_t color[4]) {
        // Left before AddQuad, so a glyph with nothing to draw, such as a space, adds no empty
        // quad.
        if (g.page == 0) {
            return;
        }
        UiQuad& q = list.AddQuad();
        // Rounded to whole pixels, so that at scale 1 texels fall on screen pixels and the text
        // stays sharp.
        const glm::vec2 pen = glm::round(origin + at.pen * toScreen);
        q.min = pen + glm::vec2(g.offset) * scale + shift;
        q.max = q.min + glm::vec2(g.size) * scale;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        std::copy(color, color + 4, q.color);
        q.page = g.page;
    };

    // The edges of all glyphs are added before the first face, so no ring or shadow comes after a
    // neighbour's face in the list.
    if (effect_ != Effect::None) {
        Color edge = effectColor_;
        // The edge fades with the text: a label at alpha 0.5 halves the effect's alpha.
        edge.a *= color_.a;
        std::uint8_t bytes[4];
        ToBytes(edge, Tint(), bytes);
        const float d = std::max(1.0f, std::round(effectDistance_ * screen));
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            // The outline width is 0 for a shadow, which is the plain glyph moved d pixels right
            // and down.
            if (outline > 0) {
                quad(atlas.At(ring_[i]), glyphs[i], {0.0f, 0.0f}, bytes);
            } else {
                quad(atlas.At(fill_[i]), glyphs[i], {d, d}, bytes);
            }
        }
    }
    std::uint8_t own[4];
    ToBytes(color_, Tint(), own);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const TextLayout::Glyph& g = glyphs[i];
        if (!g.colored) {
            quad(atlas.At(fill_[i]), g, {0.0f, 0.0f}, own);
            continue;
        }
        // A tag gives no alpha, so the label's own is used and tagged words fade with the rest.
        const Color tagged{g.rgb[0] / 255.0f, g.rgb[1] / 255.0f, g.rgb[2] / 255.0f, color_.a};
        std::uint8_t bytes[4];
        ToBytes(tagged, Tint(), bytes);
        quad(atlas.At(fill_[i]), g, {0.0f, 0.0f}, bytes);
    }
}

}  // namespace engine
