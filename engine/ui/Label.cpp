#include "engine/ui/Label.h"

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiWorld.h"

namespace engine {

void Label::Describe(TypeBuilder<Label>& b) {
    b.Field("text", &Label::text_)
        .Field("fontSize", &Label::fontSize_)
        .Field("color", &Label::color_)
        .Field("anchor", &Label::anchor_)
        .Field("pivot", &Label::pivot_);
}

void Label::OnEnable() {
    runtime().Service<UiWorld>().Add(*this);
}

void Label::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine
