// One battle record published to four listeners, the way a castle's damage reaches the overlay
// and the players: as plain handlers, and as member functions of listeners whose life the bus
// watches (the way players listen). Also counts heap allocations per publication, which should
// be none.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/Allocations.h"
#include "engine/core/Object.h"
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

class Listener : public engine::Object {
  public:
    void HandleDamage(const DamageEvent& e) { total += e.Damage(); }
    int total = 0;
};

void BM_PublishToFourWatchedListeners(benchmark::State& state) {
    BattleEventsBus battleBus;
    IEventBus& bus = battleBus;
    Listener listeners[4];
    std::vector<SubscriptionToken> tokens;
    for (Listener& listener : listeners) {
        tokens.push_back(bus.Subscribe(&listener, &Listener::HandleDamage));
    }
    const DamageEvent event(nullptr, -1, nullptr);

    const long long before = valdrum_bench::Allocations();
    for (auto _ : state) {
        bus.Publish(event);
        benchmark::DoNotOptimize(listeners[0].total);
    }
    state.counters["allocs/publish"] =
        benchmark::Counter(static_cast<double>(valdrum_bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PublishToFourWatchedListeners);

}  // namespace
