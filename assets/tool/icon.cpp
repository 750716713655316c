// The window icon from 64 pixels up: a round green fruit with a leaf, a stem
// and a smiling face, drawn as pixel art rather than painted. Every pixel
// takes one colour of a small palette from the shape under its centre; a
// 1-px outline runs round the silhouette and between stem, body and leaf;
// every pixel is opaque or clear, so the edge stays crisp on a light panel
// as on a dark one. The 16, 32 and 48-pixel icons are drawn by hand
// (assets/art/iconN.art) on the same silhouette, in the same palette.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "procedural.h"

namespace velkaro::assettool {
namespace {

constexpr Rgb kOutline = MakeRgb(30, 74, 22);
constexpr Rgb kShine = MakeRgb(236, 252, 206);
constexpr Rgb kBodyLight = MakeRgb(160, 222, 92);
constexpr Rgb kBody = MakeRgb(118, 198, 60);
constexpr Rgb kBodyShade = MakeRgb(76, 152, 40);
constexpr Rgb kLeafLit = MakeRgb(108, 204, 74);
constexpr Rgb kLeafShade = MakeRgb(62, 154, 48);
constexpr Rgb kLeafVein = MakeRgb(40, 108, 34);
constexpr Rgb kStem = MakeRgb(128, 84, 40);
constexpr Rgb kStemLit = MakeRgb(170, 118, 62);
constexpr Rgb kFace = MakeRgb(24, 36, 18);
constexpr Rgb kEyeShine = MakeRgb(250, 252, 246);
constexpr Rgb kCheek = MakeRgb(255, 140, 160);

// Back to front: what lies in front wins where parts overlap, and the part
// behind draws the outline between them.
enum Part { kNone, kStemPart, kBodyPart, kLeafPart };

double Length(double x, double y) {
  return std::sqrt(x * x + y * y);
}

bool InEllipse(double u, double v, double cu, double cv, double ru, double rv) {
  double x = (u - cu) / ru, y = (v - cv) / rv;
  return x * x + y * y <= 1.0;
}

// Two overlapping circles give the fruit its dip at the top.
bool InBody(double u, double v) {
  return std::min(Length(u - 0.39, v - 0.59), Length(u - 0.61, v - 0.59)) <= 0.35;
}

// Position along a segment from (au, av) to (bu, bv), 0..1, and the signed
// distance across it (positive to the left of the direction of travel).
struct Along {
  double t, across;
};
Along AlongSegment(double u, double v, double au, double av, double bu, double bv) {
  double du = bu - au, dv = bv - av, length = Length(du, dv);
  double pu = u - au, pv = v - av;
  return {(pu * du + pv * dv) / (length * length), (pv * du - pu * dv) / length};
}

// The leaf: pointed at both ends, rising to the right from the stem.
Along LeafAt(double u, double v) {
  return AlongSegment(u, v, 0.53, 0.25, 0.90, 0.09);
}
bool InLeaf(double u, double v) {
  Along a = LeafAt(u, v);
  return a.t >= 0 && a.t <= 1 && std::abs(a.across) <= 0.095 * std::sin(std::numbers::pi * a.t);
}

// At least three pixels wide, so a small icon's stem keeps a brown middle
// between its outlines.
bool InStem(double u, double v, int size) {
  Along a = AlongSegment(u, v, 0.50, 0.30, 0.55, 0.10);
  return a.t >= 0 && a.t <= 1 && std::abs(a.across) <= std::max(0.03, 1.5 / size);
}

Part PartAt(double u, double v, int size) {
  if (InLeaf(u, v)) return kLeafPart;
  if (InBody(u, v)) return kBodyPart;
  if (InStem(u, v, size)) return kStemPart;
  return kNone;
}

struct Painter {
  int size;
  double pixel;  // one pixel in units of the icon's side

  // Light from the top left, in flat bands: a shine, a lit crown, the body
  // colour and a shaded crescent at the lower right.
  Rgb Body(double u, double v) const {
    if (InEllipse(u, v, 0.22, 0.42, 0.055, 0.045)) return kShine;
    double fromLight = Length(u - 0.40, v - 0.47);
    Rgb c = fromLight < 0.17 ? kBodyLight : fromLight < 0.37 ? kBody : kBodyShade;
    return Face(u, v, c);
  }

