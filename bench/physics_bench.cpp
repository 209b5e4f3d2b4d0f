// Trigger contacts at the scale of a battle: N marching units (small moving spheres, children
// of their group objects) against 30 tower ranges, one physics step a frame. Reports the step's
// time and its allocations per unit per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench/support/Allocations.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"

namespace {

// What a tower's range does with a contact, at its cheapest.
struct RangeCounter : engine::Component {
    // Goes up on enter and down on exit, so it holds the difference between the two.
    int inside = 0;
    void OnTriggerEnter(engine::Collider&) override { ++inside; }
    void OnTriggerExit(engine::Collider&) override { --inside; }
};

struct Battle {
    // Half the side of the field: x and z both run from -40 to 40.
    static constexpr float kField = 40.0f;
    static constexpr int kTowers = 30;
    static constexpr int kUnitsPerGroup = 20;

    Battle(int units, bool staticTowers) {
        engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Battle");
        // The fixed seed gives every run of a build the same draws, so static and non-static
        // towers are compared over the same layout for a given unit count.
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> coord(-kField, kField);
        std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
        for (int i = 0; i < kTowers; ++i) {
            engine::GameObject* tower = scene.CreateGameObject("Tower");
            tower->GetTransform().SetPosition({coord(rng), 0.0f, coord(rng)});
            tower->AddComponent<RangeCounter>();
            auto* range = tower->AddComponent<engine::SphereCollider>();
            range->SetRadius(2.5f);
            range->SetTrigger(true);
            range->SetStatic(staticTowers);
        }
        engine::GameObject* group = nullptr;
        for (int i = 0; i < units; ++i) {
            // True at i = 0, so group is set before the first unit needs it; 100 units make 5
            // groups.
            if (i % kUnitsPerGroup == 0) {
                group = scene.CreateGameObject("UnitsGroup");
            }
            engine::GameObject* unit = scene.CreateGameObject("Unit", group);
            unit->SetLayer(11);
            unit->GetTransform().SetLocalPosition({coord(rng), 0.0f, coord(rng)});
            // A coordinate of up to 40 either way, times 9, gives a heading between -360 and 360
            // degrees.
            unit->GetTransform().SetLocalEulerAngles({0.0f, coord(rng) * 9.0f, 0.0f});
            unit->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            // Index i must mean the same unit in transforms and velocities, so the two are filled
            // together.
            transforms.push_back(&unit->GetTransform());
            velocities.emplace_back(speed(rng), 0.0f, speed(rng));
        }
    }

    // Every unit walks on and turns back at the edge of the field.
    void March(float dt) {
        for (std::size_t i = 0; i < transforms.size(); ++i) {
            glm::vec3 p = transforms[i]->LocalPosition() + velocities[i] * dt;
            for (int axis : {0, 2}) {
                // Only the velocity turns; the position past the edge is still stored. At x =
                // 39.99, speed 2 and dt 1/60 the unit reaches about 40.02, and the next step takes
                // it back to 39.99. This relies on an even dt: after a much shorter step the unit
                // would still be outside and turn outward again.
                if (p[axis] < -kField || p[axis] > kField) {
                    velocities[i][axis] = -velocities[i][axis];
                }
            }
            transforms[i]->SetLocalPosition(p);
        }
    }

    engine::Runtime rt;
    std::vector<engine::Transform*> transforms;
    std::vector<glm::vec3> velocities;
};

void BM_TriggerStep(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    Battle battle(units, state.range(1) != 0);
    engine::Physics& physics = battle.rt.Service<engine::Physics>();
    // Ten simulated seconds, run before allocations are counted.
    for (int i = 0; i < 600; ++i) {  // let the lists grow
        battle.March(1.0f / 60.0f);
        physics.Step();
    }
    long long allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // Marching stays outside both the clock and the allocation count, so the figures cover
        // Step alone.
        battle.March(1.0f / 60.0f);
        const long long before = valdrum_bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        physics.Step();
        const auto end = std::chrono::steady_clock::now();
        allocations += valdrum_bench::Allocations() - before;
        const double step = std::chrono::duration<double>(end - start).count();
        seconds += step;
        state.SetIterationTime(step);
    }
    // One unit for one frame: 500 iterations of 1000 units make 500000, so 0.05 s in total would
    // be 100 ns per unit.
    const double unitFrames = static_cast<double>(state.iterations()) * units;
    state.counters["ns_per_unit"] = seconds * 1e9 / unitFrames;
    state.counters["allocs_per_unit"] = static_cast<double>(allocations) / unitFrames;
    // The count after the last step, not an average over the run.
    state.counters["contacts"] = static_cast<double>(physics.ContactCount());
}
// Three unit counts by two tower settings make six runs; manual time makes the report use the
// value given to SetIterationTime.
BENCHMARK(BM_TriggerStep)
    ->ArgNames({"units", "static_towers"})
    ->ArgsProduct({{100, 1000, 5000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
