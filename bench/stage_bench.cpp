// One stage tick with many falling mines over ten submarines: the cost per
// mine should stay flat as the count grows (no walk over the list per move).
#include <benchmark/benchmark.h>

#include <random>

#include "playfield/stage.h"

namespace velkaro {
namespace {

class NoKeys : public KeyState {
 public:
  bool IsDown(int) const override { return false; }
};

class NoText : public TextRenderer {
 public:
  PicturePtr Render(std::string_view, const std::optional<FontSpec>&, Rgb) override {
    return nullptr;
  }
};

// A round mine of 15 x 15 and a 64 x 20 hull, solid where the shape is.
PicturePtr Shape(int w, int h) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  Frame f;
  f.transparentColour = 0xFFFFFF;
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x - cx) / cx, dy = (y - cy) / cy;
      f.pixels.push_back(dx * dx + dy * dy <= 1.0 ? 0x808080u : 0xFFFFFFu);
    }
  p->frames.push_back(std::move(f));
  p->Finish();
  return p;
}

// Mines that leave at the bottom come back at the top, so the count stays N.
class Recycler : public StageEvents {
 public:
  Stage* stage = nullptr;
  void OnCrossedBoundary(ObjectId id) override { stage->MoveObject(id, stage->GetLeft(id), 40); }
};

struct MineScene {
  ManualClock clock{1000000};
  NoKeys keys;
  SilentSoundPlayer sound;
  NoText text;
  Recycler events;
  Stage stage{598, 368, clock, keys, sound, text};

  explicit MineScene(int mines) {
    events.stage = &stage;
    stage.SetEvents(&events);
    std::mt19937 rng(1);
    Template sub;
    sub.builtPicture = Shape(64, 20);
    sub.collideAllowed = true;
    sub.type = -1;
    for (int i = 0; i < 10; ++i) {
      ObjectId s = stage.CreateObject(sub, static_cast<int>(rng() % 534),
                                      64 + static_cast<int>(rng() % 276));
      stage.SetAngle(s, i % 2 ? 90 : 270);
      AdvanceParams p;
      p.step = 2;
      p.interval = 5 + static_cast<int>(rng() % 36);
      p.distance = -1;
      stage.AutoAdvance(s, p);
    }
    Template mine;
    mine.builtPicture = Shape(15, 15);
    mine.collideAllowed = true;
    for (int i = 0; i < mines; ++i) {
      ObjectId m = stage.CreateObject(mine, static_cast<int>(rng() % 583),
                                      56 + static_cast<int>(rng() % 300));
      stage.SetAngle(m, 180);
      AdvanceParams p;
      p.step = 1;
      p.distance = -1;  // every mine steps at every tick
      stage.AutoAdvance(m, p);
    }
  }
  void Tick() {
    clock.Advance(5);
    stage.Tick();
  }
};

void BM_TickMines(benchmark::State& state) {
  MineScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) scene.Tick();  // settle: cells, memories, dirty list
  for (auto _ : state) scene.Tick();
  state.counters["ns_per_mine"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(scene.stage.TakeDirty());
}
BENCHMARK(BM_TickMines)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ComposeMines(benchmark::State& state) {
  MineScene scene(static_cast<int>(state.range(0)));
  std::vector<uint32_t> frame(598 * 368);
  for (auto _ : state) {
    scene.stage.Compose(Rect{0, 0, 598, 368}, frame.data(), 598);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ComposeMines)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkaro
