// Marching at the scale of a battle, built in code: pairs of villages joined by roads (a point
// every 0.25), each road walked by a group of the human going east and a group of the computer
// going west, every unit made from the shipped scout template (its small sphere collider and its
// body's mesh renderer). The groups set out together; frames 1-60 are a warm-up in which every
// line leaves. Each stage then runs to the frames it counts, and checks after every counted frame
// that what it measures is going on; a stage whose condition fails reports an error instead.
//
// Stages, with the frames they count (frame 1 is the first after setting out):
//   march     roads 60 long, groups of 20: the groups alone. Frames 61-160; every unit is
//             marching (none has fallen or arrived).
//   detector  the same and the battle's road-fight detector: the two groups of a road form 400
//             pairs as they leave, and none of them is near. Frames 61-160, as march.
//   towers    the same and two neutral towers beside every road, 4 from each end, their ranges
//             (radius 1) across the road. Frames 761-860; every marching unit is inside a range
//             (the groups reach the ranges at about 10 s and walk out at about 16 s). Each tower
//             fires once, at the first unit to come in (the clock does not tick, so the towers do
//             not reload: a shot costs per tower, not per unit).
//   crossing  the same with roads 6 long, so that the two groups of each road meet in the
//             middle, inside and between the towers' ranges, and pass through each other
//             fighting. Frames 581-620; units fall in at least 9 of every 10 counted frames.
//   fighting  the same with groups of 100, columns whose fronts meet and fight it out for about
//             2.5 s. Frames 601-700; units fall in at least 9 of every 10 counted frames.
// Units are those that set out; in crossing and fighting they fall as the frames go on, and the
// mean of those still marching over the counted frames is reported beside them.
//
// Stage (timed): time per counted frame, heap allocations per frame over the counted frames
// (allocs_per_frame) and over every frame from the end of the warm-up to the last counted one
// (allocs_from_set_out), the mean of the units marching.
//
// Instructions per unit per frame: callgrind counts only inside the counted frames of each
// Instructions run (the checks between frames excepted) and dumps them under
// "<stage>:<units>:<frames>:<mean marching>":
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/tmp/march.%p
//       build/bench/march_bench --benchmark_filter=Instructions      (one command line)
//   awk '/^desc: Trigger/ {split($NF, a, ":")} /^totals:/ && a[3] {printf "%s %d units:
//       %.1f (%.1f per unit marching)\n", a[1], a[2], $2 / (a[2] * a[3]), $2 / (a[4] * a[3])}'
//       /tmp/march.*                                                 (one command line)
// (build in RelWithDebInfo, the default of the top CMakeLists).
//
// Measured so: the build before the march, contacts, fight detector and pools were reworked
// (before) and after, the same stages and frames. Instructions per unit that set out per
// counted frame, and in brackets per unit still marching (the same in march, detector: nobody
// falls); allocations per counted frame (the counted frames of towers came after its shots were
// made, so its allocations were in the frames before: 13.6 a frame from set-out at 5,000):
//
//                          instructions per unit a frame          allocations a frame
//                          1,000 units        5,000 units         1,000        5,000
//                          before  after      before  after       before after before after
//     march                114     83         114     83          0      0     0      0
//     detector             116     85         116     85          0      0     0      0
//     towers               289     220 (231)  292     220 (231)   0      0     0      0
//     crossing             338     229 (460)  349     232 (472)   40     0     200    0
//     fighting             312     220 (390)  315     222 (395)   13     0     67     0
//
// In crossing and fighting about half the units fall over the counted frames, and a fall costs
// more than a step of the march (the fight, the death raised, the unit back to its pool), so
// per unit still marching they stay above 240: the cost follows the fights, not the marchers.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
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
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "bench/support/Allocations.h"
#include "engine/di/Container.h"
#include "engine/physics/Physics.h"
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
#include "game/defence/TowerShootingArea.h"
#include "game/movement/MovementTypes.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/Road.h"
#include "game/movement/UnitGroupsFactory.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsFactory.h"
#include "game/movement/UnitsGroup.h"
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

enum class Stage { March, Detector, Towers, Crossing, Fighting };

// What each stage builds and which frames it counts (frame 1 is the first after the groups set
// out; frames 1-60 are the warm-up, so every stage counts from frame 61 + leadIn on).
struct Plan {
    const char* name;
    float roadLength;
    int unitsPerGroup;
    bool detector;
    bool towers;
    int leadIn;
    int frames;
};
constexpr Plan kPlans[] = {
    {"march", 60.0f, 20, false, false, 0, 100},    {"detector", 60.0f, 20, true, false, 0, 100},
    {"towers", 60.0f, 20, true, true, 700, 100},   {"crossing", 6.0f, 20, true, true, 520, 40},
    {"fighting", 6.0f, 100, true, true, 540, 100},
};

