// The fireball: burning gas, not rings. Each frame is one heat field: a
// ball whose rim is pushed out into tongues of flame by noise, its inside
// stirred by a second noise that rises with the hot gas from frame to frame,
// so the hottest colours gather in ragged cores that change shape every
// frame. The blast is front-loaded: most of its size in the first three
// frames, the peak at frames 4 to 6, then a slow cooling in which the ball
// tears open into puffs before it dies to an ember.
//
// The fire's outline only ever grows until the peak and only ever shrinks
// after it, so no pixel that has burnt out lights up again; and no hole in
// it is smaller than nine pixels.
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
constexpr double kFullRadius = 31.0;  // pixels, the radius at size 1
constexpr double kEdgeMargin = 4.0;   // pixels kept clear inside the frame

// Palette: black background, then the fire bands from the cool edge inwards.
constexpr std::array<Rgb, 9> kPalette{
    MakeRgb(0, 0, 0),      MakeRgb(104, 8, 8),     MakeRgb(160, 16, 8),
    MakeRgb(216, 32, 8),   MakeRgb(244, 88, 16),   MakeRgb(252, 152, 24),
    MakeRgb(255, 208, 48), MakeRgb(255, 240, 136), MakeRgb(255, 255, 240)};
constexpr int kHottest = 8;
constexpr int kSkin = 2;  // the dark red every frame's outer edge is drawn in
constexpr int kEmber = 3;

struct Step {
  double size;     // the ball's radius, in full radii
  double heat;     // 0 embers .. 1 white-hot cores
  double breakup;  // 0 whole .. 1 all holes
};

