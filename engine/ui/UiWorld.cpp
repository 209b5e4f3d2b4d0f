/*
 * Keeps the lists of live widgets and buttons, which enter and leave through Add and Remove, and
 * turns them into rectangles, hits, clicks and quads. Layout comes first in all of this: it sets
 * the screen scale, places each widget after its parent and sorts the drawing order. Hit tests
 * walk that order from the top and BuildDrawList walks it from the bottom, so what is seen on top
 * is also what is touched first. Fonts, atlases and their pictures load on first use and stay for
 * the life of the world, sharing one counter for page ids.
 */
#include "engine/ui/UiWorld.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/AssetFormatException.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Json.h"
#include "engine/resources/PngFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/FollowTarget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/Widget.h"

namespace engine {

UiWorld::UiWorld(Runtime& runtime) : runtime_(runtime) {}

// The lists hold plain pointers to components owned elsewhere. Clearing their back pointers keeps
// a widget disabled after this from calling into a destroyed world.
UiWorld::~UiWorld() {
    for (Widget* widget : widgets_) {
        widget->world_ = nullptr;
    }
    for (Button* button : buttons_) {
        button->world_ = nullptr;
    }
}

void UiWorld::Add(Widget& widget) {
    if (widget.world_) {
        return;
    }
    widget.world_ = this;
    // Numbers only grow, so a widget that is disabled and enabled again goes above others of equal
    // depth.
    widget.sequence_ = ++sequence_;
    // Keeps it undrawn and out of hit tests until a layout has given it a rectangle.
    widget.shown_ = false;
    widgets_.push_back(&widget);
}

// Widgets keep the order they came up in, so that one shown later stays over one shown before
// at the same depth.
void UiWorld::Remove(Widget& widget) {
    widgets_.erase(std::find(widgets_.begin(), widgets_.end(), &widget));
    // The last layout's order also holds plain pointers, so the widget must leave it too; one
    // added since that layout is not in it yet.
    if (auto it = std::find(order_.begin(), order_.end(), &widget); it != order_.end()) {
        order_.erase(it);
    }
    widget.world_ = nullptr;
    widget.shown_ = false;
}

void UiWorld::Add(Button& button) {
    if (button.world_) {
        return;
    }
    button.world_ = this;
    buttons_.push_back(&button);
}

void UiWorld::Remove(Button& button) {
    buttons_.erase(std::find(buttons_.begin(), buttons_.end(), &button));
    button.world_ = nullptr;
}

void UiWorld::Layout() {
    const glm::ivec2 screen = runtime_.GetInput().ScreenSize();
    // A 1080x1920 screen gives scale 1.5 and an interface of 720x1280 units. A height of zero
    // falls back to scale 1, which avoids dividing by zero.
    scale_ = screen.y > 0 ? static_cast<float>(screen.y) / REFERENCE_HEIGHT : 1.0f;
    size_ = glm::vec2(screen) / scale_;
    // The stamp marks the widgets already placed in this layout. It skips 0 when it wraps, because
    // a new widget starts with 0 and would pass for placed.
    if (++stamp_ == 0) {
        stamp_ = 1;
    }
    // All widgets are prepared before any is placed, since Prepare may change the size, the point
    // or the hiding that Place reads.
    for (Widget* widget : widgets_) {
        widget->Prepare(*this);
    }
    for (Widget* widget : widgets_) {
        Place(*widget);
    }
    order_.assign(widgets_.begin(), widgets_.end());
    // Sequence numbers are unique, so the order is fully determined although std::sort is not
    // stable.
    std::sort(order_.begin(), order_.end(), [](const Widget* a, const Widget* b) {
        return a->drawDepth_ != b->drawDepth_ ? a->drawDepth_ < b->drawDepth_
                                              : a->sequence_ < b->sequence_;
    });
}

void UiWorld::Place(Widget& widget) {
    // Place also calls itself for parents, so a widget may have been reached through a child
    // already.
    if (widget.stamp_ == stamp_) {
        return;
    }
    widget.stamp_ = stamp_;

    GameObject* parentObject = widget.gameObject().Parent();
    // The nearest widget up the chain is remembered, and sought again when the direct parent
    // changes or the remembered widget is gone.
    if (parentObject != widget.parentObject_ || (widget.parent_.IsGone() && parentObject)) {
        widget.parentObject_ = parentObject;
        Widget* found = nullptr;
        for (GameObject* o = parentObject; o && !found; o = o->Parent()) {
            found = o->GetComponent<Widget>();
        }
        widget.parent_.Reset(found);
    }

    UiRect parentRect{{0.0f, 0.0f}, size_};
    glm::vec2 parentScale(1.0f);
    int depth = 0;
    bool hidden = false;
    // A parent that is not in this world, such as a disabled one, is ignored: the widget is then
    // placed on the whole screen, with scale 1 and base depth 0.
    if (Widget* parent = widget.parent_.Get(); parent && parent->world_ == this) {
        // The parent's results must be from this layout before they are read; widgets_ may list a
        // child ahead of its parent.
        Place(*parent);
        parentRect = parent->rect_;
        parentScale = parent->scale_;
        depth = parent->drawDepth_;
        hidden = !parent->shown_;
    }

    const Transform& t = widget.transform();
    const glm::vec2 local(t.LocalPosition().x, t.LocalPosition().y);
    widget.scale_ = parentScale * glm::vec2(t.LocalScale().x, t.LocalScale().y);
    widget.drawDepth_ = depth + widget.depth_;
    widget.screenScale_ = scale_;
    // The offset takes the parent's scale only, so a widget's own scale does not move it.
    const glm::vec2 offset = local * parentScale;
    // Stretching ignores anchor, pivot, size and the widget's own scale here, though its children
    // still inherit that scale.
    if (widget.stretch_) {
        widget.rect_ = {parentRect.min + offset, parentRect.max + offset};
    } else {
        // With the defaults, a 100x100 widget on a 720x1280 interface has its point at (360, 640)
        // and covers (310, 590) to (410, 690).
        const glm::vec2 at =
            (widget.placed_ ? widget.placedAt_
                            : parentRect.min + widget.anchor_ * parentRect.Size()) +
            offset;
        const glm::vec2 size = widget.PlacedSize() * widget.scale_;
        const glm::vec2 min = at - widget.pivot_ * size;
        // A negative scale gives a negative size; ordering the corners keeps min below max, which
        // Contains relies on.
        widget.rect_ = {glm::min(min, min + size), glm::max(min, min + size)};
    }
    // Hiding passes down through the parent's shown_, so one hidden widget hides all the widgets
    // below it.
    widget.shown_ = !hidden && !widget.hidden_;
}

Widget* UiWorld::HitTest(glm::vec2 screen) {
    // Must run before the conversion below, which uses the scale it sets.
    Layout();
    const glm::vec2 point = ScreenToUi(screen);
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Widget* widget = *it;
        if (widget->shown_ && widget->TakesTouches() && widget->rect_.Contains(point)) {
            return widget;
        }
    }
    return nullptr;
}

