#pragma once

#include "engine/core/WeakRef.h"
#include "game/presentation/HUDObject.h"

namespace engine {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class UnitInGroup;
class UnitsGroup;

// The icon over a marching group, carried by its first unit. It goes when the group is empty
// or its first unit besieges or joins the point it marched to.
//
// Authored fields: "_icon".
class HUDUnitsGroup final : public HUDObject {
  public:
    using HUDObject::Init;
    void Init(UnitsGroup* group, engine::Transform* target, IHUDManager* hudManager);
    void HandleChangeCount(engine::Object* sender, int count);
    void HandleSiege(engine::Object* sender);
    void HandleSettle(engine::Object* sender, UnitInGroup* unit);

    UnitsGroup* Group() const { return mGroup.Get(); }
    engine::Sprite* Icon() const { return _icon; }

    static void Describe(engine::TypeBuilder<HUDUnitsGroup>& b);

  protected:
    void SubscribeToActions() override;
    void UnsubscribeFromActions() override;

  private:
    void hide();

    engine::Sprite* _icon = nullptr;
    engine::WeakRef<UnitsGroup> mGroup;
};

}  // namespace Project_Valdrum
