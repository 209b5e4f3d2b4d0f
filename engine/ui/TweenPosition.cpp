/*
 * Sets the object's local position by linear blend: t = 0 gives "from", t = 1 gives "to", and
 * nothing here clamps t.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void TweenPosition::Describe(TypeBuilder<TweenPosition>& b) {
    b.Base<Tween>().Field("from", &TweenPosition::from_).Field("to", &TweenPosition::to_);
}

void TweenPosition::Apply(float t) {
    transform().SetLocalPosition(from_ + (to_ - from_) * t);
}

}  // namespace engine
