/*
 * Finds by name the method a button should call on an object, and calls it. Has and Invoke share
 * one search, so what Has accepts is what Invoke would call on the same components.
 */
#include "engine/ui/ButtonActions.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::pair<Component*, const ButtonActions::Entry*> ButtonActions::Find(
    const GameObject& target, std::string_view name) const {
    auto it = actions_.find(std::string(name));
    if (it == actions_.end()) {
        return {nullptr, nullptr};
    }
    // The order of the components decides before the order of registration: if A and B both
    // register "Open" and the object holds B, then A, B's is called.
    for (const auto& component : target.Components()) {
        for (const Entry& entry : it->second) {
            if (entry.matches(*component)) {
                return {component.get(), &entry};
            }
        }
    }
    return {nullptr, nullptr};
}

bool ButtonActions::Invoke(GameObject& target, std::string_view name) const {
    const auto [component, entry] = Find(target, name);
    if (!entry) {
        return false;
    }
    entry->call(*component);
    return true;
}

bool ButtonActions::Has(const GameObject& target, std::string_view name) const {
    return Find(target, name).second != nullptr;
}

}  // namespace engine
