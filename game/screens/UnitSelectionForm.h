#pragma once

#include <vector>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
}  // namespace engine

namespace Project_Valdrum {

class ISessionManager;
class IUnitType;
class UIUnitView;
class UnitsDataBase;

// Before each battle: the unit types the human may take into it, one a view, in the
// catalogue's order and without PEASANT. Choosing one starts the battle.
class UnitSelectionForm : public engine::Component {
  public:
    void Construct(ISessionManager* sessionManager, UnitsDataBase* unitsDB);
    void Inject(engine::Container& container) override;

    // Shows the form with its views filled; views beyond the offered types are hidden, and
    // types beyond the views get none.
    void Open();
    void Close();
    // What the views' buttons do with their unit type.
    void SelectUnit(IUnitType* unit);

    bool IsOpen() const;
    const std::vector<UIUnitView*>& UnitViews() const { return unitViews; }

    static void Describe(engine::TypeBuilder<UnitSelectionForm>& b);

  private:
    std::vector<UIUnitView*> unitViews = std::vector<UIUnitView*>(3);
    ISessionManager* _sessionManager = nullptr;
    UnitsDataBase* _unitsDataBase = nullptr;
};

}  // namespace Project_Valdrum
