// Cost of the scrambled numbers against the plain ones: one write (an operator, which copies,
// encodes and stores) and one read (decode and parse) per iteration.
#include <benchmark/benchmark.h>

#include "game/values/efloat.h"
#include "game/values/eint.h"

using Quillet::SmartVariables::efloat;
using Quillet::SmartVariables::eint;

namespace {

void PlainIntWriteRead(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        // Makes the compiler assume value may have changed, so it cannot fold the additions of
        // many iterations into one.
        benchmark::DoNotOptimize(value);
        value = value + 1;
        int read = value;
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(PlainIntWriteRead);

void ScrambledIntWriteRead(benchmark::State& state) {
    eint value = 0;
    for (auto _ : state) {
        value = value + 1;
        int read = value;
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ScrambledIntWriteRead);

// The value is encoded once, before the loop, so only the read is timed; the gap to
// ScrambledIntWriteRead is roughly the cost of the write.
void ScrambledIntRead(benchmark::State& state) {
    const eint value = 1234;
    for (auto _ : state) {
        int read = value;
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ScrambledIntRead);

void PlainFloatWriteRead(benchmark::State& state) {
    float value = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        // The sum stops growing at 2097152, where neighbouring floats are 0.25 apart and adding
        // 0.1 rounds back; the addition is still made each time.
        value = value + 0.1f;
        float read = value;
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(PlainFloatWriteRead);

void ScrambledFloatWriteRead(benchmark::State& state) {
    efloat value = 0.0f;
    for (auto _ : state) {
        value = value + 0.1f;
        float read = value;
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ScrambledFloatWriteRead);

// Reads the same number every time, while ScrambledFloatWriteRead reads a sum that changes as it
// goes.
void ScrambledFloatRead(benchmark::State& state) {
    const efloat value = 123.4567f;
    for (auto _ : state) {
        float read = value;
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ScrambledFloatRead);

}  // namespace
