#pragma once

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace Project_Valdrum {

class IPlayer;
class ISessionManager;
class IUnitType;
class ResultForm;
class UnitSelectionForm;

// Switches the screens around each battle on the session's moments: the unit selection when a
// session starts, the battle UI once the human has chosen, the result when it ends.
class UISessionController : public engine::Component {
  public:
    void Construct(ISessionManager* sessionManager);
    void Inject(engine::Container& container) override;

    void HandleSessionStart(engine::Object* sender);
    void HandleUnitSelection(engine::Object* sender, IUnitType* unit);
    void HandleSessionEnd(engine::Object* sender, IPlayer* winner);

    engine::GameObject* BattleUI() const { return _battleUI; }
    UnitSelectionForm* UnitSelection() const { return _unitSelectionForm; }
    ResultForm* Result() const { return _resultForm; }

    static void Describe(engine::TypeBuilder<UISessionController>& b);

  private:
    void showBattleUI(bool shown);

    engine::GameObject* _battleUI = nullptr;
    UnitSelectionForm* _unitSelectionForm = nullptr;
    ResultForm* _resultForm = nullptr;
    ISessionManager* _sessionManager = nullptr;
};

}  // namespace Project_Valdrum