// Front-loaded: 70 % of the full size by frame 3, the peak at frame 6,
// then the long cooling; frames 0 and 14 are small dots.
constexpr int kPeak = 6;
constexpr std::array<Step, 15> kSteps{{{0.07, 0.3, 0},
                                       {0.40, 1.0, 0},
                                       {0.58, 1.0, 0},
                                       {0.71, 1.0, 0},
                                       {0.84, 0.96, 0},
                                       {0.92, 0.9, 0},
                                       {0.97, 0.82, 0.03},
                                       {0.96, 0.72, 0.1},
                                       {0.94, 0.62, 0.17},
                                       {0.91, 0.52, 0.24},
                                       {0.87, 0.42, 0.31},
                                       {0.80, 0.33, 0.42},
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

// Three octaves of noise: billows with smaller curls on them, in 0..1.
double Billows(double x, double y, int seed) {
  return (Noise(x, y, seed) * 4 + Noise(x * 2.1, y * 2.1, seed + 1) * 2 +
          Noise(x * 4.3, y * 4.3, seed + 2)) /
         7.0;
}

// How far the ball has cooled: 0 at the peak, 1 at the end.
double Cooling(int frame) {
  return std::clamp((frame - kPeak) / 8.0, 0.0, 1.0);
}

// The heat of the gas at a pixel centre: 1 in the middle falling to 0 at
// the ragged rim, below 0 outside it.
double Heat(double px, double py, const Step& step, int frame) {
  const double radius = kFullRadius * step.size;
  const double rise = 2.5 * Cooling(frame);  // the hot gas drifts up as it cools
  // The gas rises through the noise: each frame samples it further down.
  const double scroll = frame * 0.9;
  const double warp = 0.1 * radius;
  double x = px + warp * (2 * Billows(px * 0.07, py * 0.07 + scroll * 0.3, 31) - 1);
  double y = py + warp * (2 * Billows(px * 0.07 + 17, py * 0.07 + scroll * 0.3, 37) - 1);
  double dx = x - kCentreX, dy = y - (kCentreY - rise);
  double distance = std::hypot(dx, dy) / radius;
  // Billows round the rim, and tongues of flame that reach out further at
  // some angles, more on the upper half where the flames lick upwards.
  double angle = std::atan2(dy, dx), cx = std::cos(angle), cy = std::sin(angle);
  double billows = Noise(cx * 4.5 + frame * 0.4, cy * 4.5, 43);
  double tongues = std::pow(Noise(cx * 3 + frame * 0.7, cy * 3, 45), 3);
  double upward = std::max(0.0, -cy);
  double rim = 0.74 + 0.14 * billows + tongues * (0.25 + 0.35 * upward);
  // The flames bend back before the frame's edge rather than being cut
  // straight by it.
  double room =
      std::min(kCentreX / std::max(std::abs(cx), 1e-9), kCentreY / std::max(std::abs(cy), 1e-9)) -
      kEdgeMargin;
  double knee = 0.85 * room / radius, give = 0.15 * room / radius;
  if (rim > knee) rim = knee + give * std::tanh((rim - knee) / give);
  return 1 - distance / rim;
}

// Which band of colour the heat gives. The middle of the ball is not evenly
// hot: stirred noise, rising frame by frame, piles the heat into a few
// ragged cores with cooler streaks between them.
int Band(double heat, double px, double py, const Step& step, int frame, double damp) {
  double stir = Billows(px * 0.085, py * 0.085 + frame * 0.45, 51);
  double curl = Noise(px * 0.3, py * 0.3 + frame * 0.8, 57);
  // The young ball burns white-hot in its cores; the cooling one has none.
  double h = 0.8 * std::pow(std::max(0.0, heat), 0.7) + 0.85 * (stir - 0.45) + 0.12 * (curl - 0.5) +
             1.3 * std::max(0.0, step.heat - 0.8) - damp;
  int top = 2 + int(std::lround(step.heat * (kHottest - 2)));
  int band = top - int(std::floor((1 - std::clamp(h, 0.0, 1.0)) * 5.5));
  return std::clamp(band, 1, top);
}

// Late frames tear open: holes grow from the same noise frame to frame.
bool Torn(int x, int y, const Step& step) {
  return Noise(x * 0.16, y * 0.16, 21) * 0.8 + Noise(x * 0.45, y * 0.45, 22) * 0.2 < step.breakup;
}

using Pixels = std::vector<uint8_t>;

bool Fire(const Pixels& pixels, int x, int y) {
  return x >= 0 && y >= 0 && x < kWidth && y < kHeight && pixels[size_t(y) * kWidth + x] != 0;
}

int FireAround(const Pixels& pixels, int x, int y) {
  return Fire(pixels, x - 1, y) + Fire(pixels, x + 1, y) + Fire(pixels, x, y - 1) +
         Fire(pixels, x, y + 1);
}

// Holes this small read as pinpricks, not as the ball tearing open.
constexpr int kLargestClosedHole = 8;

// The pixels of the background joined side by side to (x, y) when there
// are at most `limit` of them and none touches the frame's edge; else none.
std::vector<int> SmallHole(const Pixels& pixels, int x, int y, int limit) {
  std::vector<int> hole{y * kWidth + x}, todo = hole;
  while (!todo.empty()) {
    int at = todo.back(), ax = at % kWidth, ay = at / kWidth;
    todo.pop_back();
    if (ax == 0 || ay == 0 || ax == kWidth - 1 || ay == kHeight - 1) return {};
    for (int next : {at - 1, at + 1, at - kWidth, at + kWidth}) {
      if (pixels[size_t(next)] != 0 || std::find(hole.begin(), hole.end(), next) != hole.end())
        continue;
      if (int(hole.size()) == limit) return {};
      hole.push_back(next), todo.push_back(next);
    }
  }
  return hole;
}

// Lone and dangling pixels (fewer than two neighbours of fire) go and small
// holes close, where `allowed` lets fire be, until nothing changes. A hole
// closes in the coolest band round it.
void Tidy(Pixels& pixels, const std::vector<bool>& allowed) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint8_t& p = pixels[size_t(y) * kWidth + x];
        if (p != 0 && FireAround(pixels, x, y) < 2) p = 0, changed = true;
        if (p != 0 || FireAround(pixels, x, y) == 0) continue;
        std::vector<int> hole = SmallHole(pixels, x, y, kLargestClosedHole);
        if (hole.empty() ||
            !std::all_of(hole.begin(), hole.end(), [&](int i) { return allowed[size_t(i)]; }))
          continue;
        uint8_t rim = kHottest;
        for (int i : hole)
          for (int n : {i - 1, i + 1, i - kWidth, i + kWidth})
            if (pixels[size_t(n)] != 0) rim = std::min(rim, pixels[size_t(n)]);
        for (int i : hole) pixels[size_t(i)] = rim;
        changed = true;
      }
  }
}

