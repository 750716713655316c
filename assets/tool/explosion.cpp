// The fireball: a cluster of overlapping lobes of burning gas. Each lobe is
// shaded on its own in two or three fire bands, hottest a little above and
// left of its middle, so the colours gather in puffs rather than rings round
// one centre. The blast is front-loaded: most of its size in the first three
// frames, the peak at frames 4 to 6, then a slow cooling in which the ball
// tears open and leaves small puffs at its rim before it dies to a dot.
#include <algorithm>
#include <array>
#include <cmath>

#include "procedural.h"

namespace velkaro::assettool {
namespace {

constexpr int kWidth = 62;
constexpr int kHeight = 63;
constexpr double kCentreX = 31.0;
constexpr double kCentreY = 31.5;
constexpr double kFullRadius = 31.0;  // pixels, the size of a lobe offset of 1

// Palette: black background, then the fire bands from the cool edge inwards.
constexpr std::array<Rgb, 9> kPalette{
    MakeRgb(0, 0, 0),      MakeRgb(104, 8, 8),     MakeRgb(160, 16, 8),
    MakeRgb(216, 32, 8),   MakeRgb(244, 88, 16),   MakeRgb(252, 152, 24),
    MakeRgb(255, 208, 48), MakeRgb(255, 240, 136), MakeRgb(255, 255, 240)};
constexpr int kHottest = 8;
constexpr int kSkin = 2;  // the dark red every frame's outer edge is drawn in

// A lobe of gas, in units of the full radius: where it sits, how big it is,
// how much cooler than the hottest lobe it burns (in bands), and how fast it
// shrinks while the ball cools (the rim puffs outlive the middle).
struct Lobe {
  double dx, dy, radius;
  int cooler;
  double shrink;
};
constexpr std::array<Lobe, 13> kLobes{{
    {0.00, -0.02, 0.50, 0, 1.0},
    {-0.30, -0.28, 0.40, 0, 1.0},
    {0.32, -0.22, 0.38, 1, 1.0},
    {-0.34, 0.30, 0.36, 1, 1.0},
    {0.30, 0.34, 0.40, 0, 1.0},
    {0.04, -0.50, 0.34, 1, 0.9},
    {0.02, 0.52, 0.32, 2, 0.9},
    {-0.54, 0.00, 0.32, 1, 0.9},
    {0.55, 0.06, 0.30, 2, 0.9},
    {-0.62, -0.46, 0.15, 1, 0.3},
    {0.66, -0.44, 0.13, 2, 0.3},
    {0.58, 0.62, 0.14, 2, 0.3},
    {-0.56, 0.66, 0.13, 1, 0.3},
}};

struct Step {
  double size;     // lobe offsets and radii scale with it
  double heat;     // 0 embers .. 1 white-hot cores
  double breakup;  // 0 whole .. 1 all holes
};

// Front-loaded: 70 % of the full size by frame 3, the peak at frames 4 to 6,
// then the long cooling; frames 0 and 14 are small dots.
constexpr std::array<Step, 15> kSteps{{{0.07, 0.3, 0},
                                       {0.40, 1.0, 0},
                                       {0.58, 1.0, 0},
                                       {0.71, 1.0, 0},
                                       {0.84, 0.96, 0},
                                       {0.93, 0.9, 0},
                                       {0.97, 0.82, 0.03},
                                       {0.96, 0.72, 0.1},
                                       {0.94, 0.62, 0.17},
                                       {0.91, 0.52, 0.24},
                                       {0.87, 0.42, 0.31},
                                       {0.80, 0.33, 0.38},
                                       {0.70, 0.24, 0.45},
                                       {0.52, 0.15, 0.52},
                                       {0.08, 0.1, 0}}};

double Hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Smooth value noise in 0..1.
double Noise(double x, double y, int seed) {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  double fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  double top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * fx;
  double bottom =
      Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// Noise around a lobe's rim, sampled on a circle so it joins up all the way
// round; each lobe and frame has its own.
double RimWobble(double angle, int lobe, int frame) {
  double cx = std::cos(angle), cy = std::sin(angle);
  return 0.22 * (Noise(cx * 1.8 + lobe * 5.3, cy * 1.8 + frame * 0.6, 11) - 0.5);
}

// How far the lobes have cooled: 0 at the peak, 1 at the end.
double Cooling(int frame) {
  return std::clamp((frame - 6) / 8.0, 0.0, 1.0);
}

// The band a lobe gives the pixel, or 0 outside it. Its core, edge and a
// middle band sit two and three bands apart, so neighbouring lobes read as
// separate puffs.
int LobeBand(const Lobe& lobe, int index, double x, double y, const Step& step, int frame) {
  double scale = kFullRadius * step.size;
  double cx = kCentreX + lobe.dx * scale * (1 + 0.1 * Cooling(frame));
  double cy = kCentreY + lobe.dy * scale * (1 + 0.1 * Cooling(frame)) - 2.0 * Cooling(frame);
  double radius = lobe.radius * scale * (1 - 0.35 * lobe.shrink * Cooling(frame));
  if (lobe.shrink < 0.5)
    radius *= std::clamp(2.5 * Cooling(frame) - 0.3, 0.0, 1.0);  // rim puffs come late
  double dx = x - cx, dy = y - cy;
  double rim = radius * (1 + RimWobble(std::atan2(dy, dx), index, frame));
  if (std::hypot(dx, dy) > rim) return 0;
  double lit = std::hypot(dx + 0.3 * radius, dy + 0.35 * radius) / (1.3 * rim);
  int core = 2 + int(std::lround(step.heat * (kHottest - 2))) - lobe.cooler;
  int band = lit < 0.45 ? core : lit < 0.8 ? core - 2 : core - 3;
  return std::clamp(band, 1, kHottest);
}

// Late frames tear open: holes grow from the same noise frame to frame.
bool Torn(int x, int y, const Step& step) {
  return Noise(x * 0.16, y * 0.16, 21) * 0.8 + Noise(x * 0.45, y * 0.45, 22) * 0.2 < step.breakup;
}

// A hole is only where its neighbours tear too: no pinpricks.
bool TornAway(int x, int y, const Step& step) {
  if (step.breakup <= 0 || !Torn(x, y, step)) return false;
  return Torn(x - 1, y, step) + Torn(x + 1, y, step) + Torn(x, y - 1, step) +
             Torn(x, y + 1, step) >=
         3;
}

uint8_t PixelAt(int x, int y, const Step& step, int frame) {
  double px = x + 0.5, py = y + 0.5;
  if (step.size < 0.1) {  // the first and last frames: a small dot
    double d = std::hypot(px - kCentreX, py - kCentreY);
    return d > kFullRadius * step.size ? 0 : d < 1.0 ? 3 : kSkin;
  }
  int best = 0;
  for (int i = 0; i < int(kLobes.size()); ++i)
    best = std::max(best, LobeBand(kLobes[i], i, px, py, step, frame));
  if (best > 0 && TornAway(x, y, step)) return 0;
  return uint8_t(best);
}

bool Fire(const std::vector<uint8_t>& pixels, int x, int y) {
  return x >= 0 && y >= 0 && x < kWidth && y < kHeight && pixels[size_t(y) * kWidth + x] != 0;
}

// Lone pixels poking out of a rim go; what stays gets the dark red skin on
// every edge that borders the background.
void TrimAndSkin(std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> before = pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!Fire(before, x, y)) continue;
      int neighbours = Fire(before, x - 1, y) + Fire(before, x + 1, y) + Fire(before, x, y - 1) +
                       Fire(before, x, y + 1);
      uint8_t& p = pixels[size_t(y) * kWidth + x];
      if (neighbours < 2)
        p = 0;
      else if (neighbours < 4)
        p = std::min<uint8_t>(p, kSkin);
    }
}

}  // namespace

IndexedPicture DrawExplosion() {
  IndexedPicture picture;
  picture.width = kWidth;
  picture.height = kHeight;
  picture.palette.assign(kPalette.begin(), kPalette.end());
  for (int f = 0; f < int(kSteps.size()); ++f) {
    IndexedFrame frame;
    frame.delayMs = 100;
    frame.pixels.resize(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        frame.pixels[size_t(y) * kWidth + x] = PixelAt(x, y, kSteps[f], f);
    if (kSteps[f].size >= 0.1) TrimAndSkin(frame.pixels);
    picture.frames.push_back(std::move(frame));
  }
  return picture;
}

}  // namespace velkaro::assettool
