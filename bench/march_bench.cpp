// Marching at the scale of a battle, built in code: pairs of villages 60 apart joined by long
// roads (a point every 0.25), each road walked by a group of the human going east and a group
// of the computer going west, 20 units a group, every unit made from the shipped scout template
// (its small sphere collider and its body's mesh renderer). After a warm-up in which every line has
// left, each iteration is one whole frame of the runtime; nobody arrives during the run.
//
// Stages, each adding to the one before:
//   march     the groups alone;
//   detector  the battle's road-fight detector: the two groups of a road form 400 pairs as
//             they leave, and none of them is near;
//   towers    two neutral towers beside every road, 4 from each end, their ranges (radius 1) in
//             the way of the groups: units walk in and out of the ranges, and each tower fires
//             once, at the first unit to come in (the clock does not tick, so the towers do not
//             reload: a shot costs per tower, not per unit);
//   crossing  the same with roads 6 long, so that the two groups of each road meet in the
//             middle and fight it out during the counted frames, partly inside the towers'
//             ranges (units are those that left; they fall as the run goes on).
// Reported: time per frame, heap allocations per frame in steady state, units.
//
// Instructions per unit per frame: callgrind counts only inside the 100 frames of each
// Instructions run and dumps them under "<stage>:<units>:<frames>":
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/tmp/march.%p
//       build/bench/march_bench --benchmark_filter=Instructions      (one command line)
//   awk '/^desc: Trigger/ {split($NF, a, ":")} /^totals:/ && a[3] {printf "%s %d units: %.1f\n",
//       a[1], a[2], $2 / (a[2] * a[3])}' /tmp/march.*
// (build in RelWithDebInfo, the default of the top CMakeLists).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "bench/support/Allocations.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/battlefield/Village.h"
#include "game/contracts/IControlPointView.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/ITimeManager.h"
#include "game/defence/DefenceTypes.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/movement/MovementTypes.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/Road.h"
#include "game/movement/UnitGroupsFactory.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsFactory.h"
#include "game/movement/UnitsHassler.h"
#include "game/movement/UnitsPool.h"
#include "game/presentation/PresentationTypes.h"
#include "game/presentation/UpgradeFXPool.h"
#include "game/session/BattleEventsBus.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/FakeSessionManager.h"

namespace {

using namespace Project_Valdrum;

using valdrum_test::FakeClock;
using valdrum_test::FakePlayer;
using valdrum_test::FakeSessionManager;

class View : public engine::Component, public IControlPointView {
  public:
    void SetOwner(IPlayer*) override {}
};

enum class Stage { March, Detector, Towers, Crossing };
constexpr const char* kStageNames[] = {"march", "detector", "towers", "crossing"};

struct March {
    static constexpr int kUnitsPerGroup = 20;
    static constexpr float kRoadLength = 60.0f;
    static constexpr float kSpacing = 0.25f;
    static constexpr float kFrame = 1.0f / 60.0f;

    static constexpr float kCrossingRoadLength = 6.0f;
    static constexpr float kTowerFromEnd = 4.0f;

