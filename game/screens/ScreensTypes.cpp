/*
 * Connects the names written in templates to C++ types and methods. Components and data are
 * registered under their type names, button actions under method names together with the component
 * type that carries them. The strings are the link to the templates, so renaming one here means
 * renaming it there as well.
 */
#include "game/screens/ScreensTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ButtonActions.h"
#include "game/screens/MenuForm.h"
#include "game/screens/MenuKey.h"
#include "game/screens/ResultForm.h"
#include "game/screens/TimerLabel.h"
#include "game/screens/UISessionController.h"
#include "game/screens/UIUnitPercentSelector.h"
#include "game/screens/UIUnitView.h"
#include "game/screens/UnitSelectionForm.h"

namespace Project_Valdrum {

void ScreensTypes::Register(engine::ComponentRegistry& registry, engine::ButtonActions& actions) {
    // Registered as data, not as a component: it is a type nested in the selector.
    registry.RegisterData<UIUnitPercentSelector::PercentButton>("PercentButton");
    registry.RegisterComponent<UISessionController>("UISessionController");
    registry.RegisterComponent<UnitSelectionForm>("UnitSelectionForm");
    registry.RegisterComponent<UIUnitView>("UIUnitView");
    registry.RegisterComponent<ResultForm>("ResultForm");
    registry.RegisterComponent<TimerLabel>("TimerLabel");
    registry.RegisterComponent<UIUnitPercentSelector>("UIUnitPercentSelector");
    // The UI namespace is left out of the names that templates use.
    registry.RegisterComponent<UI::MenuForm>("MenuForm");
    registry.RegisterComponent<UI::MenuKey>("MenuKey");

    actions.Register<UIUnitView>("Select", &UIUnitView::Select);
    actions.Register<ResultForm>("Next", &ResultForm::Next);
    actions.Register<UI::MenuForm>("Open", &UI::MenuForm::Open);
    actions.Register<UI::MenuForm>("Close", &UI::MenuForm::Close);
    actions.Register<UI::MenuForm>("SwitchMusic", &UI::MenuForm::SwitchMusic);
    actions.Register<UI::MenuForm>("Surrender", &UI::MenuForm::Surrender);
}

}  // namespace Project_Valdrum
