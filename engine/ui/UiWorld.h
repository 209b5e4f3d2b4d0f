#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteTexels.h"
#include "engine/ui/TexturePage.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;
class ComponentRegistry;
class Label;
class Runtime;
class SpriteRenderer;
class Widget;

// The interface of a run: the widgets that are up, laid out over the screen and hit-tested
// here, with no backend involved, so that a headless run knows every widget's rectangle as
// the window does; the font and the sprite atlases; the touches fed to the buttons; and the
// draw list a backend draws over the battlefield. One per runtime, as a service
// (runtime.Service<UiWorld>()).
//
// A layout, in this order: follow targets find their points and labels whose text changed lay
// it out again (Widget::Prepare), every widget is placed in its parent's rectangle, and the
// widgets are put in drawing order. It allocates nothing once the lists have grown.
class UiWorld {
  public:
    // Sizes of the interface are authored for a screen this many pixels high.
    static constexpr float REFERENCE_HEIGHT = 1280.0f;

    explicit UiWorld(Runtime& runtime);
    ~UiWorld();
    UiWorld(const UiWorld&) = delete;
    UiWorld& operator=(const UiWorld&) = delete;

    // The widgets of active objects, in the order they came up.
    const std::vector<Widget*>& Widgets() const { return widgets_; }
    // The buttons of active objects, in the order they came up.
    const std::vector<Button*>& Buttons() const { return buttons_; }

    // Lays the interface out for the input's screen size.
    void Layout();
    // After a layout: the widgets from the bottom one drawn to the top one.
    const std::vector<Widget*>& DrawOrder() const { return order_; }
    // Screen pixels per interface unit, as of the last layout (the screen's height / 1280).
    float ScreenScale() const { return scale_; }
    glm::vec2 ScreenToUi(glm::vec2 screen) const { return screen / scale_; }
    glm::vec2 UiToScreen(glm::vec2 ui) const { return ui * scale_; }

    // Lays out, then the topmost shown widget that takes touches under a screen point; none
    // when there is none there.
    Widget* HitTest(glm::vec2 screen);
    // The button of the topmost widget under the point, when that widget is a button's: a
    // button covered by a panel that catches touches is not found.
    Button* ButtonAt(glm::vec2 screen);
    // Whether touch 0, where it is or was last, is over a widget that takes touches.
    bool IsPointerOverUI();
    // Presses and clicks: a button is pressed when a touch goes down on it and clicked when
    // the touch comes up on it again. Once a frame, however often it is called.
    void ProcessTouches();

    // Lays out, then fills the draw list; valid until the next call.
    const UiDrawList& BuildDrawList();

    // The interface's font and its glyph pages, made on first use from the resources' Fonts.
    GlyphAtlas& Glyphs();
    // A sprite of an atlas (the SpriteAtlas data asset at that resource path); none for an
    // empty name, and none, reported once in the error log, when the atlas lacks it.
    const SpriteAtlas::Sprite* FindSprite(std::string_view atlas, std::string_view name);
    // The picture of an atlas, read on first use; a missing or damaged picture is an
    // AssetFormatException naming the atlas.
    const TexturePage& AtlasPage(std::string_view atlas);
    // The picture of a sprite renderer of the world, from its atlas (the overlay's when it
    // names none): no page when it names no sprite, or one its atlas lacks (reported once).
    SpriteTexels Texels(const SpriteRenderer& renderer);

    // The interface's components that templates can name: "Widget", "Label", "Sprite",
    // "Slider", "Button", "FollowTarget", "TweenPosition", "TweenScale", "UiCamera",
    // "Localize", and the data asset "SpriteAtlas".
    static void RegisterTypes(ComponentRegistry& registry);

  private:
    friend class Button;
    friend class Widget;

    struct Atlas {
        const SpriteAtlas* data = nullptr;
        std::unique_ptr<TexturePage> page;
    };

    void Add(Widget& widget);
    void Remove(Widget& widget);
    void Add(Button& button);
    void Remove(Button& button);
    void Place(Widget& widget);
    Atlas& LoadAtlas(std::string_view path);
    std::uint32_t NewPageId() { return nextPageId_++; }

    Runtime& runtime_;
    std::vector<Widget*> widgets_;
    std::vector<Button*> buttons_;
    std::vector<Widget*> order_;
    std::uint64_t sequence_ = 0;
    std::uint32_t stamp_ = 0;
    float scale_ = 1.0f;
    glm::vec2 size_{720.0f, 1280.0f};

    std::unique_ptr<GlyphAtlas> glyphs_;
    std::map<std::string, Atlas, std::less<>> atlases_;
    std::set<std::string, std::less<>> reported_;
    std::uint32_t nextPageId_ = 1;
    UiDrawList drawList_;

    // The touch as the last ProcessTouches saw it.
    std::uint64_t touchFrame_ = static_cast<std::uint64_t>(-1);
    bool touchDown_ = false;
    WeakRef<Button> pressed_;
};

}  // namespace engine
