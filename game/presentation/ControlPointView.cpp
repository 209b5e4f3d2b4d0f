#include "game/presentation/ControlPointView.h"

#include "engine/core/MissingComponentException.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/contracts/IPlayer.h"
#include "game/presentation/RenderersWrapper.h"

namespace Project_Valdrum {

void ControlPointView::Awake() {
    _renderers = gameObject().GetComponentInChildren<RenderersWrapper>();
    if (!_renderers) {
        throw engine::MissingComponentException("There is no mesh renderer attached to the '" +
                                                gameObject().Name() +
                                                "' game object or its children");
    }
    // Each renderer already holds materials of its own, copied with its template, so two
    // points of one template never share a colour.
}

void ControlPointView::SetOwner(IPlayer* newOwner) {
    const ColorRGBA color = newOwner->Color();
    for (engine::Renderer* renderer : _renderers->Renderers) {
        if (renderer && !renderer->Materials().empty()) {
            renderer->GetMaterial().SetColor(color);
        }
    }
}

}  // namespace Project_Valdrum
