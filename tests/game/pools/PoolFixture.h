/*
 * Gives the pool tests two small components, three pools that load the same template folder, and a
 * fixture that writes templates into a temporary directory. A test writes its templates first and
 * makes the pool afterwards, because the pool reads the folder while it is being created. The
 * pools differ in their base class and, for the one with a factory, in how a new instance is made.
 */
#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/pools/HUDObjectPool.h"
#include "game/pools/ProjectilePool.h"
#include "game/pools/ProjectorObjectsPool.h"

namespace ValdrumTests {

// What the test pools hand out.
class Plate : public engine::Component {
  public:
    // Set by a test to see whether a reused instance keeps its state.
    int uses = 0;
};
class Marker : public engine::Component {};

inline constexpr const char* kPlatesFolder = "Prefabs/Test/Plates";

class PlatePool : public Project_Valdrum::HUDObjectPool<Plate> {
  protected:
    ReferenceMap CreateReferenceMap() override {
        ReferenceMap map;
        loadFromFolder(kPlatesFolder, map);
        return map;
    }
};

class MarkerPool : public Project_Valdrum::ProjectorObjectsPool<Plate> {
  protected:
    ReferenceMap CreateReferenceMap() override {
        ReferenceMap map;
        loadFromFolder(kPlatesFolder, map);
        return map;
    }
};

// Makes projectiles the way the tower's factory does: a copy under the pool, through the
// application's container.
class CountingFactory {
  public:
    Plate* Create(engine::GameObject& parent, const Plate& original) {
        ++made;
        return Project_Valdrum::PoolSupport::MakeInstance(original, parent);
    }
    // Grows with each new instance, which lets a test tell a made one from a reused one.
    int made = 0;
};

class ShotPool : public Project_Valdrum::ProjectilePool<Plate, CountingFactory> {
  public:
    CountingFactory& Factory() { return *factory; }

  protected:
    ReferenceMap CreateReferenceMap() override {
        ReferenceMap map;
        loadFromFolder(kPlatesFolder, map);
        return map;
    }
    Plate* InstantiateProjectile(const std::string& name) override {
        // The name must be a key of the reference map, since the result of the lookup is used
        // directly.
        return factory->Create(gameObject(), *referenceMap().find(name)->second);
    }
};

// A resource folder of its own with the test types registered, and a scene to pool in.
class PoolFixture {
  public:
    PoolFixture() {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for fixtures within one process.
        root = std::filesystem::temp_directory_path() /
               ("valdrum_pools_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(root);
        auto& registry = runtime.Service<engine::ComponentRegistry>();
        // Templates name their components as text, so the types must be registered under these
        // names before a pool loads anything.
        registry.RegisterComponent<Plate>("Plate");
        registry.RegisterComponent<Marker>("Marker");
        runtime.Service<engine::Resources>().SetRoot(root);
        scene = &runtime.GetScenes().CreateEmptyScene("Battle");
    }
    ~PoolFixture() { std::filesystem::remove_all(root); }

    void Write(const std::string& path, const std::string& text) const {
        // A path such as "Prefabs/Test/Plates/a" becomes a.json in that folder under the root.
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A template of the plates folder named `name` that carries the pooled component.
    void Template(const std::string& file, const std::string& name,
                  const std::string& component = "Plate") const {
        // The file and the template inside it are named separately, so two files can carry one
        // template name.
        Write(std::string(kPlatesFolder) + "/" + file,
              R"({"name": ")" + name + R"(", "components": [{"type": ")" + component + R"("}]})");
    }

    template <class Pool>
    Pool* MakePool() {
        return scene->CreateGameObject("Pool")->AddComponent<Pool>();
    }

    std::filesystem::path root;
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

}  // namespace ValdrumTests
