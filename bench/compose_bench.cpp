// Redrawing the whole 598 x 368 frame of a typical scene: our compositor,
// against a plain copy of one frame (the floor) and against SDL's own
// colour-keyed RLE blits of the same objects (the peer).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench_scene.h"
#include "form/builtin_assets.h"
#include "media/decode/decode.h"

namespace velkaro::bench {
namespace {

constexpr int kW = kClientWidth, kH = kClientHeight;

// A typical game that has been running for a while.
TypicalGame& Scene() {
  static TypicalGame* game = [] {
    auto* g = new TypicalGame();
    for (int i = 0; i < 300; ++i) {
      g->Tick();
      g->KeepTypical();
    }
    return g;
  }();
  return *game;
}

void BM_ComposeScene(benchmark::State& state) {
  const Stage& stage = Scene().GetStage();
  std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH);
  for (auto _ : state) {
    stage.Compose(Rect{0, 0, kW, kH}, frame.data(), kW);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = static_cast<double>(stage.ObjectCount());
}
BENCHMARK(BM_ComposeScene)->Unit(benchmark::kMicrosecond);

// The floor at 1x, and at the sizes the upscaler writes (BM_Upscale/N).
void BM_ComposeFloor(benchmark::State& state) {
  const size_t scale = static_cast<size_t>(state.range(0));
  std::vector<uint32_t> source(static_cast<size_t>(kW) * kH * scale * scale, 0x336699u);
  std::vector<uint32_t> frame(source.size());
  for (auto _ : state) {
    std::memcpy(frame.data(), source.data(), sizeof(uint32_t) * source.size());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeFloor)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr NewSurface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888),
                    &SDL_FreeSurface);
}

// A colour no solid pixel of the frame has, to key the rest out.
uint32_t UnusedColour(const Frame& f) {
  if (f.transparentColour) return *f.transparentColour;
  for (uint32_t key = 0xFF00FF;; ++key) {
    bool used = false;
    for (uint32_t p : f.pixels) used = used || (f.IsSolid(p) && (p & 0xFFFFFFu) == key);
    if (!used) return key;
  }
}

// One frame as a colour-keyed surface with RLE, as an SDL program would keep it.
SurfacePtr KeyedSurface(const Picture& p, const Frame& f) {
  SurfacePtr s = NewSurface(p.width, p.height);
  const uint32_t key = UnusedColour(f);
  for (int y = 0; y < p.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < p.width; ++x) {
      const uint32_t pixel = f.pixels[static_cast<size_t>(y) * p.width + x];
      row[x] = f.IsSolid(pixel) ? (pixel & 0xFFFFFFu) : key;
    }
  }
  SDL_SetColorKey(s.get(), SDL_TRUE, key);
  SDL_SetSurfaceRLE(s.get(), 1);
  return s;
}

struct SdlScene {
  SurfacePtr target = NewSurface(kW, kH);
  SurfacePtr background = NewSurface(kW, kH);
  std::map<const Frame*, SurfacePtr> surfaces;           // pictures are shared, so are surfaces
  std::vector<std::pair<SDL_Surface*, SDL_Rect>> blits;  // in drawing order

  explicit SdlScene(const Stage& stage) {
    PicturePtr back = DecodePicture(assets::Background(), std::nullopt, false);
    const Frame& bf = back->frames[0];
    for (int y = 0; y < kH && y < back->height; ++y)
      std::memcpy(static_cast<uint8_t*>(background->pixels) + y * background->pitch,
                  bf.pixels.data() + static_cast<size_t>(y) * back->width,
                  sizeof(uint32_t) * std::min(kW, back->width));
    SDL_SetSurfaceBlendMode(background.get(), SDL_BLENDMODE_NONE);
    for (ObjectId id : stage.Ids()) {
      const StageObject& o = *stage.Find(id);
      if (!o.visible || !o.HasPicture()) continue;
      const Picture& p = *o.displayed;
      const Frame& f = p.frames[static_cast<size_t>(o.frame) % p.frames.size()];
      SurfacePtr& s = surfaces.try_emplace(&f, nullptr, &SDL_FreeSurface).first->second;
      if (!s) s = KeyedSurface(p, f);
      blits.push_back({s.get(), SDL_Rect{o.Left(), o.Top(), p.width, p.height}});
    }
  }
  void Draw() {
    SDL_BlitSurface(background.get(), nullptr, target.get(), nullptr);
    for (auto& [surface, place] : blits) {
      SDL_Rect at = place;  // SDL clips the rectangle it is given
      SDL_BlitSurface(surface, nullptr, target.get(), &at);
    }
  }
};

// Pixels where SDL's picture differs from ours (0 unless something blends).
int Differences(SDL_Surface* sdl, const Stage& stage) {
  std::vector<uint32_t> ours(static_cast<size_t>(kW) * kH);
  stage.Compose(Rect{0, 0, kW, kH}, ours.data(), kW);
  int differ = 0;
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sdl->pixels) + y * sdl->pitch);
    for (int x = 0; x < kW; ++x)
      differ += (row[x] & 0xFFFFFFu) != (ours[static_cast<size_t>(y) * kW + x] & 0xFFFFFFu);
  }
  return differ;
}

void BM_ComposeSdlBlit(benchmark::State& state) {
  const Stage& stage = Scene().GetStage();
  SdlScene sdl(stage);
  sdl.Draw();  // SDL encodes the RLE runs on the first blit
  state.counters["differing_pixels"] = Differences(sdl.target.get(), stage);
  for (auto _ : state) {
    sdl.Draw();
    benchmark::DoNotOptimize(sdl.target->pixels);
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = static_cast<double>(sdl.blits.size());
}
BENCHMARK(BM_ComposeSdlBlit)->Unit(benchmark::kMicrosecond);

// Composing the mine field: many small sprites over the background.
void BM_ComposeMines(benchmark::State& state) {
  MineField field(static_cast<int>(state.range(0)));
  std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH);
  for (auto _ : state) {
    field.GetStage().Compose(Rect{0, 0, kW, kH}, frame.data(), kW);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ComposeMines)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkaro::bench
