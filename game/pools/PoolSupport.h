#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/TypeName.h"
#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/pools/IdleQueue.h"

namespace Project_Valdrum {

// What the template pools share: the instance-name rule, their error messages and loading the
// templates of a folder.
class PoolSupport {
  public:
    // Template name → the template's pooled component. Looked up by views, without copies.
    template <class ObjectType>
    using ReferenceMap = std::map<std::string, ObjectType*, std::less<>>;

    static constexpr std::string_view CLONE_SUFFIX = "(Clone)";

    // The name with every "(Clone)" removed, written into `out` (kept by the caller, so that
    // a warm pool does not allocate for it).
    static const std::string& TemplateName(std::string_view name, std::string& out);

    static engine::InvalidOperationException NotSupported(std::string_view name,
                                                          const std::string& pooledClass);

    // Every template of the folder, by its name, with its pooled component. A second
    // template of one name fails with "There is more then one '<name>'" + duplicateTail.
    template <class ObjectType>
    static void LoadTemplates(engine::Resources& resources, const std::string& folder,
                              ReferenceMap<ObjectType>& map, std::string_view duplicateTail) {
        for (engine::GameObject* root : resources.LoadAll<engine::GameObject>(folder)) {
            auto* component = root->GetComponent<ObjectType>();
            if (!component) {
                throw engine::MissingComponentException(
                    "The template '" + root->Name() + "' in " + folder + " has no " +
                    engine::TypeName<ObjectType>() + " component");
            }
            if (map.contains(root->Name())) {
                throw engine::InvalidOperationException("There is more then one '" + root->Name() +
                                                        "'" + std::string(duplicateTail));
            }
            map.emplace(root->Name(), component);
        }
    }

    static constexpr std::string_view HEALTH_BAR_DUPLICATE = " prefab of health bar in the folder";

    template <class ObjectType>
    using Idle = IdleQueue<engine::WeakRef<ObjectType>>;

    // The oldest idle instance that still exists, or none.
    template <class ObjectType>
    static ObjectType* TakeOldest(Idle<ObjectType>& idle) {
        ObjectType* instance = nullptr;
        while (!instance && !idle.Empty()) {
            instance = idle.Pop().Get();
        }
        return instance;
    }

    // Deactivates the instance and queues it; whoever still holds it sees it gone.
    template <class ObjectType>
    static void Park(ObjectType& instance, Idle<ObjectType>& idle) {
        instance.gameObject().SetActive(false);
        instance.gameObject().EndLives();
        idle.Push(engine::WeakRef<ObjectType>(&instance));
    }

    template <class ObjectType>
    static void DestroyAll(Idle<ObjectType>& idle) {
        for (std::size_t i = 0; i < idle.Size(); ++i) {
            if (ObjectType* instance = idle[i].Get()) {
                instance->gameObject().GetScene()->Destroy(&instance->gameObject());
            }
        }
        idle.Clear();
    }

    // A new instance of the template under parent, made through the application's container,
    // which holds none of the battle's bindings: the user sets it up.
    template <class ObjectType>
    static ObjectType* MakeInstance(const ObjectType& original, engine::GameObject& parent) {
        engine::Runtime& runtime = parent.GetScene()->GetRuntime();
        engine::GameObject* made = engine::Container::Application(runtime).InstantiateWithInjection(
            original.gameObject(), &parent);
        return made->GetComponent<ObjectType>();
    }
};

}  // namespace Project_Valdrum
