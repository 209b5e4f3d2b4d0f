#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/WeakRef.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class UiWorld;
class Widget;
template <class T>
class TypeBuilder;

// Makes the widget on its object a button: the hit test finds it, a touch that goes down on it
// and comes up on it clicks it (UiWorld::ProcessTouches, run by the UI camera), and while the
// finger holds it the widget is tinted. A click runs the authored actions in order, then the
// handlers of OnClick, each with the button as sender.
//
// Authored fields: "pressedTint" ([0.8, 0.8, 0.8, 1]), "onClick": a list of actions
// {"target": an object of the same tree, "method": a name registered in ButtonActions}.
class Button : public Component {
  public:
    struct Action {
        WeakRef<GameObject> target;
        std::string method;

        static void Describe(TypeBuilder<Action>& b);
    };

    Event<Object*>& OnClick() { return onClick_; }
    const std::vector<Action>& Actions() const { return actions_; }
    void AddAction(GameObject* target, std::string method);
    // Removes every handler and authored action: what the button did before is forgotten.
    void ClearClickHandlers();

    // What a click does; the touch dispatch calls it.
    void Click();
    bool IsPressed() const { return pressed_; }
    // The widget on the button's object, found when the button is made.
    Widget* GetWidget() const { return widget_; }
    const Color& PressedTint() const { return pressedTint_; }
    void SetPressedTint(const Color& tint) { pressedTint_ = tint; }

    // A button on an object without a widget is a MissingComponentException.
    void Awake() override;
    // An action whose target has no component with that method is an
    // InvalidOperationException naming the button, the target and the method.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Button>& b);

  private:
    friend class UiWorld;
    void SetPressed(bool pressed);

    Color pressedTint_{0.8f, 0.8f, 0.8f, 1.0f};
    std::vector<Action> actions_;
    Event<Object*> onClick_;
    Widget* widget_ = nullptr;
    UiWorld* world_ = nullptr;
    bool pressed_ = false;
};

}  // namespace engine
