// One battle record published to four listeners, the way a castle's damage reaches the overlay
// and the players. Also counts heap allocations per publication, which should be none.
#include <benchmark/benchmark.h>

#include "bench/support/Allocations.h"
#include "game/contracts/DamageEvent.h"
#include "game/session/BattleEventsBus.h"

namespace {

using namespace Project_Valdrum::Events;

void BM_PublishToFourSubscribers(benchmark::State& state) {
    BattleEventsBus battleBus;
    IEventBus& bus = battleBus;
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        bus.Subscribe<DamageEvent>([&total](const ICommonEvent& e) {
            total += static_cast<const DamageEvent&>(e).Damage();
        });
    }
    const DamageEvent event(nullptr, -1, nullptr);

    const long long before = valdrum_bench::Allocations();
    for (auto _ : state) {
        bus.Publish(event);
        benchmark::DoNotOptimize(total);
    }
    state.counters["allocs/publish"] =
        benchmark::Counter(static_cast<double>(valdrum_bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PublishToFourSubscribers);

}  // namespace