    March(int units, Stage stage)
        : roadLength(stage == Stage::Crossing ? kCrossingRoadLength : kRoadLength) {
        // One folder per run, so that runs side by side do not share it.
        root = std::filesystem::temp_directory_path() /
               ("valdrum_march_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Prefabs" / "Units");
        const std::filesystem::path shipped(VALDRUM_RESOURCES_DIR);
        std::filesystem::copy_file(shipped / "Prefabs" / "Units" / "Scout.json",
                                   root / "Prefabs" / "Units" / "Scout.json",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(shipped / "Meshes", root / "Meshes",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        runtime.Service<engine::Resources>().SetRoot(root);
        auto& registry = runtime.Service<engine::ComponentRegistry>();
        MovementTypes::Register(registry);
        engine::PhysicsTypes::Register(registry);
        engine::RenderTypes::Register(registry);
        PresentationTypes::Register(registry);
        scene = &runtime.GetScenes().CreateEmptyScene("Battle");
        bus = scene->CreateGameObject("Bus")->AddComponent<Events::BattleEventsBus>();
        fx = scene->CreateGameObject("FX")->AddComponent<UpgradeFXPool>();

        engine::GameObject* scout =
            runtime.Service<engine::Resources>().Load<engine::GameObject>("Prefabs/Units/Scout");
        views.Units().emplace_back(BonusTypes::ATTACK, "Knight", "", 4, false, 0.1f, scout);
        knight.SetInfo(&views.Units().front());
        pool = scene->CreateGameObject("UnitsPool")->AddComponent<UnitsPool>();
        pool->Construct(&views);
        if (stage >= Stage::Detector) {
            hassler = scene->CreateGameObject("Hassler")->AddComponent<UnitsHassler>();
            hassler->Construct(&sessions, bus);
        }
        const bool towers = stage >= Stage::Towers;
        if (towers) {
            BattlefieldTypes::Register(registry);
            DefenceTypes::Register(registry);
            registry.RegisterComponent<View>("View");
            MakeTowerTemplates();
        }
        unitsFactory = std::make_unique<UnitsFactory>(pool, bus);
        groupsFactory =
            std::make_unique<UnitGroupsFactory>(pool, unitsFactory.get(), bus, &sessions);

        const int groups = units / kUnitsPerGroup;
        for (int road = 0; road * 2 < groups; ++road) {
            const float z = 2.0f * static_cast<float>(road);
            Village* west = Point("W" + std::to_string(road), {0, 0, z}, &human);
            Village* east = Point("E" + std::to_string(road), {roadLength, 0, z}, &ai);
            Connect(west, east);
            if (towers) {
                PlaceTower(Vec3(kTowerFromEnd, 0, z + 0.5f));
                PlaceTower(Vec3(roadLength - kTowerFromEnd, 0, z - 0.5f));
            }
            Send(west, east, &human);
            if (road * 2 + 1 < groups) {
                Send(east, west, &ai);
            }
        }
        // Every line has left, the pool holds every unit: the march is all that is left.
        for (int i = 0; i < 60; ++i) {
            runtime.Frame(kFrame);
        }
    }
    ~March() { std::filesystem::remove_all(root); }

    Village* Point(const std::string& name, Vec3 at, IPlayer* owner) {
        engine::GameObject* object = scene->CreateGameObject(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<View>();
        Village* v = object->AddComponent<Village>();
        static_cast<ControlPoint*>(v)->Construct(&clock, bus, fx);
        v->SetGarrison(&knight, kUnitsPerGroup);
        v->SetOwner(owner);
        return v;
    }

    void Connect(Village* a, Village* b) {
        auto* road = scene->CreateGameObject("Road")->AddComponent<Road>();
        road->SetControlPoints(a, b);
        const Vec3 from = a->transform().Position();
        const Vec3 to = b->transform().Position();
        const int pieces = static_cast<int>(roadLength / kSpacing);
        std::vector<Vec3> points;
        for (int i = 0; i <= pieces; ++i) {
            points.push_back(from + (to - from) * (static_cast<float>(i) / pieces));
        }
        road->SetPoints(points);
        a->SetNeighbours({{road, b}});
        b->SetNeighbours({{road, a}});
    }

    void Send(Village* from, Village* to, IPlayer* owner) {
        groupsFactory->Create(
            owner, &knight,
            std::make_unique<PathWithRoad>(from, to, std::vector<AbstractControlPoint*>{from, to}),
            kUnitsPerGroup);
    }

    // A tower made as a location makes it: from a template, through the scene's container.
    void MakeTowerTemplates() {
        Write("Prefabs/Projectiles/Tower/TowerProjectile", R"({"name": "TowerProjectile",
            "components": [{"type": "TowerProjectile", "fields": {"_speed": 5}}]})");
        Write("Prefabs/Tower", R"({"name": "Tower", "components": [
            {"type": "Tower", "fields": {"shootingArea": {"path": "Range"}}}, {"type": "View"}],
            "children": [{"name": "Range", "components": [{"type": "SphereCollider"},
                                                          {"type": "TowerShootingArea"}]}]})");
        container =
            std::make_shared<engine::Container>(*scene, engine::Container::Application(runtime));
        scene->SetContainer(container);
        projectiles =
            scene->CreateGameObject("TowerProjectilePool")->AddComponent<TowerProjectilePool>();
        container->Bind<ITimeManager>().FromInstance(&clock);
        container->Bind<Events::IEventBus>().FromInstance(bus);
        container->Bind<IUpgradeFXPool>().To<UpgradeFXPool>().FromInstance(fx);
        container->Bind<ISessionManager>().FromInstance(&sessions);
        container->Bind<TowerProjectilePool>().FromInstance(projectiles);
        towerTemplate =
            runtime.Service<engine::Resources>().Load<engine::GameObject>("Prefabs/Tower");
    }

