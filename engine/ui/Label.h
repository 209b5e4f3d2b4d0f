#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

// A text of the interface, with the inline markup of Markup ("[b]...[/b]", "[RRGGBB]...[-]"),
// in the shipped font, regular or bold. Its text is laid out again only when the text, the
// size, the style, the alignment or the width to keep to changes, never on a frame that
// changes none of them.
//
// Authored fields: those of Widget, and "text", "fontSize" (interface units: pixels of a
// screen 1280 high; 36), "bold" (false), "color" (white), "alignment" (Left, Center, Right;
// Center), "overflow" (Resize: the widget takes the size of its text; Wrap: lines are broken
// to stay within the widget's width, and the height follows the text), "effect" (None, Shadow,
// Outline: a ring around each character; Outline), "effectColor" (black), "effectDistance"
// (the ring's width or the shadow's offset, interface units; 2).
class Label : public Widget {
  public:
    enum class Overflow { Resize, Wrap };
    enum class Effect { None, Shadow, Outline };

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    TextLayout::Alignment Alignment() const { return alignment_; }
    void SetAlignment(TextLayout::Alignment alignment);
    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow overflow);
    Effect GetEffect() const { return effect_; }
    void SetEffect(Effect effect) { effect_ = effect; }
    const Color& EffectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color) { effectColor_ = color; }
    float EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(float distance) { effectDistance_ = distance; }

    // The text's size in interface units and how often it has been laid out, as of the last
    // layout of the interface.
    glm::vec2 TextSize() const { return layout_.Size(); }
    int LayoutCount() const { return layoutCount_; }
    const TextLayout& GetLayout() const { return layout_; }

    static void Describe(TypeBuilder<Label>& b);

  protected:
    void Prepare(UiWorld& world) override;
    glm::vec2 PlacedSize() const override;
    void Emit(UiDrawList& list, UiWorld& world) override;

  private:
    void Changed() { dirty_ = true; }
    // The glyphs of the atlas for the size drawn at, found again when that size changes.
    void Resolve(GlyphAtlas& atlas, int pixels, int outline);

    std::string text_;
    float fontSize_ = 36.0f;
    bool bold_ = false;
    Color color_;
    TextLayout::Alignment alignment_ = TextLayout::Alignment::Center;
    Overflow overflow_ = Overflow::Resize;
    Effect effect_ = Effect::Outline;
    Color effectColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float effectDistance_ = 2.0f;

    bool dirty_ = true;
    float laidOutWidth_ = -1.0f;
    int layoutCount_ = 0;
    TextLayout layout_;
    // Per glyph of the layout: its atlas glyph, and its outline's, at the size below.
    std::vector<std::uint32_t> fill_;
    std::vector<std::uint32_t> ring_;
    int resolvedPixels_ = 0;
    int resolvedOutline_ = -1;
    bool resolved_ = false;
};

}  // namespace engine
