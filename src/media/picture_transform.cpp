// Displayed pictures: a source picture flipped, turned, zoomed, tinted and lit
// as the object's settings say, shared by every object with the same settings.
#include "media/picture_transform.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <unordered_map>

namespace velkaro {

namespace {

constexpr uint32_t kUncovered = 0xFF000000u;  // fully transparent
constexpr int kMaxSide = 8192;
constexpr int64_t kMaxArea = 1 << 24;

// One frame's pixels with the size they are laid out in.
struct Grid {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Grid Blank(int width, int height) {
  return Grid{width, height,
              std::vector<uint32_t>(static_cast<size_t>(width) * height, kUncovered)};
}

void Flip(Grid& g, int turnType) {
  if (turnType == 1 || turnType == 3)
    for (int y = 0; y < g.height; ++y) {
      auto row = g.pixels.begin() + static_cast<ptrdiff_t>(y) * g.width;
      std::reverse(row, row + g.width);
    }
  if (turnType == 2 || turnType == 3)
    for (int y = 0; y < g.height / 2; ++y)
      std::swap_ranges(g.pixels.begin() + static_cast<ptrdiff_t>(y) * g.width,
                       g.pixels.begin() + static_cast<ptrdiff_t>(y + 1) * g.width,
                       g.pixels.begin() + static_cast<ptrdiff_t>(g.height - 1 - y) * g.width);
}

// Exact quarter turns clockwise: at 90 the pixel (x, y) goes to (height-1-y, x).
Grid TurnQuarter(const Grid& g, int quarters) {
  if (quarters == 2) {
    Grid out = g;
    std::reverse(out.pixels.begin(), out.pixels.end());
    return out;
  }
  Grid out = Blank(g.height, g.width);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      if (quarters == 1)
        out.At(g.height - 1 - y, x) = g.At(x, y);
      else
        out.At(y, g.width - 1 - x) = g.At(x, y);
    }
  return out;
}

struct Size {
  int width, height;
};

// The bounding rectangle of a picture of `size` turned by the angle whose
// cosine and sine are `c` and `s`.
Size FreeTurnSize(Size size, double c, double s) {
  auto side = [](double a, double b) { return static_cast<int>(std::ceil(a + b - 1e-9)); };
  return {side(std::abs(size.width * c), std::abs(size.height * s)),
          side(std::abs(size.width * s), std::abs(size.height * c))};
}

// Any other angle: the bounding rectangle of the turned picture, each pixel
// from the nearest source pixel, the corners no source pixel covers see-through.
Grid TurnFree(const Grid& g, int angle) {
  const double radians = angle * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const auto [width, height] = FreeTurnSize({g.width, g.height}, c, s);
  Grid out = Blank(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = x + 0.5 - width / 2.0, v = y + 0.5 - height / 2.0;
      // Back from the turned picture into the source: turn by -angle.
      const int sx = static_cast<int>(std::floor(u * c + v * s + g.width / 2.0));
      const int sy = static_cast<int>(std::floor(-u * s + v * c + g.height / 2.0));
      if (sx >= 0 && sy >= 0 && sx < g.width && sy < g.height) out.At(x, y) = g.At(sx, sy);
    }
  return out;
}

Grid Turn(const Grid& g, int angle) {
  if (angle % 90 == 0) return angle == 0 ? g : TurnQuarter(g, angle / 90);
  return TurnFree(g, angle);
}

// Zoom in per mille, each pixel from the nearest source pixel.
Grid Zoom(const Grid& g, int width, int height) {
  Grid out = Blank(width, height);
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((2 * int64_t{y} + 1) * g.height / (2 * int64_t{height}));
    for (int x = 0; x < width; ++x)
      out.At(x, y) =
          g.At(static_cast<int>((2 * int64_t{x} + 1) * g.width / (2 * int64_t{width})), sy);
  }
  return out;
}

int Channel(uint32_t c, int shift) {
  return static_cast<int>((c >> shift) & 255);
}

// Tint toward `trend` by `depth` percent, then add `light` to every channel.
uint32_t Recolour(uint32_t pixel, Rgb trend, int depth, int light) {
  uint32_t out = pixel & 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    int v = Channel(pixel, shift);
    int toward = Channel(trend, shift);
    v += static_cast<int>(std::lround((toward - v) * depth / 100.0));
    v = std::clamp(v + light, 0, 255);
    out |= static_cast<uint32_t>(v) << shift;
  }
  return out;
}

