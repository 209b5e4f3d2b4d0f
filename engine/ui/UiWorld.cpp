#include "engine/ui/UiWorld.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Label.h"

namespace engine {

void UiWorld::Add(Label& label) {
    if (label.world_) {
        return;
    }
    label.world_ = this;
    labels_.push_back(&label);
}

// Labels keep the order they came up in, so that one shown later stays over one shown before.
void UiWorld::Remove(Label& label) {
    labels_.erase(std::find(labels_.begin(), labels_.end(), &label));
    label.world_ = nullptr;
}

UiWorld::~UiWorld() {
    for (Label* label : labels_) {
        label->world_ = nullptr;
    }
}

void UiWorld::RegisterTypes(ComponentRegistry& registry) {
    registry.RegisterComponent<Label>("Label");
}

}  // namespace engine
