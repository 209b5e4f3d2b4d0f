#pragma once

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Project_Valdrum {

class IUnitType;

// One unit type on the unit selection screen: its icon, its name and, in brackets, what its
// bonus does. Its button's action "Select" takes that type into the battle through the form it
// stands in.
class UIUnitView : public engine::Component {
  public:
    // The unit type the view shows; none until the form fills it.
    IUnitType* Unit() const { return _unit; }

    void Init(IUnitType* unit);
    // Chooses the view's unit type on the UnitSelectionForm among the view's parents.
    void Select();

    static void Describe(engine::TypeBuilder<UIUnitView>& b);

  private:
    engine::Sprite* icon = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* bonusLabel = nullptr;
    IUnitType* _unit = nullptr;
};

}  // namespace Project_Valdrum