// Only solid pixels change colour, so what was see-through stays so; a solid
// pixel that would land on the key colour is nudged off it by one step of blue.
void Recolour(Frame& f, const PictureSettings& s) {
  const int depth = std::clamp(s.trendDepth, 0, 100);
  if (depth == 0 && s.light == 0) return;
  for (uint32_t& p : f.pixels) {
    if (!f.IsSolid(p)) continue;
    p = Recolour(p, s.trendColor, depth, s.light);
    if (!f.IsSolid(p)) p ^= 1u;
  }
}

bool Fits(Size size) {
  return size.width <= kMaxSide && size.height <= kMaxSide &&
         int64_t{size.width} * size.height <= kMaxArea;
}

Size ZoomedSize(Size size, int zoom) {
  auto scale = [&](int side) {
    return static_cast<int>(std::min<int64_t>((int64_t{side} * zoom + 500) / 1000, kMaxSide + 1));
  };
  return {scale(size.width), scale(size.height)};
}

int NormalisedAngle(const PictureSettings& s) {
  return s.rotateFollow ? ((s.angle % 360) + 360) % 360 : 0;
}

Frame TransformFrame(const Frame& source, Size size, const PictureSettings& s, Size zoomed) {
  Grid g{size.width, size.height, source.pixels};
  Flip(g, s.turnType);
  g = Turn(g, NormalisedAngle(s));
  if (zoomed.width != g.width || zoomed.height != g.height)
    g = Zoom(g, zoomed.width, zoomed.height);
  Frame out;
  out.pixels = std::move(g.pixels);
  out.transparentColour = source.transparentColour;
  out.displayMs = source.displayMs;
  Recolour(out, s);
  return out;
}

// The size after turning, before zooming.
Size TurnedSize(Size size, int angle) {
  if (angle % 180 == 0) return size;
  if (angle % 90 == 0) return {size.height, size.width};
  const double radians = angle * std::numbers::pi / 180.0;
  return FreeTurnSize(size, std::cos(radians), std::sin(radians));
}

// A picture that keeps its source alive, so the source's address cannot be
// taken by another picture while the cache still knows this result.
struct Held {
  Picture picture;
  PicturePtr source;
};

PicturePtr Transform(const PicturePtr& source, const PictureSettings& s) {
  auto held = std::make_shared<Held>();
  held->source = source;
  Picture& out = held->picture;
  const Size size{source->width, source->height};
  const Size turned = TurnedSize(size, NormalisedAngle(s));
  const Size zoomed = ZoomedSize(turned, std::max(0, s.zoom));
  const bool whole = std::all_of(source->frames.begin(), source->frames.end(), [&](const Frame& f) {
    return f.pixels.size() == static_cast<size_t>(size.width) * size.height;
  });
  if (whole && Fits(turned) && zoomed.width > 0 && zoomed.height > 0 && Fits(zoomed)) {
    out.width = zoomed.width;
    out.height = zoomed.height;
    for (const Frame& f : source->frames) out.frames.push_back(TransformFrame(f, size, s, zoomed));
  }  // else: too small or too large to show, an unusable picture
  out.Finish();
  return PicturePtr(held, &held->picture);
}

struct Key {
  const Picture* source;
  PictureSettings settings;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    const PictureSettings& s = k.settings;
    size_t h = std::hash<const void*>{}(k.source);
    for (int64_t v :
         {int64_t{s.turnType}, int64_t{s.rotateFollow}, int64_t{s.angle}, int64_t{s.zoom},
          int64_t{s.trendColor}, int64_t{s.trendDepth}, int64_t{s.light}})
      h = h * 1000003u ^ std::hash<int64_t>{}(v);
    return h;
  }
};

class DisplayedPictures {
 public:
  PicturePtr Get(const PicturePtr& source, const PictureSettings& settings) {
    std::lock_guard lock(mutex_);
    Key key{source.get(), settings};
    if (auto it = built_.find(key); it != built_.end())
      if (PicturePtr kept = it->second.lock()) return kept;
    PicturePtr result = Transform(source, settings);
    built_[key] = result;
    if (built_.size() >= pruneAt_) {
      std::erase_if(built_, [](const auto& entry) { return entry.second.expired(); });
      pruneAt_ = std::max<size_t>(64, built_.size() * 2);
    }
    return result;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<Key, std::weak_ptr<const Picture>, KeyHash> built_;
  size_t pruneAt_ = 64;
};

}  // namespace

PicturePtr BuildDisplayedPicture(const PicturePtr& source, const PictureSettings& settings) {
  if (!source || !source->Usable() || settings.IsNeutral()) return source;
  static DisplayedPictures cache;
  return cache.Get(source, settings);
}

}  // namespace velkaro
