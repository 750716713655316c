// One stage tick with many falling mines over ten submarines: the cost per
// mine should stay flat as the count grows (no walk over the list per move).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>

#include "playfield/stage.h"

// Counts allocations, so the tick benchmarks can show that a steady tick makes none.
static std::atomic<long> gAllocations{0};
// Kept out of line so the compiler does not pair malloc and free across them.
__attribute__((noinline)) void* operator new(size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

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

// Whatever leaves the stage comes back on the opposite side, so counts stay put.
class Recycler : public StageEvents {
 public:
  Stage* stage = nullptr;
  void OnCrossedBoundary(ObjectId id) override {
    int x = stage->GetLeft(id), y = stage->GetTop(id);
    if (x < 0)
      x = 597;
    else if (x > 597)
      x = -63;
    if (y > 367)
      y = 40;
    else if (y < 0)
      y = 350;
    stage->MoveObject(id, x, y);
  }
};

Template Collidable(PicturePtr picture, int type) {
  Template t;
  t.builtPicture = std::move(picture);
  t.collideAllowed = true;
  t.type = type;
  return t;
}

void Launch(Stage& stage, ObjectId id, int angle, int step, int interval) {
  stage.SetAngle(id, angle);
  AdvanceParams p;
  p.step = step;
  p.interval = interval;
  p.distance = -1;  // unlimited, and not ended by leaving: the recycler brings it back
  stage.AutoAdvance(id, p);
}

struct MineScene {
  ManualClock clock{1000000};
  NoKeys keys;
  SilentSoundPlayer sound;
  NoText text;
  Recycler events;
  Stage stage{598, 368, clock, keys, sound, text};

  MineScene() {
    events.stage = &stage;
    stage.SetEvents(&events);
  }
  // N mines stepping at every tick over ten submarines.
  explicit MineScene(int mines) : MineScene() {
    std::mt19937 rng(1);
    AddSubmarines(rng);
    const Template mine = Collidable(Shape(15, 15), 0);
    for (int i = 0; i < mines; ++i) {
      ObjectId m = stage.CreateObject(mine, static_cast<int>(rng() % 583),
                                      56 + static_cast<int>(rng() % 300));
      Launch(stage, m, 180, 1, 0);
    }
  }
  void AddSubmarines(std::mt19937& rng) {
    const Template sub = Collidable(Shape(64, 20), -1);
    for (int i = 0; i < 10; ++i) {
      ObjectId s = stage.CreateObject(sub, static_cast<int>(rng() % 534),
                                      64 + static_cast<int>(rng() % 276));
      Launch(stage, s, i % 2 ? 90 : 270, 2, 5 + static_cast<int>(rng() % 36));
    }
  }
  void Tick() {
    clock.Advance(5);
    stage.Tick();
  }
};

void BM_TickMines(benchmark::State& state) {
  MineScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 700; ++i) scene.Tick();  // two falls: every cell has seen its crowd
  const long before = gAllocations.load();
  for (auto _ : state) scene.Tick();
  state.counters["allocs_per_tick"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["ns_per_mine"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(scene.stage.TakeDirty());
}
BENCHMARK(BM_TickMines)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A running game: captions and counters, the ship, 10 submarines, 30 mines,
// 10 bullets and 3 playing explosions.
MineScene* TypicalScene() {
  auto* scene = new MineScene();
  Stage& stage = scene->stage;
  std::mt19937 rng(2);
  Template text;
  text.builtPicture = Shape(48, 12);
  for (int i = 0; i < 4; ++i) stage.CreateObject(text, 2 + 46 * (i % 2), 6 + 22 * (i / 2));
  stage.CreateObject(Collidable(Shape(64, 32), 0), 267, 24);
  scene->AddSubmarines(rng);
  for (int i = 0; i < 30; ++i) {
    ObjectId m = stage.CreateObject(Collidable(Shape(15, 15), 0), static_cast<int>(rng() % 583),
                                    56 + static_cast<int>(rng() % 300));
    Launch(stage, m, 180, 1, 10);
  }
  for (int i = 0; i < 10; ++i) {
    ObjectId b = stage.CreateObject(Collidable(Shape(11, 11), -1), static_cast<int>(rng() % 587),
                                    60 + static_cast<int>(rng() % 290));
    Launch(stage, b, 0, 1, 30);
  }
  Template boom;
  auto frames = std::make_shared<Picture>(*Shape(62, 63));
  frames->frames.resize(15, frames->frames[0]);
  for (auto& f : frames->frames) f.displayMs = 100;
  boom.builtPicture = frames;
  boom.playGif = true;
  for (int i = 0; i < 3; ++i) stage.CreateObject(boom, 100 + 150 * i, 150);
  return scene;
}

void BM_TickTypical(benchmark::State& state) {
  std::unique_ptr<MineScene> scene(TypicalScene());
  for (int i = 0; i < 700; ++i) scene->Tick();
  const long before = gAllocations.load();
  for (auto _ : state) scene->Tick();
  state.counters["allocs_per_tick"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(scene->stage.TakeDirty());
}
BENCHMARK(BM_TickTypical)->Unit(benchmark::kMicrosecond);

// F2 with the stage full: every object is destroyed, first of the list first.
void BM_ClearStage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<MineScene>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    scene->stage.DestroyAllObjects();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClearStage)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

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