Button* UiWorld::ButtonAt(glm::vec2 screen) {
    Widget* top = HitTest(screen);
    // A top widget that catches touches but has no button ends the search; nothing beneath it is
    // tried.
    if (!top || top->buttons_ == 0) {
        return nullptr;
    }
    for (Button* button : buttons_) {
        if (button->GetWidget() == top) {
            return button;
        }
    }
    return nullptr;
}

bool UiWorld::IsPointerOverUI() {
    return HitTest(runtime_.GetInput().TouchPosition()) != nullptr;
}

// Follows one touch from press to release. The button under the finger is remembered when the
// touch goes down, and it alone can look pressed or be clicked until the touch comes up.
void UiWorld::ProcessTouches() {
    const std::uint64_t frame = runtime_.GetTime().FrameCount();
    // touchFrame_ starts at the largest value, so frame 0 is handled as well.
    if (frame == touchFrame_) {
        return;
    }
    touchFrame_ = frame;
    const Input& input = runtime_.GetInput();
    const bool down = input.TouchCount() > 0;
    const bool wasDown = touchDown_;
    touchDown_ = down;
    // With no touch now or in the last call, the layout and hit test are skipped.
    if (!down && !wasDown) {
        return;
    }
    Button* under = ButtonAt(input.TouchPosition());
    if (down && !wasDown) {
        // Set only as the touch goes down: a finger that lands elsewhere and slides onto a button
        // does not press it. Landing on no button clears the reference.
        pressed_.Reset(under);
    }
    // The reference is weak, so a button destroyed during the press just ends it.
    Button* pressed = pressed_.Get();
    if (!pressed) {
        return;
    }
    if (down) {
        // Held: pressed-looking while the finger stays on it.
        pressed->SetPressed(under == pressed);
        return;
    }
    // The press is cleared before Click, so the click's own code runs with none pending. Coming up
    // off the button clears it without a click.
    pressed->SetPressed(false);
    pressed_.Reset();
    if (under == pressed) {
        pressed->Click();
    }
}