struct March {
    static constexpr float kSpacing = 0.25f;
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWarmUp = 60;
    static constexpr float kTowerFromEnd = 4.0f;

    March(int units, Stage which) : stage(which), plan(kPlans[static_cast<int>(which)]) {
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
        if (plan.detector) {
            hassler = scene->CreateGameObject("Hassler")->AddComponent<UnitsHassler>();
            hassler->Construct(&sessions, bus);
        }
        if (plan.towers) {
            BattlefieldTypes::Register(registry);
            DefenceTypes::Register(registry);
            registry.RegisterComponent<View>("View");
            MakeTowerTemplates();
        }
        unitsFactory = std::make_unique<UnitsFactory>(pool, bus);
        groupsFactory =
            std::make_unique<UnitGroupsFactory>(pool, unitsFactory.get(), bus, &sessions);

        const int groupCount = units / plan.unitsPerGroup;
        std::vector<std::pair<Village*, Village*>> ends;
        for (int road = 0; road * 2 < groupCount; ++road) {
            const float z = 2.0f * static_cast<float>(road);
            Village* west = Point("W" + std::to_string(road), {0, 0, z}, &human);
            Village* east = Point("E" + std::to_string(road), {plan.roadLength, 0, z}, &ai);
            Connect(west, east);
            if (plan.towers) {
                PlaceTower(Vec3(kTowerFromEnd, 0, z + 0.5f));
                PlaceTower(Vec3(plan.roadLength - kTowerFromEnd, 0, z - 0.5f));
            }
            ends.emplace_back(west, east);
        }
        // The pools and the lists of a frame grow ahead, as at a location's load.
        const auto marching = static_cast<std::size_t>(groupCount * plan.unitsPerGroup);
        pool->GrowTo(knight.NameKey(), marching);
        if (hassler) {
            hassler->Reserve(marching);
        }
        if (plan.towers) {
            projectiles->GrowTo(Tower::PROJECTILE_NAME, towers.size() * Tower::SHOTS_IN_FLIGHT);
            runtime.Service<engine::Physics>().Reserve(4 * marching);
        }
        for (std::size_t road = 0; road < ends.size(); ++road) {
            Send(ends[road].first, ends[road].second, &human);
            if (static_cast<int>(road) * 2 + 1 < groupCount) {
                Send(ends[road].second, ends[road].first, &ai);
            }
        }
        // Every line has left, the pool holds every unit: the march is all that is left.
        Frames(kWarmUp);
    }
    ~March() { std::filesystem::remove_all(root); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(kFrame);
        }
    }

    // The units still marching.
    int Marching() const {
        int count = 0;
        for (const auto& group : groups) {
            if (const UnitsGroup* g = group.Get()) {
                count += g->UnitsCount();
            }
        }
        return count;
    }
    // The marching units inside a tower's range.
    int InRange() const {
        int count = 0;
        for (const Tower* tower : towers) {
            count += static_cast<int>(tower->ShootingArea()->UnitsInRange().size());
        }
        return count;
    }

    Village* Point(const std::string& name, Vec3 at, IPlayer* owner) {
        engine::GameObject* object = scene->CreateGameObject(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<View>();
        Village* v = object->AddComponent<Village>();
        static_cast<ControlPoint*>(v)->Construct(&clock, bus, fx);
        v->SetGarrison(&knight, plan.unitsPerGroup);
        v->SetOwner(owner);
        return v;
    }

    void Connect(Village* a, Village* b) {
        auto* road = scene->CreateGameObject("Road")->AddComponent<Road>();
        road->SetControlPoints(a, b);
        const Vec3 from = a->transform().Position();
        const Vec3 to = b->transform().Position();
        const int pieces = static_cast<int>(plan.roadLength / kSpacing);
        std::vector<Vec3> points;
        for (int i = 0; i <= pieces; ++i) {
            points.push_back(from + (to - from) * (static_cast<float>(i) / pieces));
        }
        road->SetPoints(points);
        a->SetNeighbours({{road, b}});
        b->SetNeighbours({{road, a}});
    }

    void Send(Village* from, Village* to, IPlayer* owner) {
        IUnitsGroup* sent = groupsFactory->Create(
            owner, &knight,
            std::make_unique<PathWithRoad>(from, to, std::vector<AbstractControlPoint*>{from, to}),
            plan.unitsPerGroup);
        groups.emplace_back(dynamic_cast<UnitsGroup*>(sent));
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
        towers.push_back(tower);
        tower->SetGarrison(&knight, 1);
        tower->SetOwner(&neutral);
    }

    void Write(const std::string& path, const std::string& text) const {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    const Stage stage;
    const Plan& plan;
    std::filesystem::path root;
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
    std::vector<engine::WeakRef<UnitsGroup>> groups;
    std::vector<Project_Valdrum::Tower*> towers;
};

// Follows a stage's condition over its counted frames: call After() after every one.
class Condition {
  public:
    Condition(const March& march, int units) : march_(march), units_(units) {
        marching_ = march.Marching();
    }

    void After() {
        const int before = marching_;
        marching_ = march_.Marching();
        ++frames_;
        marchingSum_ += marching_;
        falling_ += marching_ < before ? 1 : 0;
        switch (march_.stage) {
            case Stage::March:
            case Stage::Detector:
                held_ = held_ && marching_ == units_;
                break;
            case Stage::Towers:
                held_ = held_ && marching_ > 0 && march_.InRange() == marching_;
                break;
            case Stage::Crossing:
            case Stage::Fighting:
                break;
        }
    }

    // Empty when the condition held over every frame so far, else what went wrong.
    std::string Failure() const {
        switch (march_.stage) {
            case Stage::March:
            case Stage::Detector:
                return held_ ? "" : "a unit stopped marching during the counted frames";
            case Stage::Towers:
                return held_ ? ""
                             : "a marching unit was outside the ranges during the counted frames";
            case Stage::Crossing:
            case Stage::Fighting:
                return falling_ * 10 >= frames_ * 9
                           ? ""
                           : "units fell in fewer than 9 of 10 counted frames";
        }
        return "";
    }
    double MeanMarching() const { return frames_ ? marchingSum_ / frames_ : 0.0; }

  private:
    const March& march_;
    int units_;
    int marching_ = 0;
    int frames_ = 0;
    int falling_ = 0;
    double marchingSum_ = 0.0;
    bool held_ = true;
};

// Every stage at every size; the fights need more than a few roads to go on frame after frame.
void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<int> sizes) {
    b->ArgNames({"units", "stage"});
    for (const int units : sizes) {
        for (int stage = 0; stage < static_cast<int>(std::size(kPlans)); ++stage) {
            if (stage < static_cast<int>(Stage::Crossing) || units >= 1000) {
                b->Args({units, stage});
            }
        }
    }
}

