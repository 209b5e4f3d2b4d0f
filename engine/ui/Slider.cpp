/*
 * Draws a value bar as up to two sliced sprites and hands the quads to Sprite::EmitSprite. The
 * setters for sprite names only mark the bar dirty; Prepare then looks both sprites up in the
 * atlas, and Emit draws what was found. Prepare therefore has to run after a name changes and
 * before Emit, or the old pictures are drawn.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/resources/TypeBuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Base<Widget>()
        .Field("value", &Slider::value_)
        .Field("background", &Slider::background_)
        .Field("foreground", &Slider::foreground_)
        .Field("backgroundColor", &Slider::backgroundColor_)
        .Field("foregroundColor", &Slider::foregroundColor_)
        .Field("atlas", &Slider::atlas_)
        .Field("padding", &Slider::padding_);
}

void Slider::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
}

void Slider::SetForeground(std::string_view sprite) {
    if (sprite != foreground_) {
        foreground_.assign(sprite);
        dirty_ = true;
    }
}

void Slider::SetBackground(std::string_view sprite) {
    if (sprite != background_) {
        background_.assign(sprite);
        dirty_ = true;
    }
}

void Slider::Prepare(UiWorld& world) {
    if (dirty_) {
        back_ = world.FindSprite(atlas_, background_);
        front_ = world.FindSprite(atlas_, foreground_);
        dirty_ = false;
    }
}

void Slider::Emit(UiDrawList& list, UiWorld& world) {
    // One missing sprite does not stop the other from being drawn.
    if (!back_ && !front_) {
        return;
    }
    if (!page_) {
        page_ = &world.AtlasPage(atlas_);
    }
    // The vertical scale alone sizes borders and padding on both axes. With padding 4, screen
    // scale 1.5 and Scale().y 2, unit is 3 and the foreground is inset 12 pixels on each side.
    const float unit = world.ScreenScale() * Scale().y;
    const UiRect rect = ScreenRect();
    std::uint8_t bytes[4];
    if (back_) {
        ToBytes(backgroundColor_, Tint(), bytes);
        Sprite::EmitSprite(list, *back_, *page_, rect, Sprite::Type::Sliced, 1.0f, unit, bytes);
    }
    if (front_) {
        const glm::vec2 inset(padding_ * unit);
        ToBytes(foregroundColor_, Tint(), bytes);
        Sprite::EmitSprite(list, *front_, *page_, {rect.min + inset, rect.max - inset},
                           Sprite::Type::Sliced, value_, unit, bytes);
    }
}

}  // namespace engine
