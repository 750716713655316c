// The overlap test of a falling mine against a submarine at every relative
// offset within 20 pixels of touching boxes: our row masks (64 pixels per
// word) against a plain scan of the same pairs pixel by pixel.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_scene.h"
#include "stage/collision/picture_masks.h"

namespace velkaro::bench {
namespace {

constexpr int kReach = 20;

struct Pair {
  PicturePtr mine, submarine;  // as the stage shows them: the mine turned to fall
};

Pair RealPair() {
  MineField field(1);
  const Stage& stage = field.GetStage();
  const std::vector<ObjectId> ids = stage.Ids();  // ten submarines, then the mine
  return Pair{stage.Find(ids.back())->displayed, stage.Find(ids.front())->displayed};
}

bool NaiveOverlap(const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
  const Rect common = Rect{ax, ay, a.width, a.height}.Intersect(Rect{bx, by, b.width, b.height});
  const Frame& fa = a.frames[0];
  const Frame& fb = b.frames[0];
  for (int y = common.top; y < common.Bottom(); ++y)
    for (int x = common.left; x < common.Right(); ++x)
      if (fa.IsSolid(fa.pixels[static_cast<size_t>(y - ay) * a.width + (x - ax)]) &&
          fb.IsSolid(fb.pixels[static_cast<size_t>(y - by) * b.width + (x - bx)]))
        return true;
  return false;
}

bool MaskOverlap(const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
  return SolidsOverlap(a, a.frames[0], ax, ay, b, b.frames[0], bx, by);
}

// Every placement of the mine with the submarine at (0, 0); returns the hits.
template <typename Test>
int Sweep(const Pair& p, Test test) {
  const Picture& m = *p.mine;
  const Picture& s = *p.submarine;
  int hits = 0;
  for (int y = -m.height - kReach; y <= s.height + kReach; ++y)
    for (int x = -m.width - kReach; x <= s.width + kReach; ++x) hits += test(m, x, y, s, 0, 0);
  return hits;
}

template <typename Test>
void RunSweeps(benchmark::State& state, Test test) {
  const Pair pair = RealPair();
  const int expected = Sweep(pair, NaiveOverlap);
  if (Sweep(pair, test) != expected) {
    state.SkipWithError("the two overlap tests disagree");
    return;
  }
  const Picture& m = *pair.mine;
  const Picture& s = *pair.submarine;
  const int placements =
      (s.height + m.height + 2 * kReach + 1) * (s.width + m.width + 2 * kReach + 1);
  for (auto _ : state) benchmark::DoNotOptimize(Sweep(pair, test));
  state.counters["placements"] = placements;
  state.counters["hits"] = expected;
  state.counters["ns_per_test"] = benchmark::Counter(
      placements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OverlapMask(benchmark::State& state) {
  RunSweeps(state, MaskOverlap);
}
BENCHMARK(BM_OverlapMask)->Unit(benchmark::kMicrosecond);

void BM_OverlapNaive(benchmark::State& state) {
  RunSweeps(state, NaiveOverlap);
}
BENCHMARK(BM_OverlapNaive)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkaro::bench
