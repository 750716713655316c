// The surface path's integer scaler: the whole 598 x 368 frame widened to
// N x N blocks in a window-sized buffer, against the floor of copying a
// frame of the scaled size once (BM_ComposeFloor/N).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "form/branding.h"
#include "platform/display/scaler.h"

namespace velkaro::bench {
namespace {

constexpr int kW = kClientWidth, kH = kClientHeight;

void BM_Upscale(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i * 2654435761u);
  std::vector<uint32_t> window(static_cast<size_t>(kW) * kH * scale * scale);
  for (auto _ : state) {
    platform::UpscaleArea(frame.data(), kW, {0, 0, kW, kH}, scale, {window.data(), kW * scale}, 0,
                          0);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(window.size() * sizeof(uint32_t)));
}
BENCHMARK(BM_Upscale)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// One mine's worth of change (15 x 15 pixels) at 2x: what a tick's dirty
// rectangle typically costs.
void BM_UpscaleMineArea(benchmark::State& state) {
  std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH, 0x336699u);
  std::vector<uint32_t> window(static_cast<size_t>(kW) * kH * 4);
  for (auto _ : state) {
    platform::UpscaleArea(frame.data(), kW, {291, 56, 15, 15}, 2, {window.data(), kW * 2}, 0, 0);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UpscaleMineArea)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace velkaro::bench
