#include "engine/physics/BoxCollider.h"

#include "engine/errors/ArgumentException.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        throw ArgumentException("A box collider's size must not be negative.");
    }
    EditShape().size = size;
    ShapeChanged();
}

}  // namespace engine
