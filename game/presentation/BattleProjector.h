#pragma once

#include "engine/core/WeakRef.h"
#include "game/contracts/GameTypes.h"
#include "game/presentation/BaseProjector.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum::Projectors {

// A marker from the projectors pool: under a point a selection can reach (a battle marker),
// under the point a swipe is over, or a tower's shooting area. It shows whether the point was
// the human's when it was placed.
class BattleProjector : public BaseProjector {
  public:
    // Under the point, scaled for its kind, in the human colour when the point is the human's
    // now and in the enemy colour otherwise (neutral included).
    void Init(Project_Valdrum::ControlPoint* controlPoint);

    // The point marked; none once it is gone.
    Project_Valdrum::ControlPoint* ControlPoint() const { return mControlPoint.Get(); }
    // Whether the last Init gave it the human colour.
    bool HumanColored() const { return _humanColored; }

    static void Describe(engine::TypeBuilder<BattleProjector>& b);

  private:
    ColorRGBA _humanColor;
    ColorRGBA _enemyColor;
    engine::WeakRef<Project_Valdrum::ControlPoint> mControlPoint;
    bool _humanColored = false;
};

}  // namespace Project_Valdrum::Projectors