const UiDrawList& UiWorld::BuildDrawList() {
    Layout();
    drawList_.Clear();
    for (Widget* widget : order_) {
        if (widget->shown_) {
            widget->Emit(drawList_, *this);
        }
    }
    // Pages are listed after the widgets have emitted, so that glyph pages and atlas pictures
    // first made during Emit are in the list of the same frame.
    if (glyphs_) {
        for (const auto& page : glyphs_->Pages()) {
            drawList_.AddPage(*page);
        }
    }
    for (const auto& [path, atlas] : atlases_) {
        // An atlas whose sprites were looked up but whose picture was never needed has no page
        // yet.
        if (atlas.page) {
            drawList_.AddPage(*atlas.page);
        }
    }
    return drawList_;
}

GlyphAtlas& UiWorld::Glyphs() {
    if (!glyphs_) {
        const std::filesystem::path root = runtime_.Service<Resources>().Root();
        // The glyph atlas draws its page ids from the same counter as the sprite atlases, so no
        // two pages of the draw list share an id.
        glyphs_ = std::make_unique<GlyphAtlas>(GlyphAtlas::FindFont(root, FontStyle::Regular),
                                               GlyphAtlas::FindFont(root, FontStyle::Bold),
                                               [this] { return NewPageId(); });
    }
    return *glyphs_;
}

UiWorld::Atlas& UiWorld::LoadAtlas(std::string_view path) {
    auto it = atlases_.find(path);
    if (it == atlases_.end()) {
        Atlas atlas;
        atlas.data = runtime_.Service<Resources>().Load<SpriteAtlas>(path);
        // Thrown before anything is stored, so a failed atlas is looked for again on the next
        // call.
        if (!atlas.data) {
            throw AssetFormatException(std::string(path), "",
                                       "a SpriteAtlas data asset at this resource path");
        }
        // Map entries do not move when others are added, so the returned reference stays good.
        it = atlases_.emplace(std::string(path), std::move(atlas)).first;
    }
    return it->second;
}

const SpriteAtlas::Sprite* UiWorld::FindSprite(std::string_view atlas, std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    const SpriteAtlas::Sprite* sprite = LoadAtlas(atlas).data->Find(name);
    if (!sprite) {
        std::string key = std::string(atlas) + "/" + std::string(name);
        // Callers may ask every frame; the "atlas/name" key keeps the log to one line per missing
        // sprite.
        if (!reported_.contains(key)) {
            runtime_.GetLog().Error("The sprite '" + std::string(name) + "' is not in the atlas " +
                                    std::string(atlas));
            reported_.insert(std::move(key));
        }
    }
    return sprite;
}

// Reads and checks the picture before storing the page, so a failure leaves no page and the next
// call tries, and throws, again.
const TexturePage& UiWorld::AtlasPage(std::string_view path) {
    Atlas& atlas = LoadAtlas(path);
    if (!atlas.page) {
        const std::filesystem::path json =
            runtime_.Service<Resources>().Root() / (std::string(path) + ".json");
        // The texture name is relative to the folder of the atlas's JSON file.
        const std::filesystem::path file = json.parent_path() / atlas.data->Texture();
        PngFile::Picture picture;
        std::string error;
        if (atlas.data->Texture().empty() || !PngFile::Read(file, picture, error)) {
            throw AssetFormatException(json.string(), "/fields/texture",
                                       "the file name of a PNG picture beside the atlas",
                                       "\"" + atlas.data->Texture() + "\" (" + error + ")");
        }
        const glm::vec2 size(static_cast<float>(picture.width), static_cast<float>(picture.height));
        for (std::size_t i = 0; i < atlas.data->Sprites().size(); ++i) {
            const glm::vec4& rect = atlas.data->Sprites()[i].rect;
            // A rect is x, y, width, height in pixels: on a picture 256 wide, x = 200 with width
            // 64 ends at 264 and is refused.
            if (rect.x + rect.z > size.x || rect.y + rect.w > size.y) {
                throw AssetFormatException(
                    json.string(), "/fields/sprites/" + std::to_string(i) + "/rect",
                    "a rectangle inside the " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " picture " + atlas.data->Texture(),
                    Json{rect.x, rect.y, rect.z, rect.w}.dump());
            }
        }
        atlas.page = std::make_unique<TexturePage>(NewPageId(), picture.width, picture.height,
                                                   std::move(picture.rgba));
    }
    return *atlas.page;
}

