#include <array>
#include <cmath>

#include "form/branding.h"
#include "procedural.h"

namespace velkaro::assettool {
namespace {

// The background fills the window's client area exactly.
constexpr int kWidth = kClientWidth;
constexpr int kHeight = kClientHeight;
constexpr int kSeaRow = 51;  // first row of water

struct Stop {
  int row;
  int r, g, b;
};

// Sky: deep blue at the top, paling to almost white at the horizon.
constexpr std::array<Stop, 5> kSky{{{0, 3, 127, 253},
                                    {20, 101, 178, 255},
                                    {40, 204, 230, 255},
                                    {48, 246, 250, 255},
                                    {50, 250, 252, 255}}};
// Sea: bright just under the surface, darkening evenly to almost black.
constexpr std::array<Stop, 7> kSea{{{51, 0, 128, 255},
                                    {80, 0, 116, 229},
                                    {140, 0, 90, 178},
                                    {200, 0, 64, 126},
                                    {260, 0, 38, 77},
                                    {320, 0, 12, 26},
                                    {367, 0, 3, 6}}};

template <size_t N>
Rgb Interpolate(const std::array<Stop, N>& stops, int y) {
  for (size_t i = 1; i < N; ++i) {
    const Stop& a = stops[i - 1];
    const Stop& b = stops[i];
    if (y > b.row) continue;
    double t = double(y - a.row) / (b.row - a.row);
    auto mix = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return MakeRgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
  }
  const Stop& last = stops[N - 1];
  return MakeRgb(last.r, last.g, last.b);
}

}  // namespace

Rgb BackgroundRowColour(int y) {
  return y < kSeaRow ? Interpolate(kSky, y) : Interpolate(kSea, y);
}

RgbaImage DrawBackground() {
  RgbaImage image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    uint32_t colour = 0xFF000000u | BackgroundRowColour(y);
    for (int x = 0; x < kWidth; ++x) image.At(x, y) = colour;
  }
  return image;
}

}  // namespace velkaro::assettool