  // Features sit on whole pixels, so both eyes and cheeks come out as the
  // same pixels, one the mirror or the copy of the other.
  double Snap(double at) const { return std::round(at * size) * pixel; }

  Rgb Face(double u, double v, Rgb c) const {
    double line = std::max(1.2 * pixel, 0.03);
    for (double side : {-1.0, 1.0}) {
      double eu = 0.5 + side * (0.5 - Snap(0.38)), cheek = 0.5 + side * (0.5 - Snap(0.25));
      if (InEllipse(u, v, cheek, Snap(0.71) + pixel / 2, 0.06, std::max(0.035, 1.2 * pixel)))
        c = kCheek;
      if (InEllipse(u, v, eu, Snap(0.50), 0.052, 0.075)) c = kFace;
      if (size >= 48 && InEllipse(u, v, eu - Snap(0.016), Snap(0.47), 0.019, 0.026)) c = kEyeShine;
    }
    double r = Length(u - 0.5, v - 0.57);
    if (v > 0.64 && std::abs(r - 0.14) < line / 2) c = kFace;
    return c;
  }

  Rgb Leaf(double u, double v) const {
    Along a = LeafAt(u, v);
    if (std::abs(a.across) < 0.5 * pixel && a.t > 0.08 && a.t < 0.85) return kLeafVein;
    return a.across > 0 ? kLeafLit : kLeafShade;
  }

  Rgb Stem(double u, double v) const {
    return AlongSegment(u, v, 0.50, 0.30, 0.55, 0.10).across > 0 ? kStemLit : kStem;
  }

  Rgb Fill(Part part, double u, double v) const {
    return part == kLeafPart ? Leaf(u, v) : part == kBodyPart ? Body(u, v) : Stem(u, v);
  }
};

struct Grid {
  int size;
  std::vector<Part> parts;
  Part At(int x, int y) const {
    if (x < 0 || y < 0 || x >= size || y >= size) return kNone;
    return parts[size_t(y) * size + x];
  }
};

// The part under each pixel's centre.
Grid Sample(int size) {
  Grid grid{size, std::vector<Part>(size_t(size) * size)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      grid.parts[size_t(y) * size + x] = PartAt((x + 0.5) / size, (y + 0.5) / size, size);
  return grid;
}

// A pixel of the outline borders the background, or a part in front of it.
bool IsOutline(const Grid& grid, int x, int y) {
  Part p = grid.At(x, y);
  if (p == kNone) return false;
  for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
    Part n = grid.At(nx, ny);
    if (n == kNone || n > p) return true;
  }
  return false;
}

// An outline pixel at the outer corner of an L (outline to one side and
// below or above, background on its other two sides) doubles the line on a
// diagonal; it goes, so the silhouette's outline stays one pixel thin.
bool IsOuterCorner(const Grid& grid, int x, int y) {
  bool left = grid.At(x - 1, y) == kNone, right = grid.At(x + 1, y) == kNone;
  bool up = grid.At(x, y - 1) == kNone, down = grid.At(x, y + 1) == kNone;
  return (left != right) && (up != down) && int(left) + right + up + down == 2;
}

}  // namespace

RgbaImage DrawIcon(int size) {
  Grid grid = Sample(size);
  Painter painter{size, 1.0 / size};
  std::vector<size_t> corners;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (grid.At(x, y) != kNone && IsOuterCorner(grid, x, y))
        corners.push_back(size_t(y) * size + x);
  for (size_t i : corners) grid.parts[i] = kNone;
  RgbaImage image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      size_t i = size_t(y) * size + x;
      Part part = grid.parts[i];
      // No smoothing round the silhouette: faded outline pixels made a soft
      // ring round the fruit on any panel.
      if (part == kNone) continue;
      Rgb c =
          IsOutline(grid, x, y) ? kOutline : painter.Fill(part, (x + 0.5) / size, (y + 0.5) / size);
      image.pixels[i] = 0xFF000000u | c;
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
