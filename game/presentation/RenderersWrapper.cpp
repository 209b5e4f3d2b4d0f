/*
 * Paints a list of authored renderers in the owner's colour. A null owner leaves the colours as
 * they were, and null entries or renderers without a material are passed over.
 */
#include "game/presentation/RenderersWrapper.h"

#include "engine/render/Renderer.h"
#include "engine/resources/TypeBuilder.h"
#include "game/contracts/IPlayer.h"

namespace Project_Valdrum {

void RenderersWrapper::SetOwner(IPlayer* newOwner) {
    if (!newOwner) {
        return;
    }
    const ColorRGBA color = newOwner->Color();
    for (engine::Renderer* renderer : Renderers) {
        if (renderer && !renderer->Materials().empty()) {
            renderer->GetMaterial().SetColor(color);
        }
    }
}

void RenderersWrapper::Describe(engine::TypeBuilder<RenderersWrapper>& b) {
    b.Field("Renderers", &RenderersWrapper::Renderers);
}

}  // namespace Project_Valdrum
