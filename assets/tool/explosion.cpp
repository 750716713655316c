// The fireball: each frame is a ball of banded fire colours whose edge is
// roughened by smooth noise, so it reads as flame rather than a disc.
#include <algorithm>
#include <array>
#include <cmath>

#include "procedural.h"

namespace velkaro::assettool {
namespace {

constexpr int kWidth = 62;
constexpr int kHeight = 63;
constexpr double kCentreX = 30.5;
constexpr double kCentreY = 31.0;

// Palette: black background, then the fire bands from the cool edge inwards.
constexpr std::array<Rgb, 9> kPalette{
    MakeRgb(0, 0, 0),        MakeRgb(104, 8, 8),     MakeRgb(160, 16, 8),
    MakeRgb(216, 32, 8),     MakeRgb(244, 88, 16),   MakeRgb(252, 152, 24),
    MakeRgb(255, 208, 48),   MakeRgb(255, 240, 136), MakeRgb(255, 255, 240)};
constexpr int kBands = 8;

struct Step {
  double radius;  // pixels
  double heat;    // 0 only the edge colour .. 1 white-hot core
};

// Grows from a small red dot to a large hot ball, then cools and shrinks.
constexpr std::array<Step, 15> kSteps{{{1.6, 0.05},
                                       {4.0, 0.45},
                                       {7.5, 0.8},
                                       {11.5, 1.0},
                                       {15.5, 1.0},
                                       {19.5, 1.0},
                                       {23.0, 0.95},
                                       {25.5, 0.9},
                                       {26.5, 0.8},
                                       {24.5, 0.7},
                                       {20.5, 0.6},
                                       {15.5, 0.5},
                                       {10.5, 0.4},
                                       {6.0, 0.3},
                                       {2.2, 0.1}}};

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
  double bottom = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// Noise around the rim, sampled on a circle so it joins up all the way round.
double RimWobble(double angle, int frame) {
  double cx = std::cos(angle), cy = std::sin(angle);
  return 0.16 * (Noise(cx * 1.6 + 7, cy * 1.6 + frame * 0.7, 11) - 0.5) +
         0.10 * (Noise(cx * 4.0 + 3, cy * 4.0 + frame * 1.3, 12) - 0.5);
}

uint8_t PixelAt(int x, int y, const Step& step, int frame) {
  double dx = x + 0.5 - kCentreX, dy = y + 0.5 - kCentreY;
  double rim = step.radius * (1.0 + RimWobble(std::atan2(dy, dx), frame));
  double d = std::sqrt(dx * dx + dy * dy) / std::max(rim, 0.8);
  if (d > 1.0) return 0;
  if (step.radius <= 3) return 3;  // a plain red dot
  // Soft blobs of hotter and cooler gas drifting through the ball.
  double swirl = 0.7 * (Noise(x * 0.13, y * 0.13 + frame * 0.9, 13) - 0.5) +
                 0.3 * (Noise(x * 0.31 + frame, y * 0.31, 14) - 0.5);
  double t = step.heat * (1.0 - d * d) + 0.3 * swirl * step.heat;
  int band = 1 + int(std::clamp(t, 0.0, 0.999) * kBands);
  if (d > 0.86) band = std::min(band, 2);  // dark red outer skin
  return uint8_t(std::clamp(band, 1, kBands));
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
    picture.frames.push_back(std::move(frame));
  }
  return picture;
}

}  // namespace velkaro::assettool
