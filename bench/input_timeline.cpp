// What a scripted input file costs when its first frame turns the gestures into events: touch
// swipes that all overlap (each needs a finger of its own), up to the timeline's gesture bound.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/input/InputTimeline.h"

namespace {

void BM_CompileOverlappingSwipes(benchmark::State& state) {
    for (auto _ : state) {
        eng::InputTimeline t;
        for (long i = 0; i < state.range(0); ++i) t.Swipe(1 + i % 7, {0, 0}, {10, 10}, 100);
        std::vector<eng::InputEvent> events;
        t.Poll(1, events);
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileOverlappingSwipes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(long(eng::InputTimeline::kMaxGestures))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
