/*
 * Turns presses on a widget into calls of authored actions and of handlers set in code. Awake
 * finds the widget, Start checks the actions against ButtonActions, and OnEnable and OnDisable
 * enter the button in the UiWorld and take it out. The widget keeps a count of its enabled
 * buttons, which those two methods must change in step.
 */
#include "engine/ui/Button.h"

#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/UiWorld.h"
#include "engine/ui/Widget.h"

namespace engine {

void Button::Action::Describe(TypeBuilder<Action>& b) {
    b.Field("target", &Action::target).Field("method", &Action::method);
}

void Button::Describe(TypeBuilder<Button>& b) {
    b.Field("pressedTint", &Button::pressedTint_).Field("onClick", &Button::actions_);
}

// Start checks only the actions present when it runs; one added later with no target is passed
// over by Click.
void Button::AddAction(GameObject* target, std::string method) {
    Action& action = actions_.emplace_back();
    action.target.Reset(target);
    action.method = std::move(method);
}

void Button::ClearClickHandlers() {
    actions_.clear();
    onClick_.Clear();
}

void Button::Awake() {
    widget_ = gameObject().GetComponent<Widget>();
    if (!widget_) {
        throw MissingComponentException("The button on '" + gameObject().Path() +
                                        "' has no widget on its object to be pressed on");
    }
}

void Button::Start() {
    const ButtonActions& known = runtime().Service<ButtonActions>();
    for (const Action& action : actions_) {
        GameObject* target = action.target.Get();
        if (!target || !known.Has(*target, action.method)) {
            throw InvalidOperationException("The button on '" + gameObject().Path() +
                                            "' names the action '" + action.method + "' of " +
                                            (target ? "'" + target->Path() + "'" : "no object") +
                                            ", which has no component with it");
        }
    }
}

void Button::OnEnable() {
    if (!widget_) {
        return;
    }
    ++widget_->buttons_;
    runtime().Service<UiWorld>().Add(*this);
}

void Button::OnDisable() {
    // Comes first so that a button disabled under a finger does not stay pressed and tinted.
    SetPressed(false);
    if (widget_) {
        --widget_->buttons_;
    }
    if (world_) {
        world_->Remove(*this);
    }
}

void Button::SetPressed(bool pressed) {
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    if (widget_) {
        // Release sets the default Color rather than a tint remembered from before the press.
        widget_->SetTint(pressed ? pressedTint_ : Color{});
    }
}

void Button::Click() {
    const ButtonActions& known = runtime().Service<ButtonActions>();
    // A handler may deactivate or destroy the button; what was asked runs all the same.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // The size and the element are read afresh on each turn, since an action may add to the
        // list or clear it. After a clear the loop ends, and OnClick is still raised.
        if (GameObject* target = actions_[i].target.Get()) {
            known.Invoke(*target, actions_[i].method);
        }
    }
    onClick_.Raise(this);
}

}  // namespace engine
