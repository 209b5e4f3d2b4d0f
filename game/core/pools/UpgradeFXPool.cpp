/*
 * Lends out upgrade effects and takes them back for reuse. Awake fills a map of templates by name,
 * and both Obtain and Release refuse a name that is not in it, so Awake has to run first. The pool
 * list holds idle effects only; one that is lent out is known to its borrower alone until it is
 * released.
 */
#include "game/core/pools/UpgradeFXPool.h"

#include <algorithm>

#include "engine/di/Container.h"
#include "engine/di/TypeName.h"
#include "engine/errors/ArgumentNullException.h"
#include "engine/errors/InvalidOperationException.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/pools/CloneSuffix.h"
#include "game/presentation/UpgradeFX.h"

namespace Project_Valdrum {

namespace {

[[noreturn]] void failUnsupported(const std::string& name) {
    throw engine::InvalidOperationException("Pool does not support " + name + " as " +
                                            engine::TypeName<UpgradeFX>());
}

}  // namespace

void UpgradeFXPool::Awake() {
    referenceMap = CreateReferenceMap();
}

std::map<std::string, UpgradeFX*, std::less<>> UpgradeFXPool::CreateReferenceMap() {
    std::map<std::string, UpgradeFX*, std::less<>> map;
    LoadFXFromFolder(UPGRADE_FX_PATH, map);
    return map;
}

void UpgradeFXPool::LoadFXFromFolder(std::string_view path,
                                     std::map<std::string, UpgradeFX*, std::less<>>& map) {
    for (UpgradeFX* fx : runtime().Service<engine::Resources>().LoadAll<UpgradeFX>(path)) {
        const std::string& name = fx->gameObject().Name();
        // The name is the only key, and emplace would silently keep the first of two equal names,
        // so a duplicate stops the loading instead.
        if (map.contains(name)) {
            throw engine::InvalidOperationException("There is more then one '" + name +
                                                    "' prefab in the folder");
        }
        map.emplace(name, fx);
    }
}

// Effects still lent out are not touched. An idle effect that belongs to no scene is dropped from
// the list without being destroyed.
void UpgradeFXPool::Clear() {
    for (UpgradeFX* fx : pool) {
        if (engine::Scene* scene = fx->gameObject().GetScene()) {
            scene->Destroy(&fx->gameObject());
        }
    }
    pool.clear();
}

UpgradeFX* UpgradeFXPool::Obtain(std::string_view objectName) {
    // Callers may pass a template's name or an instance's: "Spark(Clone)" and "Spark" both look up
    // "Spark".
    const std::string name = CloneSuffix::Remove(objectName);
    if (!referenceMap.contains(name)) {
        failUnsupported(name);
    }
    // Release appends at the back, so the first match is the effect of this template that has been
    // idle longest. Idle effects of other templates are passed over.
    const auto idle = std::find_if(pool.begin(), pool.end(), [&](const UpgradeFX* fx) {
        return CloneSuffix::Remove(fx->gameObject().Name()) == name;
    });
    if (idle != pool.end()) {
        // The pointer is copied out first because erasing invalidates the iterator.
        UpgradeFX* fx = *idle;
        fx->gameObject().SetActive(true);
        pool.erase(idle);
        return fx;
    }
    return InstantiateUpgradeFX(name);
}

UpgradeFX* UpgradeFXPool::InstantiateUpgradeFX(const std::string& name) {
    // Obtain has already checked the name; for an unknown one, at() would throw.
    const UpgradeFX* original = referenceMap.at(name);
    // Going through the container gives the copy its injected dependencies, and the pool's own
    // object becomes its parent.
    engine::GameObject* copy = engine::Container::Application(runtime()).InstantiateWithInjection(
        original->gameObject(), &gameObject());
    copy->SetActive(true);
    return copy->GetComponent<UpgradeFX>();
}

void UpgradeFXPool::Release(UpgradeFX* fx) {
    if (!fx) {
        throw engine::ArgumentNullException("fx");
    }
    // The template is recovered from the object's name, so an effect renamed while in use to
    // something not in the map is refused here.
    const std::string name = CloneSuffix::Remove(fx->gameObject().Name());
    if (!referenceMap.contains(name)) {
        failUnsupported(name);
    }
    fx->gameObject().SetActive(false);
    // Whoever still holds the effect from its last use sees it as gone.
    fx->gameObject().EndLives();
    pool.push_back(fx);
}

}  // namespace Project_Valdrum
