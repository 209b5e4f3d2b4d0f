#pragma once

#include "engine/core/WeakRef.h"
#include "game/presentation/HUDObject.h"
#include "game/values/eint.h"

namespace engine {
class Slider;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class Castle;

// A castle's health bar, in the colour of the castle's owner at the session's start, with the
// icon of the unit the castle produces.
//
// Authored fields: "_sider" (the bar), "_icon".
class HUDCastleHealth final : public HUDObject {
  public:
    using HUDObject::Init;
    void Init(Castle* castle, engine::Transform* target, IHUDManager* hudManager);
    // After-change action of the castle's health: the bar shows health / 100.
    void HandleHealth(Quillet::SmartVariables::eint health);

    Castle* GetCastle() const { return mCastle.Get(); }
    engine::Slider* Bar() const { return _sider; }

    static void Describe(engine::TypeBuilder<HUDCastleHealth>& b);

  protected:
    void SubscribeToActions() override;
    void UnsubscribeFromActions() override;

  private:
    engine::Slider* _sider = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::WeakRef<Castle> mCastle;
};

}  // namespace Project_Valdrum
