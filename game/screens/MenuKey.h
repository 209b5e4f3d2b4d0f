#pragma once

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace Project_Valdrum::UI {

class MenuForm;

// Escape on the desktop and the phone's back key open the menu and close it again, as its
// buttons do, while the object it sits on (the battle UI) is shown.
//
// Authored fields: "_menu", the menu form.
class MenuKey : public engine::Component {
  public:
    void Update(float dt) override;

    static void Describe(engine::TypeBuilder<MenuKey>& b);

  private:
    MenuForm* _menu = nullptr;
};

}  // namespace Project_Valdrum::UI
