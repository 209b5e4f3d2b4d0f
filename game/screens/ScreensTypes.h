#pragma once

namespace engine {
class ButtonActions;
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The screens' components that templates name, and what their buttons may do: "Select" (a unit
// view), "Next" (the result), "Open", "Close", "SwitchMusic" and "Surrender" (the menu).
class ScreensTypes {
  public:
    static void Register(engine::ComponentRegistry& registry, engine::ButtonActions& actions);
};

}  // namespace Project_Valdrum
