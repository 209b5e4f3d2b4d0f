#include "engine/physics/SphereCollider.h"

#include <string>

#include "engine/errors/ArgumentException.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (!(radius >= 0.0f)) {
        throw ArgumentException("A sphere collider's radius must not be negative, got " +
                                std::to_string(radius) + ".");
    }
    EditShape().radius = radius;
    ShapeChanged();
}

}  // namespace engine
