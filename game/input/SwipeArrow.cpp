/*
 * Places the arrow at the start, turns it to the finish, then stretches the body sprite and moves
 * the head to its end. The two sprite renderers are looked up on first use and cached, and a
 * missing one throws.
 */
#include "game/input/SwipeArrow.h"

#include "engine/core/MissingComponentException.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Project_Valdrum {

void SwipeArrow::SetActive(bool value) {
    gameObject().SetActive(value);
}

engine::SpriteRenderer* SwipeArrow::body() {
    if (!_body) {
        _body = gameObject().GetComponent<engine::SpriteRenderer>();
        if (!_body) {
            throw engine::MissingComponentException("The swipe arrow on '" + gameObject().Path() +
                                                    "' needs a SpriteRenderer for its body");
        }
    }
    return _body;
}

engine::SpriteRenderer* SwipeArrow::head() {
    if (!_head) {
        if (gameObject().ChildCount() > 0) {
            _head = gameObject().Child(0)->GetComponent<engine::SpriteRenderer>();
        }
        if (!_head) {
            throw engine::MissingComponentException(
                "The swipe arrow on '" + gameObject().Path() +
                "' needs a SpriteRenderer for its head on its first child");
        }
    }
    return _head;
}

// Must first run before SetSize changes the sprite, as SetPositions does; later calls return the
// cached size, keeping the body's height constant.
Vec2 SwipeArrow::bodyDefaultSize() {
    if (!_bodyDefaultSize) {
        _bodyDefaultSize = body()->Size();
    }
    return *_bodyDefaultSize;
}

void SwipeArrow::SetPositions(Vec3 startPosition, Vec3 finishPosition) {
    // Without a parent the arrow places and turns itself.
    engine::Transform* stand = transform().Parent();
    if (!stand) {
        stand = &transform();
    }
    stand->SetPosition(startPosition);
    stand->LookAt(finishPosition);
    dif = finishPosition - startPosition;
    bodySize = bodyDefaultSize();
    // Dividing by the local scale turns the distance into sprite units, and 0.35 of the head's
    // width is left off the body. Distance 10, scale 2 and head width 1 give 5 - 0.35 = 4.65.
    bodySize.x = glm::length(dif) / transform().LocalScale().x - 0.35f * head()->WorldSize().x;
    body()->SetSize(bodySize);
    engine::Transform& h = head()->transform();
    const Vec3 at = h.LocalPosition();
    h.SetLocalPosition(Vec3(body()->Size().x, at.y, at.z));
}

}  // namespace Project_Valdrum