// The dark red skin on every edge that borders the background.
void Skin(Pixels& pixels) {
  Pixels before = pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t& p = pixels[size_t(y) * kWidth + x];
      if (p != 0 && FireAround(before, x, y) < 4) p = std::min<uint8_t>(p, kSkin);
    }
}

Pixels DrawBall(const Step& step, int frame, double damp) {
  Pixels pixels(size_t(kWidth) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double heat = Heat(px, py, step, frame);
      if (heat <= 0 || (step.breakup > 0 && Torn(x, y, step))) continue;
      pixels[size_t(y) * kWidth + x] = uint8_t(Band(heat, px, py, step, frame, damp));
    }
  return pixels;
}

// The first frame: a small red dot with a brighter middle.
Pixels DrawDot(const Step& step) {
  Pixels pixels(size_t(kWidth) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double d = std::hypot(x + 0.5 - kCentreX, y + 0.5 - kCentreY);
      if (d <= kFullRadius * step.size) pixels[size_t(y) * kWidth + x] = d < 1.0 ? kEmber : kSkin;
    }
  return pixels;
}

// The last frame: the ember left of the fire before it, a few pixels of
// the previous frame round its hottest spot nearest the middle.
Pixels DrawEmber(const Pixels& before) {
  int bestX = -1, bestY = -1;
  double best = 1e9;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (FireAround(before, x, y) < 4 || !Fire(before, x, y)) continue;
      double score =
          std::hypot(x + 0.5 - kCentreX, y + 0.5 - kCentreY) - 2.0 * before[size_t(y) * kWidth + x];
      if (score < best) best = score, bestX = x, bestY = y;
    }
  Pixels pixels(size_t(kWidth) * kHeight, 0);
  if (bestX < 0) return pixels;
  for (int y = bestY - 2; y <= bestY + 2; ++y)
    for (int x = bestX - 2; x <= bestX + 2; ++x)
      if (Fire(before, x, y) && std::hypot(x - bestX, y - bestY) <= 2.3)
        pixels[size_t(y) * kWidth + x] = x == bestX && y == bestY ? kEmber : kSkin;
  return pixels;
}

// Mean brightness of the fire as a screen shows it (relative luminance).
double MeanBrightness(const Pixels& pixels) {
  auto linear = [](int v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  double sum = 0;
  int fire = 0;
  for (uint8_t p : pixels) {
    if (p == 0) continue;
    Rgb c = kPalette[p];
    sum += 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
    ++fire;
  }
  return fire ? sum / fire : 0;
}

// One frame: its own drawing, then held to the frame before it. Growing,
// the fire keeps every pixel it has lit (in the colour of this frame's
// heat, or its skin where the ball has no heat there now); cooling, it
// lights no pixel that has gone out.
Pixels DrawFrame(int f, const Pixels& previous, double damp) {
  const Step& step = kSteps[f];
  Pixels pixels = f == 0                        ? DrawDot(step)
                  : f == int(kSteps.size()) - 1 ? DrawEmber(previous)
                                                : DrawBall(step, f, damp);
  std::vector<bool> allowed(pixels.size(), true);
  for (size_t i = 0; i < pixels.size() && f > 0; ++i) {
    if (f <= kPeak && previous[i] != 0 && pixels[i] == 0) pixels[i] = kSkin;
    if (f > kPeak) allowed[i] = previous[i] != 0;
    if (!allowed[i]) pixels[i] = 0;
  }
  if (f > 0) Tidy(pixels, allowed);
  Skin(pixels);
  return pixels;
}

}  // namespace

IndexedPicture DrawExplosion() {
  IndexedPicture picture;
  picture.width = kWidth;
  picture.height = kHeight;
  picture.palette.assign(kPalette.begin(), kPalette.end());
  Pixels previous;
  for (int f = 0; f < int(kSteps.size()); ++f) {
    Pixels pixels = DrawFrame(f, previous, 0);
    // Once cooling, every frame is darker than the one before: where the
    // stirred noise happens to run hot, the frame's heat is damped a little.
    for (double damp = 0.03; f > kPeak && f + 1 < int(kSteps.size()) &&
                             MeanBrightness(pixels) >= MeanBrightness(previous) && damp < 1;
         damp += 0.03)
      pixels = DrawFrame(f, previous, damp);
    previous = pixels;
    picture.frames.push_back({100, std::move(pixels)});
  }
  return picture;
}

}  // namespace velkaro::assettool
