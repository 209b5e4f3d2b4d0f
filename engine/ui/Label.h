#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class UiWorld;
template <class T>
class TypeBuilder;

// A text on the screen, over the battlefield: the plainest widget of the interface. It is
// placed by an anchor on the screen and a pivot in its own box, so that it stays in place on
// any screen; the backend draws every active label after the cameras.
//
// Authored fields: "text", "fontSize" (pixels on a screen 1280 high, following the screen's
// height), "color", "anchor" ([x, y] in fractions of the screen from its top-left corner),
// "pivot" ([x, y] in fractions of the text's box; [0.5, 0.5] centres it on the anchor).
class Label : public Component {
  public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const glm::vec2& Anchor() const { return anchor_; }
    void SetAnchor(const glm::vec2& anchor) { anchor_ = anchor; }
    const glm::vec2& Pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }

    void OnEnable() final;
    void OnDisable() final;

    static void Describe(TypeBuilder<Label>& b);

  private:
    friend class UiWorld;

    std::string text_;
    float fontSize_ = 36.0f;
    Color color_;
    glm::vec2 anchor_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};

    UiWorld* world_ = nullptr;
};

}  // namespace engine
