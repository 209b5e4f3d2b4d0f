/*
 * Puts a flat marker on the ground under a control point and hands out its sprite renderer, which
 * is looked up once and then kept as a plain pointer.
 */
#include "game/presentation/BaseProjector.h"

#include "engine/core/MissingComponentException.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/battlefield/ControlPoint.h"

namespace Project_Valdrum::Projectors {

void BaseProjector::SetActive(bool value) {
    gameObject().SetActive(value);
}

engine::SpriteRenderer* BaseProjector::mSprite() {
    if (!_sprite) {
        _sprite = gameObject().GetComponent<engine::SpriteRenderer>();
        // A failed search leaves the pointer null, so a later call searches again.
        if (!_sprite) {
            throw engine::MissingComponentException("The ground marker '" + gameObject().Name() +
                                                    "' needs a SpriteRenderer on its own object");
        }
    }
    return _sprite;
}

void BaseProjector::place(const ControlPoint& point, float scale) {
    const Vec3 at = point.transform().Position();
    // Only x and z follow the point: one standing at y = 3 still gets its marker at 0.01.
    transform().SetPosition({at.x, yBase, at.z});
    transform().SetLocalScale(Vec3(scale));
}

}  // namespace Project_Valdrum::Projectors