// Heap allocations made by one frame.
long long AllocationsOf(March& march) {
    const long long before = valdrum_bench::Allocations();
    march.Frames(1);
    return valdrum_bench::Allocations() - before;
}

void StageFrames(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const auto stage = static_cast<Stage>(state.range(1));
    March march(units, stage);
    long long leadIn = 0;
    for (int i = 0; i < march.plan.leadIn; ++i) {
        leadIn += AllocationsOf(march);
    }
    for (auto _ : state) {
        Condition condition(march, units);
        long long allocations = 0;
        double seconds = 0.0;
        for (int i = 0; i < march.plan.frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            allocations += AllocationsOf(march);
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            condition.After();
        }
        state.SetIterationTime(seconds / march.plan.frames);
        if (const std::string failure = condition.Failure(); !failure.empty()) {
            state.SkipWithError(failure.c_str());
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / march.plan.frames;
        // Every frame after the warm-up, the lead-in included.
        state.counters["allocs_from_set_out"] =
            static_cast<double>(leadIn + allocations) / (march.plan.leadIn + march.plan.frames);
        state.counters["marching"] = condition.MeanMarching();
    }
    state.counters["units"] = units;
}
BENCHMARK(StageFrames)
    ->Apply([](benchmark::internal::Benchmark* b) {
        Sizes(b, {100, 1000, 5000});
    })
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The counted frames for callgrind, which counts only inside them.
void Instructions(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const auto stage = static_cast<Stage>(state.range(1));
    March march(units, stage);
    march.Frames(march.plan.leadIn);
    for (auto _ : state) {
        Condition condition(march, units);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < march.plan.frames; ++i) {
            march.Frames(1);
            CALLGRIND_TOGGLE_COLLECT;
            condition.After();
            CALLGRIND_TOGGLE_COLLECT;
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        const std::string dump = std::string(march.plan.name) + ":" + std::to_string(units) + ":" +
                                 std::to_string(march.plan.frames) + ":" +
                                 std::to_string(condition.MeanMarching());
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
        if (const std::string failure = condition.Failure(); !failure.empty()) {
            state.SkipWithError(failure.c_str());
        }
    }
    state.counters["units"] = units;
    state.counters["frames"] = march.plan.frames;
}
BENCHMARK(Instructions)
    ->Apply([](benchmark::internal::Benchmark* b) {
        Sizes(b, {1000, 5000});
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
