#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class GameObject;
class UiDrawList;
class UiWorld;
template <class T>
class TypeBuilder;

// A rectangle of the interface on its scene object, placed in the rectangle of its parent
// widget (the nearest widget among its object's parents; the whole screen for a widget with
// none). Interface units are pixels of a screen 1280 high, x right and y down; on another
// screen everything is scaled by its height over 1280, so the interface looks the same on any
// screen of the same shape.
//
// Placement: the point `anchor` of the parent's rectangle (fractions from its top-left
// corner), moved by the object's local position (x, y in interface units, y down) scaled by
// the parent's scale, is where the point `pivot` of this widget lies (fractions of its own
// size, [0.5, 0.5] its centre). The size is `size` times the scale: the product of the local
// scales (x, y) of this widget and its parent widgets. A widget that stretches covers its
// parent's rectangle instead, moved by its local position. Only widgets place widgets:
// the transforms of plain objects between two widgets are passed over.
//
// Order: `depth` adds to the parent widget's; the interface draws widgets from the lowest
// depth up, and among equal depths in the order they came up. The hit test finds the topmost
// widget that takes touches (its `catchesTouches`, or a Button on its object) under a point.
//
// Authored fields: "anchor" ([0.5, 0.5]), "pivot" ([0.5, 0.5]), "size" ([100, 100]),
// "depth" (0), "stretch" (false), "catchesTouches" (false).
//
// Rect, ScreenRect and the rest below are as of the interface's last layout
// (UiWorld::Layout, which drawing, hit tests and the over-the-interface query run first).
class Widget : public Component {
  public:
    const glm::vec2& Anchor() const { return anchor_; }
    void SetAnchor(const glm::vec2& anchor) { anchor_ = anchor; }
    const glm::vec2& Pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }
    const glm::vec2& Size() const { return size_; }
    void SetSize(const glm::vec2& size) { size_ = size; }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    bool Stretches() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }
    bool CatchesTouches() const { return catchesTouches_; }
    void SetCatchesTouches(bool catches) { catchesTouches_ = catches; }
    // Whether the hit test can find it: it catches touches, or a Button makes it.
    bool TakesTouches() const { return catchesTouches_ || buttons_ > 0; }

    // Multiplies the widget's colours while set; a pressed button darkens its widget so.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // The rectangle in interface units and in screen pixels.
    const UiRect& Rect() const { return rect_; }
    UiRect ScreenRect() const { return rect_.Scaled(screenScale_); }
    glm::vec2 ScreenCenter() const { return ScreenRect().Center(); }
    // Drawn and hit-testable: false before the first layout and while a follow target is
    // out of the camera's sight.
    bool IsShown() const { return shown_; }
    // The depth with the parents' added.
    int DrawDepth() const { return drawDepth_; }
    // The product of the local scales of this widget and its parent widgets.
    const glm::vec2& Scale() const { return scale_; }
    // The widget this one is placed in, as of the last layout.
    Widget* ParentWidget() const { return parent_.Get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Widget>& b);

  protected:
    // Before the widget is placed: bring what it shows up to date (a label lays out its text
    // again only here, and only after a change).
    virtual void Prepare(UiWorld& world) { (void)world; }
    // The size to place: `size` for most widgets, the text's for a label that fits its text.
    virtual glm::vec2 PlacedSize() const { return size_; }
    // Its quads, in screen pixels, after the layout.
    virtual void Emit(UiDrawList& list, UiWorld& world) {
        (void)list;
        (void)world;
    }

    // Set by a widget that places itself at a point of the interface (a follow target) in
    // Prepare: the point where its pivot goes before its local position; `hidden` keeps it
    // and its children off the screen.
    void PlaceAt(const glm::vec2& point) {
        placedAt_ = point;
        placed_ = true;
    }
    void Hide(bool hidden) { hidden_ = hidden; }

    // The widget's colour with the tint applied, as bytes.
    static void ToBytes(const Color& color, const Color& tint, std::uint8_t out[4]);

  private:
    friend class Button;
    friend class UiWorld;

    glm::vec2 anchor_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 size_{100.0f, 100.0f};
    int depth_ = 0;
    bool stretch_ = false;
    bool catchesTouches_ = false;

    Color tint_;
    int buttons_ = 0;
    UiWorld* world_ = nullptr;
    // Order among widgets of equal depth: when it came up.
    std::uint64_t sequence_ = 0;
    // Layout results.
    std::uint32_t stamp_ = 0;
    UiRect rect_;
    glm::vec2 scale_{1.0f};
    float screenScale_ = 1.0f;
    int drawDepth_ = 0;
    bool shown_ = false;
    bool placed_ = false;
    bool hidden_ = false;
    glm::vec2 placedAt_{0.0f};
    // The parent widget, found again when the object's parent changes.
    GameObject* parentObject_ = nullptr;
    WeakRef<Widget> parent_;
};

}  // namespace engine
