#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Widget.h"

namespace engine {

class TexturePage;

// A bar that shows a value from 0 to 1: a background sprite over the widget, and a foreground
// sprite inside it, inset by the padding, filled from the left to the value. Both are drawn
// sliced, so their ends stay as drawn at any length.
//
// Authored fields: those of Widget, and "value" (0..1; 1), "background" and "foreground"
// (sprite names), "backgroundColor" and "foregroundColor" (white), "atlas"
// ("Sprites/Overlay"), "padding" (interface units between the background's edge and the
// foreground; 0).
class Slider : public Widget {
  public:
    float Value() const { return value_; }
    // Kept in 0..1.
    void SetValue(float value);
    const Color& ForegroundColor() const { return foregroundColor_; }
    void SetForegroundColor(const Color& color) { foregroundColor_ = color; }
    const Color& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    const std::string& Foreground() const { return foreground_; }
    void SetForeground(std::string_view sprite);
    const std::string& Background() const { return background_; }
    void SetBackground(std::string_view sprite);
    float Padding() const { return padding_; }
    void SetPadding(float padding) { padding_ = padding; }

    static void Describe(TypeBuilder<Slider>& b);

  protected:
    void Prepare(UiWorld& world) override;
    void Emit(UiDrawList& list, UiWorld& world) override;

  private:
    float value_ = 1.0f;
    std::string background_;
    std::string foreground_;
    Color backgroundColor_;
    Color foregroundColor_;
    std::string atlas_ = SpriteAtlas::OVERLAY;
    float padding_ = 0.0f;

    bool dirty_ = true;
    const SpriteAtlas::Sprite* back_ = nullptr;
    const SpriteAtlas::Sprite* front_ = nullptr;
    const TexturePage* page_ = nullptr;
};

}  // namespace engine
