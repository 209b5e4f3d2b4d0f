/*
 * Brings a scene to life through a container of its own. Populate clones the stored roots into the
 * scene and hands over to Wire, which installs bindings, starts the container, injects what was
 * present, and then lets creation hooks run. Weak references carry objects across these steps
 * because injection and hooks can destroy some still to be visited.
 */
#include "engine/di/ScenePopulator.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/HeldHooks.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInfo.h"

namespace engine {

namespace {

// A copy of the list, since hooks run over it may add or destroy roots.
std::vector<WeakRef<GameObject>> RootsOf(const Scene& scene) {
    std::vector<WeakRef<GameObject>> roots;
    for (const auto& root : scene.Roots()) {
        roots.emplace_back(root.get());
    }
    return roots;
}

}  // namespace

void ScenePopulator::Populate(Scene& scene, const SceneInfo& info) {
    // The copies run no hooks yet: Wire runs them once everything is injected.
    CloneRoots(scene.GetRuntime().Service<Resources>().LoadScene(info.path), scene);
    Wire(scene);
}

Container& ScenePopulator::Wire(Scene& scene) {
    if (scene.GetContainer()) {
        throw InvalidOperationException("The scene '" + scene.Name() + "' is wired already.");
    }
    HeldHooks hold(scene);

    // What the scene holds now; what the container makes on the way is injected as it is made.
    std::vector<WeakRef<Component>> present;
    for (const auto& root : scene.Roots()) {
        for (Component* c : root->GetComponentsInChildren<Component>(true)) {
            present.emplace_back(c);
        }
    }

    auto container = std::make_shared<Container>(scene, Container::Application(scene.GetRuntime()));
    scene.SetContainer(container);
    for (Installer* installer : scene.FindObjectsOfType<Installer>()) {
        installer->InstallBindings(*container);
    }
    // The installers have all run by now, so a non-lazy instance can need a contract that a later
    // installer bound.
    container->Start();

    // A scene component bound with FromInstance turns up in both loops below; the set keeps it to
    // one injection.
    std::unordered_set<const Component*> injected;
    auto inject = [&](Component* c) {
        if (c && injected.insert(c).second) {
            container->Inject(*c);
        }
    };
    for (const WeakRef<Component>& c : present) {
        inject(c.Get());
    }
    for (Component* c : container->BoundInstances()) {
        inject(c);
    }

    hold.Release();
    for (const WeakRef<GameObject>& root : RootsOf(scene)) {
        if (GameObject* object = root.Get()) {
            object->RunPendingHooks();
        }
    }
    // Must follow the release: objects whose scene still holds hooks would stay queued.
    container->RunHeldBackHooks();
    return *container;
}

}  // namespace engine
