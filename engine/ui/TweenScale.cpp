/*
 * Sets the object's local scale by linear blend, axis by axis: from 1 to 2, t = 0.25 gives 1.25.
 */
#include "engine/ui/TweenScale.h"

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void TweenScale::Describe(TypeBuilder<TweenScale>& b) {
    b.Base<Tween>().Field("from", &TweenScale::from_).Field("to", &TweenScale::to_);
}

void TweenScale::Apply(float t) {
    transform().SetLocalScale(from_ + (to_ - from_) * t);
}

}  // namespace engine
