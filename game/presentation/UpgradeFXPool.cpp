/*
 * Lends out upgrade effects by template name and takes them back for reuse. Awake fills the
 * template map, which both Obtain and Release check, so an unknown name throws instead of entering
 * the pool. Idle effects sit in one list for all templates and are told apart by their object's
 * name, so that name must not change while an effect is in use.
 */
#include "game/presentation/UpgradeFXPool.h"

#include "engine/core/Require.h"
#include "engine/core/TypeName.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/UpgradeFX.h"

namespace Project_Valdrum {

void UpgradeFXPool::Awake() {
    referenceMap = CreateReferenceMap();
}

PoolSupport::ReferenceMap<UpgradeFX> UpgradeFXPool::CreateReferenceMap() {
    PoolSupport::ReferenceMap<UpgradeFX> map;
    LoadFXFromFolder(UPGRADE_FX_PATH, map);
    return map;
}

void UpgradeFXPool::LoadFXFromFolder(std::string_view path,
                                     PoolSupport::ReferenceMap<UpgradeFX>& map) {
    PoolSupport::LoadTemplates(runtime().Service<engine::Resources>(), std::string(path), map,
                               " prefab in the folder");
}

void UpgradeFXPool::Clear() {
    for (const engine::WeakRef<UpgradeFX>& idle : pool) {
        if (UpgradeFX* fx = idle.Get()) {
            fx->gameObject().GetScene()->Destroy(&fx->gameObject());
        }
    }
    pool.clear();
}

UpgradeFX* UpgradeFXPool::Obtain(std::string_view objectName) {
    const std::string& name = PoolSupport::TemplateName(objectName, _asked);
    if (!referenceMap.contains(name)) {
        throw PoolSupport::NotSupported(name, engine::TypeName<UpgradeFX>());
    }
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        UpgradeFX* fx = it->Get();
        // The idle name gets its own buffer because the asked name may live in _asked and must
        // survive the whole search. Entries whose effect is gone are passed over.
        if (fx && PoolSupport::TemplateName(fx->gameObject().Name(), _idleName) == name) {
            pool.erase(it);
            fx->gameObject().SetActive(true);
            return fx;
        }
    }
    return InstantiateUpgradeFX(name);
}

UpgradeFX* UpgradeFXPool::InstantiateUpgradeFX(const std::string& name) {
    // The lookup is not checked here: the caller must have made sure that the map contains the
    // name.
    UpgradeFX* fx = PoolSupport::MakeInstance(*referenceMap.find(name)->second, gameObject());
    fx->gameObject().SetActive(true);
    return fx;
}

void UpgradeFXPool::Release(IUpgradeFX* effect) {
    auto* fx = dynamic_cast<UpgradeFX*>(effect);
    engine::Require(fx, "fx");
    const std::string& name = PoolSupport::TemplateName(fx->gameObject().Name(), _asked);
    if (!referenceMap.contains(name)) {
        throw PoolSupport::NotSupported(name, engine::TypeName<UpgradeFX>());
    }
    fx->gameObject().SetActive(false);
    // Whoever still holds the effect from its last use sees it as gone.
    fx->gameObject().EndLives();
    // The pool's weak reference is taken after EndLives; one taken before would read as gone and
    // Obtain would never reuse the effect.
    pool.emplace_back(fx);
}

}  // namespace Project_Valdrum
