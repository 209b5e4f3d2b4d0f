#include "game/presentation/RenderersWrapper.h"

#include "engine/render/Renderer.h"
#include "engine/resources/TypeBuilder.h"

namespace Project_Valdrum {

void RenderersWrapper::Describe(engine::TypeBuilder<RenderersWrapper>& b) {
    b.Field("Renderers", &RenderersWrapper::Renderers);
}

}  // namespace Project_Valdrum
