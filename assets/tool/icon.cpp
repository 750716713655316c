// The window icon: a round green fruit with a leaf, a stem and a smiling face.
// Drawn from shapes with 4 x 4 samples per pixel; line widths follow the size
// so that the outline and the face stay readable at 32 pixels and stay fine at
// 128. The 16-pixel icon is hand-drawn instead (assets/art/icon16.art).
#include <algorithm>
#include <cmath>

#include "procedural.h"

namespace velkaro::assettool {
namespace {

struct Colour {
  double r, g, b, a;
};

constexpr Colour kOutline{28, 78, 20, 1};
constexpr Colour kStem{112, 66, 28, 1};
constexpr Colour kLeaf{72, 180, 56, 1};
constexpr Colour kEye{24, 36, 18, 1};
constexpr Colour kWhite{255, 255, 255, 1};
constexpr Colour kCheek{255, 140, 160, 0.75};

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Signed distance to the fruit's body: two overlapping circles give the dip.
double BodyDistance(double u, double v) {
  return std::min(Length(u - 0.39, v - 0.59), Length(u - 0.61, v - 0.59)) - 0.35;
}

bool InEllipse(double u, double v, double cu, double cv, double ru, double rv, double turn = 0) {
  double du = u - cu, dv = v - cv;
  double c = std::cos(turn), s = std::sin(turn);
  double x = du * c + dv * s, y = -du * s + dv * c;
  return (x * x) / (ru * ru) + (y * y) / (rv * rv) <= 1.0;
}

Colour Over(Colour top, Colour under) {
  double a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](double t, double b) { return (t * top.a + b * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Where the face goes, in units of the icon's side. Small icons get wider
// eyes set apart from the smile, and no eye shine, which would only smudge.
struct FaceLayout {
  double eyeV, eyeRu, eyeRv, smileV, smileR;
  bool eyeShine;
};
constexpr FaceLayout kLargeFace{0.55, 0.055, 0.085, 0.60, 0.14, true};
constexpr FaceLayout kSmallFace{0.52, 0.065, 0.08, 0.60, 0.13, false};

struct Painter {
  double line;  // outline width in units of the icon's side
  FaceLayout face;

  Colour Body(double u, double v) const {
    // Light from the top left: a lighter crown and a darker belly.
    double shade = std::clamp((u + v - 0.7) * 0.9, -0.35, 0.5);
    Colour c{126 - 70 * shade, 206 - 60 * shade, 64 - 40 * shade, 1};
    if (InEllipse(u, v, 0.33, 0.40, 0.08, 0.05, -0.6)) c = {200, 244, 150, 1};
    return c;
  }

  Colour Face(double u, double v, Colour c) const {
    for (double side : {-1.0, 1.0}) {
      double eu = 0.5 + side * 0.11;
      if (InEllipse(u, v, 0.5 + side * 0.22, 0.71, 0.055, 0.035)) c = Over(kCheek, c);
      if (InEllipse(u, v, eu, face.eyeV, face.eyeRu, face.eyeRv)) c = kEye;
      if (face.eyeShine && InEllipse(u, v, eu - 0.018, face.eyeV - 0.03, 0.022, 0.026)) c = kWhite;
    }
    double r = Length(u - 0.5, v - face.smileV);
    if (v > face.smileV + 0.045 && std::abs(r - face.smileR) < std::max(line * 0.6, 0.022)) c = kEye;
    return c;
  }

  Colour At(double u, double v) const {
    Colour c{0, 0, 0, 0};
    double d = BodyDistance(u, v);
    if (InEllipse(u, v, 0.505, 0.19, 0.03 + line * 0.5, 0.1 + line * 0.5, 0.25)) c = kOutline;
    if (InEllipse(u, v, 0.505, 0.19, 0.03, 0.1, 0.25)) c = kStem;
    if (InEllipse(u, v, 0.68, 0.17, 0.15 + line, 0.065 + line, -0.45)) c = kOutline;
    if (InEllipse(u, v, 0.68, 0.17, 0.15, 0.065, -0.45)) c = kLeaf;
    if (d <= 0) c = kOutline;
    if (d <= -line) c = Face(u, v, Body(u, v));
    return c;
  }
};

}  // namespace

RgbaImage DrawIcon(int size) {
  constexpr int kSub = 4;
  Painter painter{std::max(1.0, size / 26.0) / size, size <= 32 ? kSmallFace : kLargeFace};
  RgbaImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          Colour c = painter.At((x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      if (a <= 0) continue;
      auto channel = [a](double v) { return int(std::lround(v / a)); };
      int alpha = int(std::lround(a * 255 / (kSub * kSub)));
      image.At(x, y) = (uint32_t(alpha) << 24) | MakeRgb(channel(r), channel(g), channel(b));
    }
  }
  return image;
}

RgbaImage IconFromArt(const IndexedPicture& art) {
  RgbaImage image(art.width, art.height);
  const auto& pixels = art.frames.at(0).pixels;
  for (size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] != 0) image.pixels[i] = 0xFF000000u | art.palette[pixels[i]];
  return image;
}

}  // namespace velkaro::assettool
