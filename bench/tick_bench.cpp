// One stage tick: of a typical running game, and with many falling mines over
// ten submarines, where the cost per mine should stay flat as the count grows
// (no walk over the list per move).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_scene.h"

namespace velkaro::bench {
namespace {

void CountAllocations(benchmark::State& state, long allocations) {
  state.counters["allocs_per_tick"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_TickMines(benchmark::State& state) {
  MineField field(static_cast<int>(state.range(0)));
  for (int i = 0; i < 700; ++i) field.Tick();  // two falls: every cell has seen its crowd
  const long before = AllocationCount();
  for (auto _ : state) field.Tick();
  CountAllocations(state, AllocationCount() - before);
  state.counters["ns_per_mine"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(field.GetStage().TakeDirty());
}
BENCHMARK(BM_TickMines)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The game's handlers destroy mines, bullets and explosions as they play, so
// the population is topped up between ticks, outside the measured time.
void BM_TickTypical(benchmark::State& state) {
  TypicalGame game;
  for (int i = 0; i < 200; ++i) {
    game.Tick();
    game.KeepTypical();
  }
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    game.Tick();
    const auto end = std::chrono::steady_clock::now();
    allocations += AllocationCount() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    game.KeepTypical();
    benchmark::DoNotOptimize(game.GetStage().TakeDirty());
  }
  CountAllocations(state, allocations);
}
BENCHMARK(BM_TickTypical)->UseManualTime()->Unit(benchmark::kMicrosecond);

// F2 with the stage full: every object is destroyed, first of the list first.
void BM_ClearStage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto field = std::make_unique<MineField>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    field->GetStage().DestroyAllObjects();
    state.PauseTiming();
    field.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClearStage)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkaro::bench