SpriteTexels UiWorld::Texels(const SpriteRenderer& renderer) {
    const std::string_view atlas =
        renderer.Atlas().empty() ? std::string_view(SpriteAtlas::OVERLAY) : renderer.Atlas();
    // Looked up before the page, so a missing sprite does not cause the picture to be read.
    const SpriteAtlas::Sprite* sprite = FindSprite(atlas, renderer.Sprite());
    if (!sprite) {
        return {};
    }
    const TexturePage& page = AtlasPage(atlas);
    const glm::vec2 size(static_cast<float>(page.Width()), static_cast<float>(page.Height()));
    // Pixels become fractions of the page: rect (64, 0, 32, 32) on a 256x128 page gives (0.25, 0)
    // to (0.375, 0.25).
    return {&page, glm::vec2(sprite->rect.x, sprite->rect.y) / size,
            glm::vec2(sprite->rect.x + sprite->rect.z, sprite->rect.y + sprite->rect.w) / size};
}

// The strings are the names that authored data uses, so changing one breaks the data that holds
// it.
void UiWorld::RegisterTypes(ComponentRegistry& registry) {
    registry.RegisterEnum<TextLayout::Alignment>("TextAlignment",
                                                 {{TextLayout::Alignment::Left, "Left"},
                                                  {TextLayout::Alignment::Center, "Center"},
                                                  {TextLayout::Alignment::Right, "Right"}});
    registry.RegisterEnum<Label::Overflow>(
        "LabelOverflow", {{Label::Overflow::Resize, "Resize"}, {Label::Overflow::Wrap, "Wrap"}});
    registry.RegisterEnum<Label::Effect>("LabelEffect", {{Label::Effect::None, "None"},
                                                         {Label::Effect::Shadow, "Shadow"},
                                                         {Label::Effect::Outline, "Outline"}});
    registry.RegisterEnum<Sprite::Type>(
        "SpriteType", {{Sprite::Type::Simple, "Simple"}, {Sprite::Type::Sliced, "Sliced"}});
    registry.RegisterEnum<Tween::Style>("TweenStyle", {{Tween::Style::Once, "Once"},
                                                       {Tween::Style::Loop, "Loop"},
                                                       {Tween::Style::PingPong, "PingPong"}});
    registry.RegisterEnum<Tween::Curve>("TweenCurve", {{Tween::Curve::Linear, "Linear"},
                                                       {Tween::Curve::EaseIn, "EaseIn"},
                                                       {Tween::Curve::EaseOut, "EaseOut"},
                                                       {Tween::Curve::EaseInOut, "EaseInOut"}});
    registry.RegisterData<SpriteAtlas::Sprite>("SpriteAtlasSprite");
    registry.RegisterData<SpriteAtlas>("SpriteAtlas");
    registry.RegisterData<Button::Action>("ButtonAction");
    registry.RegisterComponent<Widget>("Widget");
    registry.RegisterComponent<Label>("Label");
    registry.RegisterComponent<Sprite>("Sprite");
    registry.RegisterComponent<Slider>("Slider");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<FollowTarget>("FollowTarget");
    registry.RegisterComponent<TweenPosition>("TweenPosition");
    registry.RegisterComponent<TweenScale>("TweenScale");
    registry.RegisterComponent<UiCamera>("UiCamera");
    registry.RegisterComponent<Localize>("Localize");
}

}  // namespace engine
