#pragma once

#include "engine/core/WeakRef.h"
#include "game/presentation/BaseProjector.h"

namespace Project_Valdrum::Projectors {

// The marker under the selected point: one object placed in the battle scene. A little larger
// than the battle markers, so that it rings the point over them; its colour is its own.
class SelectProjector : public BaseProjector {
  public:
    // Under the point, at baseSize + 0.1 under a castle and controlPointSize + 0.1 under any
    // other point, towers included.
    void Init(Project_Valdrum::ControlPoint* controlPoint);

    // The point marked; none once it is gone.
    Project_Valdrum::ControlPoint* ControlPoint() const { return mControlPoint.Get(); }

  private:
    engine::WeakRef<Project_Valdrum::ControlPoint> mControlPoint;
};

}  // namespace Project_Valdrum::Projectors
