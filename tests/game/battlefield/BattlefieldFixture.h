#pragma once

// A small battle built in code: a runtime with the game's types registered, a resource folder
// of its own for templates, a scene with its container, the battle bus, a clock ticked by hand,
// the upgrade effect pool and a location whose points the players count.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IControlPointView.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/ITimeManager.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/defence/DefenceTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/presentation/UpgradeFXPool.h"
#include "game/session/BattleEventsBus.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeSessionManager.h"

namespace Project_Valdrum::Tests {

using valdrum_test::FakeClock;
using valdrum_test::FakeSessionManager;

class FakeLocation : public AbstractLocation {
  public:
    const std::string& Name() const override { return name; }
    AbstractControlPoint* PlayerBase() const override { return nullptr; }
    AbstractControlPoint* AIBase() const override { return nullptr; }
    const std::vector<AbstractControlPoint*>& NeutralControlPoints() const override {
        return points;
    }
    const std::vector<AbstractControlPoint*>& ControlPoints() const override { return points; }

    std::string name = "Test";
    std::vector<AbstractControlPoint*> points;
};

// Sends nothing: the computer players' controllers get one, and no test here starts a battle.
class IdleGroupsFactory : public IUnitGroupsFactory {
  public:
    IUnitsGroup* Create(IPlayer*, IUnitType*, std::unique_ptr<IPath>, int) override {
        return nullptr;
    }
};

// Stands in for the point's painted body: remembers every owner it was shown in.
class RecordingView : public engine::Component, public IControlPointView {
  public:
    void SetOwner(IPlayer* newOwner) override { owners.push_back(newOwner); }
    std::vector<IPlayer*> owners;
};

class BattlefieldFixture {
  public:
    BattlefieldFixture() {
        static int counter = 0;
        root =
            std::filesystem::temp_directory_path() /
            ("valdrum_battlefield_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        auto& registry = runtime.Service<engine::ComponentRegistry>();
        engine::RenderTypes::Register(registry);
        BattlefieldTypes::Register(registry);
        PresentationTypes::Register(registry);
        DefenceTypes::Register(registry);
        registry.RegisterComponent<RecordingView>("RecordingView");
        resources().SetRoot(root);
        Write("Prefabs/FX/UpgradeAnimation", R"({"name": "UpgradeAnimation",
            "components": [{"type": "ParticleSystem"}, {"type": "UpgradeFX"}]})");
        Write("Prefabs/FX/UpgradeDoneAnimation", R"({"name": "UpgradeDoneAnimation",
            "components": [{"type": "ParticleSystem"}, {"type": "UpgradeFX"}]})");

        container =
            std::make_shared<engine::Container>(scene, engine::Container::Application(runtime));
        scene.SetContainer(container);
        bus = scene.CreateGameObject("Bus")->AddComponent<Events::BattleEventsBus>();
        location = scene.CreateGameObject("Location")->AddComponent<FakeLocation>();
        sessions.location = location;
        container->Bind<ITimeManager>().FromInstance(&clock);
        container->Bind<Events::IEventBus>().FromInstance(bus);
        container->Bind<UnitsDataBase>().FromInstance(&units);
        // What a computer player's controller is made with.
        container->Bind<ISessionManager>().FromInstance(&sessions);
        container->Bind<IUnitGroupsFactory>().FromInstance(&idleGroups);
    }
    ~BattlefieldFixture() {
        // The points go before the fakes they were subscribed to.
        runtime.GetScenes().CreateEmptyScene("Done");
        std::filesystem::remove_all(root);
    }

    engine::Resources& resources() { return runtime.Service<engine::Resources>(); }

    // Writes root/<path>.json.
    void Write(const std::string& path, const std::string& text) const {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The effect pool on its own scene object, loading the effect templates as it wakes.
    UpgradeFXPool* Pool() {
        if (!pool) {
            pool = scene.CreateGameObject("UpgradeFXPool")->AddComponent<UpgradeFXPool>();
            container->Bind<IUpgradeFXPool>().To<UpgradeFXPool>().FromInstance(pool);
        }
        return pool;
    }

    // A point made the way a location makes it: from a template, through the container.
    // `type` is "Village" or "Castle"; fields are the JSON of its authored fields. The template
    // carries five level looks "L1".."L5" and a plate anchor "Plate".
    template <class Point>
    Point* MakePoint(const std::string& type, const std::string& fields = "{}") {
        Pool();
        const std::string path = "Prefabs/Points/" + type + std::to_string(madePoints++);
        Write(path, R"({"name": ")" + type + R"(", "components": [{"type": ")" + type +
                        R"(", "fields": )" + fields +
                        R"(}, {"type": "RecordingView"}], "children": [{"name": "L1"},
                        {"name": "L2"}, {"name": "L3"}, {"name": "L4"}, {"name": "L5"},
                        {"name": "Plate"}]})");
        engine::GameObject* original = resources().Load<engine::GameObject>(path);
        engine::GameObject* copy = container->InstantiateWithInjection(*original);
        Point* point = copy->GetComponent<Point>();
        location->points.push_back(point);
        return point;
    }

    // Runs frames of 0.1 s: each resumes a routine that waits 0.1 s once.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(0.1f);
        }
    }

    std::filesystem::path root;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Battle");
    std::shared_ptr<engine::Container> container;
    Events::BattleEventsBus* bus = nullptr;
    FakeClock clock;
    FakeSessionManager sessions;
    IdleGroupsFactory idleGroups;
    FakeLocation* location = nullptr;
    UnitsDataBase units;
    UpgradeFXPool* pool = nullptr;
    int madePoints = 0;
};

}  // namespace Project_Valdrum::Tests
