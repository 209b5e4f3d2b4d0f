#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Widget.h"

namespace engine {

class TexturePage;

// A picture of the interface: a sprite of an atlas by name, tinted by a colour, over the
// widget's rectangle. A simple sprite stretches over it; a sliced one keeps its borders as
// they are and stretches its middle, so one small picture makes panels and bars of any size.
// The fill amount shows the left part only: a simple sprite cut, a sliced one narrowed (its
// ends stay round). A name the atlas does not have draws nothing and is reported once.
//
// Authored fields: those of Widget ("size" [0, 0] takes the sprite's own size), and "sprite"
// (its name), "atlas" (resource path of the SpriteAtlas; "Sprites/Overlay"), "color" (white),
// "type" (Simple, Sliced; Simple), "fillAmount" (0..1; 1).
class Sprite : public Widget {
  public:
    enum class Type { Simple, Sliced };

    Sprite() { SetSize({0.0f, 0.0f}); }

    const std::string& SpriteName() const { return sprite_; }
    void SetSpriteName(std::string_view name);
    const std::string& AtlasPath() const { return atlas_; }
    void SetAtlas(std::string_view path);
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The sprite as of the last layout, or none.
    const SpriteAtlas::Sprite* Found() const { return found_; }

    // The quads of a sprite over a rectangle of the screen; `unit` is screen pixels per pixel
    // of the atlas, for the borders of a sliced sprite.
    static void EmitSprite(UiDrawList& list, const SpriteAtlas::Sprite& sprite,
                           const TexturePage& page, const UiRect& screen, Type type, float fill,
                           float unit, const std::uint8_t color[4]);

    static void Describe(TypeBuilder<Sprite>& b);

  protected:
    void Prepare(UiWorld& world) override;
    glm::vec2 PlacedSize() const override;
    void Emit(UiDrawList& list, UiWorld& world) override;

  private:
    std::string sprite_;
    std::string atlas_ = SpriteAtlas::OVERLAY;
    Color color_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;

    bool dirty_ = true;
    const SpriteAtlas::Sprite* found_ = nullptr;
    const TexturePage* page_ = nullptr;
};

}  // namespace engine
