/*
 * Builds a path for a scene object by climbing through its parents, and finds an object again by
 * descending from the scene's roots one step at a time. Both directions count equal names in
 * sibling order, so a path holds only while the names and order of the siblings it passes stay the
 * same.
 */
#include "game/automation/ObjectPath.h"

#include <charconv>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Project_Valdrum {

namespace {

using Siblings = std::vector<std::unique_ptr<engine::GameObject>>;

// A root has no parent, so its siblings are the scene's roots; that branch needs an object that is
// in a scene, which Of checks first.
const Siblings& siblingsOf(const engine::GameObject& object) {
    return object.Parent() ? object.Parent()->Children() : object.GetScene()->Roots();
}

// One step of a path: the object's name, and "#k" when a sibling shares it.
std::string stepOf(const engine::GameObject& object) {
    std::size_t same = 0;
    std::size_t index = 0;
    for (const auto& sibling : siblingsOf(object)) {
        // The index is taken before the object counts itself. For siblings A, B, A, the last A
        // finds same at 1 and becomes "A#1".
        if (sibling.get() == &object) {
            index = same;
        }
        same += sibling->Name() == object.Name() ? 1 : 0;
    }
    return same > 1 ? object.Name() + "#" + std::to_string(index) : object.Name();
}

// The object a step names among the siblings, or none.
engine::GameObject* pick(const Siblings& siblings, std::string_view step) {
    std::string_view name = step;
    std::size_t wanted = 0;
    if (const std::size_t hash = step.rfind('#'); hash != std::string_view::npos) {
        const std::string_view digits = step.substr(hash + 1);
        std::size_t k = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
        // The suffix counts as an index only if all of it is a number: "Door#2" splits into "Door"
        // and 2, while "Door#x" stays whole.
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) {
            name = step.substr(0, hash);
            wanted = k;
        }
    }
    for (const auto& sibling : siblings) {
        // The count drops only on a matching name, as && stops early otherwise; with wanted at 2,
        // the third match is returned.
        if (sibling->Name() == name && wanted-- == 0) {
            return sibling.get();
        }
    }
    // A name that holds a '#' of its own.
    for (const auto& sibling : siblings) {
        if (sibling->Name() == step) {
            return sibling.get();
        }
    }
    return nullptr;
}

}  // namespace

std::string ObjectPath::Of(const engine::GameObject& object) {
    if (!object.GetScene()) {
        return object.Name();
    }
    const std::string step = stepOf(object);
    return object.Parent() ? Of(*object.Parent()) + "/" + step : step;
}

engine::GameObject* ObjectPath::Find(const engine::Scene& scene, std::string_view path) {
    const Siblings* siblings = &scene.Roots();
    engine::GameObject* found = nullptr;
    while (true) {
        const std::size_t slash = path.find('/');
        // On the last step slash is npos, so substr takes the whole rest of the path.
        found = pick(*siblings, path.substr(0, slash));
        if (!found || slash == std::string_view::npos) {
            return found;
        }
        siblings = &found->Children();
        path.remove_prefix(slash + 1);
    }
}

}  // namespace Project_Valdrum
