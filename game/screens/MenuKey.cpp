/*
 * Checks for Escape or Back on each update and toggles the menu by asking the form whether it is
 * open, so it stays right when buttons opened or closed it.
 */
#include "game/screens/MenuKey.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "game/screens/MenuForm.h"

namespace Project_Valdrum::UI {

void MenuKey::Describe(engine::TypeBuilder<MenuKey>& b) {
    b.Field("_menu", &MenuKey::_menu);
}

void MenuKey::Update(float dt) {
    (void)dt;
    const engine::Input& input = runtime().GetInput();
    if (!_menu ||
        !(input.GetKeyDown(engine::KeyCode::Escape) || input.GetKeyDown(engine::KeyCode::Back))) {
        return;
    }
    if (_menu->IsOpen()) {
        _menu->Close();
    } else {
        _menu->Open();
    }
}

}  // namespace Project_Valdrum::UI
