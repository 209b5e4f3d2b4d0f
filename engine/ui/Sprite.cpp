/*
 * Turns a named atlas sprite into textured quads on the screen. Name and atlas changes set a dirty
 * flag, Prepare resolves them to a sprite pointer, PlacedSize may take the size from it, and Emit
 * passes it with the tint to EmitSprite. That static function holds the geometry for both simple
 * and sliced sprites and depends on no widget state, so other widgets can draw through it too.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/resources/TypeBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void Sprite::Describe(TypeBuilder<Sprite>& b) {
    b.Base<Widget>()
        .Field("sprite", &Sprite::sprite_)
        .Field("atlas", &Sprite::atlas_)
        .Field("color", &Sprite::color_)
        .Field("type", &Sprite::type_)
        .Field("fillAmount", &Sprite::fillAmount_);
}

void Sprite::SetSpriteName(std::string_view name) {
    if (name != sprite_) {
        sprite_.assign(name);
        dirty_ = true;
    }
}

void Sprite::SetAtlas(std::string_view path) {
    if (path != atlas_) {
        atlas_.assign(path);
        dirty_ = true;
        // The page belongs to the atlas, not to the sprite, so a new path drops it and Emit
        // fetches it again. A new sprite name alone keeps it.
        page_ = nullptr;
    }
}

void Sprite::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Sprite::Prepare(UiWorld& world) {
    if (dirty_) {
        found_ = world.FindSprite(atlas_, sprite_);
        dirty_ = false;
    }
}

glm::vec2 Sprite::PlacedSize() const {
    const glm::vec2 size = Size();
    // Both sides must be zero for the sprite's own size to apply; [0, 50] is returned as it
    // stands. This relies on Prepare having set found_.
    if (size.x == 0.0f && size.y == 0.0f && found_) {
        return found_->Size();
    }
    return size;
}

void Sprite::Emit(UiDrawList& list, UiWorld& world) {
    if (!found_) {
        return;
    }
    if (!page_) {
        page_ = &world.AtlasPage(atlas_);
    }
    std::uint8_t bytes[4];
    ToBytes(color_, Tint(), bytes);
    const float screen = world.ScreenScale();
    EmitSprite(list, *found_, *page_, ScreenRect(), type_, fillAmount_, screen * Scale().y, bytes);
}

namespace {

// One quad of a sprite: `at` on the screen, `texels` in pixels of the page.
void AddPiece(UiDrawList& list, const TexturePage& page, glm::vec2 min, glm::vec2 max,
              glm::vec2 texMin, glm::vec2 texMax, const std::uint8_t color[4]) {
    // Empty pieces are dropped here, which lets the callers pass zero-width borders or middles
    // without testing for them.
    if (max.x <= min.x || max.y <= min.y) {
        return;
    }
    const glm::vec2 size(static_cast<float>(page.Width()), static_cast<float>(page.Height()));
    UiQuad& q = list.AddQuad();
    q.min = min;
    q.max = max;
    // Texels become fractions of the page: texel 64 on a page 256 wide gives 0.25.
    q.uvMin = texMin / size;
    q.uvMax = texMax / size;
    std::copy(color, color + 4, q.color);
    q.page = page.Id();
}

}  // namespace

void Sprite::EmitSprite(UiDrawList& list, const SpriteAtlas::Sprite& sprite,
                        const TexturePage& page, const UiRect& screen, Type type, float fill,
                        float unit, const std::uint8_t color[4]) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f || color[3] == 0) {
        return;
    }
    const glm::vec2 texMin(sprite.rect.x, sprite.rect.y);
    const glm::vec2 texMax = texMin + sprite.Size();
    glm::vec2 min = screen.min;
    glm::vec2 max = screen.max;
    if (type == Type::Simple) {
        max.x = min.x + (max.x - min.x) * fill;
        // The texture is cut by the same fraction as the rectangle, so a partly filled simple
        // sprite is cropped rather than squeezed.
        const float texRight = texMin.x + (texMax.x - texMin.x) * fill;
        AddPiece(list, page, min, max, texMin, {texRight, texMax.y}, color);
        return;
    }
    // Narrowing comes before the borders are placed, so the right border moves to the filled edge
    // instead of being cut off. At fill 0.5 a 200 pixel bar ends at 100 with its right end whole.
    max.x = min.x + (max.x - min.x) * fill;
    // Borders on the screen, narrowed in proportion when the rectangle is smaller than both.
    glm::vec2 lead(sprite.border.x, sprite.border.y);
    glm::vec2 trail(sprite.border.z, sprite.border.w);
    glm::vec2 leadScreen = lead * unit;
    glm::vec2 trailScreen = trail * unit;
    const glm::vec2 room = max - min;
    for (int axis = 0; axis < 2; ++axis) {
        // Without this the inner edges would cross. Borders of 12 and 12 in a room of 16 give k =
        // 2/3, so each becomes 8 and the middle has no width. Each axis is narrowed on its own.
        const float both = leadScreen[axis] + trailScreen[axis];
        if (both > room[axis] && both > 0.0f) {
            const float k = room[axis] / both;
            leadScreen[axis] *= k;
            trailScreen[axis] *= k;
        }
    }
    // Four edges an axis bound the nine pieces. With a left edge of 0, width 100, borders of 10
    // texels and unit 2, xs is 0, 20, 80, 100, while a sprite 32 texels wide from 0 has us 0, 10,
    // 22, 32. The texture borders are not scaled by unit or k, so the whole border picture is
    // shown at any size.
    const float xs[4] = {min.x, min.x + leadScreen.x, max.x - trailScreen.x, max.x};
    const float ys[4] = {min.y, min.y + leadScreen.y, max.y - trailScreen.y, max.y};
    const float us[4] = {texMin.x, texMin.x + lead.x, texMax.x - trail.x, texMax.x};
    const float vs[4] = {texMin.y, texMin.y + lead.y, texMax.y - trail.y, texMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            AddPiece(list, page, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                     {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, color);
        }
    }
}

}  // namespace engine
