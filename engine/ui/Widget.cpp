/*
 * Ties a widget's life to the interface: enabling adds it to the UiWorld, disabling takes it out,
 * and placement happens there.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void Widget::Describe(TypeBuilder<Widget>& b) {
    b.Field("anchor", &Widget::anchor_)
        .Field("pivot", &Widget::pivot_)
        .Field("size", &Widget::size_)
        .Field("depth", &Widget::depth_)
        .Field("stretch", &Widget::stretch_)
        .Field("catchesTouches", &Widget::catchesTouches_);
}

void Widget::OnEnable() {
    runtime().Service<UiWorld>().Add(*this);
}

void Widget::OnDisable() {
    // Null when the world was destroyed first, as its destructor clears this pointer.
    if (world_) {
        world_->Remove(*this);
    }
}

void Widget::ToBytes(const Color& color, const Color& tint, std::uint8_t out[4]) {
    const auto byte = [](float v) {
        // Clamping the product first keeps the conversion within a byte; 0.5 gives 127.5, which
        // rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    out[0] = byte(color.r * tint.r);
    out[1] = byte(color.g * tint.g);
    out[2] = byte(color.b * tint.b);
    out[3] = byte(color.a * tint.a);
}

}  // namespace engine