    void PlaceTower(Vec3 at) {
        engine::GameObject* made = container->InstantiateWithInjection(*towerTemplate);
        made->GetTransform().SetPosition(at);
        auto* range = made->Find("Range")->GetComponent<engine::SphereCollider>();
        range->SetRadius(1.0f);
        range->SetStatic(true);
        range->SetTrigger(true);
        auto* tower = made->GetComponent<Project_Valdrum::Tower>();
        tower->SetGarrison(&knight, 1);
        tower->SetOwner(&neutral);
    }

    void Write(const std::string& path, const std::string& text) const {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root;
    float roadLength;
    FakeSessionManager sessions;
    FakeClock clock;
    FakePlayer human{OwnerTypes::Human};
    FakePlayer ai{OwnerTypes::AI};
    FakePlayer neutral{OwnerTypes::Neutral};
    UnitsViewsDatabase views;
    UnitType knight{BonusTypes::ATTACK, 40, 5, 10.0f, 0.3f};
    std::unique_ptr<UnitsFactory> unitsFactory;
    std::unique_ptr<UnitGroupsFactory> groupsFactory;
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    Events::BattleEventsBus* bus = nullptr;
    UpgradeFXPool* fx = nullptr;
    UnitsPool* pool = nullptr;
    UnitsHassler* hassler = nullptr;
    std::shared_ptr<engine::Container> container;
    TowerProjectilePool* projectiles = nullptr;
    engine::GameObject* towerTemplate = nullptr;
};

// Frames counted for allocations apart from the benchmark's loop, which allocates once itself.
double AllocationsPerFrame(March& march, int frames) {
    const long long before = valdrum_bench::Allocations();
    for (int i = 0; i < frames; ++i) {
        march.runtime.Frame(March::kFrame);
    }
    return static_cast<double>(valdrum_bench::Allocations() - before) / frames;
}

void MarchFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    March march(units, static_cast<Stage>(state.range(1)));
    const double allocations = AllocationsPerFrame(march, 600);
    // The fights' lists settle at their working size over a few seconds more.
    const double later = AllocationsPerFrame(march, 1200);
    for (auto _ : state) {
        march.runtime.Frame(March::kFrame);
    }
    state.counters["units"] = units;
    state.counters["allocs_per_frame"] = allocations;
    state.counters["allocs_later"] = later;
}
BENCHMARK(MarchFrame)
    ->ArgNames({"units", "stage"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1, 2}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// Until the groups of each road are about to meet: 9 s after they set out.
constexpr int kCrossingLeadIn = 480;
constexpr int kCrossingFrames = 600;

void FightsCrossing(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    March march(units, Stage::Crossing);
    for (int i = 0; i < kCrossingLeadIn; ++i) {
        march.runtime.Frame(March::kFrame);
    }
    const double allocations = AllocationsPerFrame(march, kCrossingFrames);
    state.counters["units"] = units;
    state.counters["allocs_per_frame"] = allocations;
    state.counters["units_left"] = static_cast<double>(march.hassler->ActiveUnits().size());
    // The same meeting again, timed.
    March timed(units, Stage::Crossing);
    for (int i = 0; i < kCrossingLeadIn; ++i) {
        timed.runtime.Frame(March::kFrame);
    }
    for (auto _ : state) {
        timed.runtime.Frame(March::kFrame);
    }
}
BENCHMARK(FightsCrossing)
    ->ArgNames({"units"})
    ->Args({100})
    ->Args({1000})
    ->Args({5000})
    ->Iterations(kCrossingFrames)
    ->Unit(benchmark::kMicrosecond);

// A fixed run of frames for callgrind, which counts only inside it.
void Instructions(benchmark::State& state) {
    constexpr int kFrames = 100;
    const int units = static_cast<int>(state.range(0));
    const auto stage = static_cast<Stage>(state.range(1));
    March march(units, stage);
    if (stage == Stage::Crossing) {
        for (int i = 0; i < kCrossingLeadIn; ++i) {
            march.runtime.Frame(March::kFrame);
        }
    }
    const std::string dump = std::string(kStageNames[state.range(1)]) + ":" +
                             std::to_string(units) + ":" + std::to_string(kFrames);
    for (auto _ : state) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < kFrames; ++i) {
            march.runtime.Frame(March::kFrame);
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
    }
    state.counters["units"] = units;
    state.counters["frames"] = kFrames;
}
BENCHMARK(Instructions)
    ->ArgNames({"units", "stage"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
