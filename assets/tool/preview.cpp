#include "preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "procedural.h"

namespace velkaro::assettool {
namespace {

constexpr int kSheetWidth = 2100;
constexpr int kGap = 12;
constexpr uint32_t kSheetColour = 0xFF505050u;

// What a picture is judged on: a checkerboard for its own edges, then the
// background at the sky, just under the surface, mid-sea and deep sea, where
// dark pictures lose their contrast.
struct Ground {
  bool checker;
  int backgroundRow;
};
constexpr std::array<Ground, 5> kGrounds{
    {{true, 0}, {false, 20}, {false, 51}, {false, 200}, {false, 320}}};

// Places images left to right, wrapping into new lines.
class Sheet {
 public:
  std::vector<std::pair<RgbaImage, std::pair<int, int>>> placed;

  void Place(RgbaImage image) {
    if (x_ + image.width > kSheetWidth && x_ > kGap) NewLine();
    placed.push_back({image, {x_, y_}});
    x_ += image.width + kGap;
    lineHeight_ = std::max(lineHeight_, image.height);
  }
  void NewLine() {
    if (x_ == kGap) return;
    y_ += lineHeight_ + kGap, x_ = kGap, lineHeight_ = 0;
  }
  RgbaImage Render() {
    if (placed.empty()) throw std::runtime_error("no picture by that name to preview");
    NewLine();
    int width = 0;
    for (const auto& [image, at] : placed) width = std::max(width, at.first + image.width + kGap);
    RgbaImage sheet(width, y_, kSheetColour);
    for (const auto& [image, at] : placed)
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
          sheet.At(at.first + x, at.second + y) = image.At(x, y);
    return sheet;
  }

 private:
  int x_ = kGap, y_ = kGap, lineHeight_ = 0;
};

uint32_t Blend(uint32_t top, uint32_t under) {
  int a = top >> 24;
  auto mix = [a](int t, int u) { return (t * a + u * (255 - a) + 127) / 255; };
  return 0xFF000000u | MakeRgb(mix(RedOf(top), RedOf(under)), mix(GreenOf(top), GreenOf(under)),
                               mix(BlueOf(top), BlueOf(under)));
}

uint32_t Checker(int x, int y) {
  return ((x / 8 + y / 8) % 2) ? 0xFFC8C8C8u : 0xFFF4F4F4u;
}

// `image` scaled by `scale` over a checkerboard or one row's sea or sky colour.
RgbaImage OnGround(const RgbaImage& image, int scale, const Ground& ground) {
  RgbaImage out(image.width * scale, image.height * scale);
  const uint32_t flat = 0xFF000000u | BackgroundRowColour(ground.backgroundRow);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.At(x, y) = Blend(image.At(x / scale, y / scale), ground.checker ? Checker(x, y) : flat);
  return out;
}

// A dropped mine is turned upside down.
RgbaImage TurnedHalfway(const RgbaImage& image) {
  RgbaImage out(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      out.At(image.width - 1 - x, image.height - 1 - y) = image.At(x, y);
  return out;
}

// One frame as the game draws it: the top-left colour (and for submarines
// pure black) see-through.
RgbaImage GameView(const DrawnPicture& drawn, size_t frame) {
  const IndexedPicture& p = drawn.picture;
  RgbaImage out(p.width, p.height);
  Rgb key = p.ColourAt(frame, 0, 0);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      Rgb c = p.ColourAt(frame, x, y);
      bool clear = c == key || (drawn.blackIsClear && c == 0);
      out.At(x, y) = clear ? 0 : 0xFF000000u | c;
    }
  }
  return out;
}

void Paste(RgbaImage& onto, const RgbaImage& image, int left, int top) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      int sx = left + x, sy = top + y;
      if (sx >= 0 && sy >= 0 && sx < onto.width && sy < onto.height)
        onto.At(sx, sy) = Blend(image.At(x, y), onto.At(sx, sy));
    }
}

const DrawnPicture& Find(const AssetSet& set, const std::string& name) {
  return *std::find_if(set.pictures.begin(), set.pictures.end(),
                       [&](const DrawnPicture& d) { return d.name == name; });
}

// The stage as at the start of a game, with a few submarines and a blast.
RgbaImage Scene(const AssetSet& set) {
  RgbaImage stage = set.background;
  Paste(stage, GameView(Find(set, "ship"), 0), 267, 24);
  for (int i = 0; i < 5; ++i) Paste(stage, GameView(Find(set, "mine"), i % 4), 200 + i * 40, 0);
  for (int m = 1; m <= 8; ++m)
    Paste(stage, GameView(Find(set, "submarine" + std::to_string(m)), 0), 30 + (m - 1) % 4 * 140,
          90 + (m - 1) * 30);
  Paste(stage, GameView(Find(set, "explosion"), 6), 420, 60);
  Paste(stage, GameView(Find(set, "bullet"), 0), 300, 120);
  Paste(stage, GameView(Find(set, "missile"), 0), 330, 120);
  return stage;
}

RgbaImage Crop(const RgbaImage& image, int left, int top, int width, int height) {
  RgbaImage out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.At(x, y) = image.At(left + x, top + y);
  return out;
}

// Every frame on every ground; a line per ground for animations.
void PlaceFrames(Sheet& sheet, const DrawnPicture& drawn, int scale, bool turned) {
  for (const Ground& ground : kGrounds) {
    for (size_t f = 0; f < drawn.picture.frames.size(); ++f) {
      RgbaImage view = GameView(drawn, f);
      sheet.Place(OnGround(turned ? TurnedHalfway(view) : view, scale, ground));
    }
    if (drawn.picture.frames.size() > 1) sheet.NewLine();
  }
}

// The icons enlarged (the big ones less, to keep the sheet's width) and at
// their own size, on the checkerboard and on the sky and the deep sea as
// stand-ins for light and dark desktops.
void PlaceIcons(Sheet& sheet, const AssetSet& set, int scale) {
  for (const Ground& ground : {kGrounds[0], kGrounds[1], kGrounds[4]}) {
    for (const auto& [size, icon] : set.icons)
      sheet.Place(OnGround(icon, size <= 64 ? scale : std::max(1, scale * 64 / size), ground));
    for (const auto& [size, icon] : set.icons) sheet.Place(OnGround(icon, 1, ground));
    sheet.NewLine();
  }
}

}  // namespace

RgbaImage DrawPreview(const AssetSet& set, const std::string& only, int scale) {
  Sheet sheet;
  RgbaImage scene = Scene(set);
  if (only.empty() || only == "scene") {
    sheet.Place(scene);
    sheet.Place(OnGround(Crop(scene, 237, 14, 124, 60), 4, kGrounds[2]));
    sheet.NewLine();
  }
  for (const auto& drawn : set.pictures) {
    if (!only.empty() && drawn.name.rfind(only, 0) != 0) continue;
    PlaceFrames(sheet, drawn, scale, false);
    if (drawn.name == "mine") PlaceFrames(sheet, drawn, scale, true);
    if (drawn.name.rfind("submarine", 0) != 0 || drawn.name.back() % 2 == 0) sheet.NewLine();
  }
  if (only.empty() || only == "icon") PlaceIcons(sheet, set, scale);
  return sheet.Render();
}

void PrintSummary(const AssetSet& set) {
  for (const auto& file : set.files)
    std::printf("%-18s %-18s %7zu bytes\n", file.function.c_str(), file.fileName.c_str(),
                file.bytes.size());
  const auto& s = set.sound;
  std::printf("sound: %zu samples, envelope (peak, rms per 0.2 s):\n", s.size());
  for (size_t start = 0; start < s.size(); start += 2205) {
    double peak = 0, sum = 0;
    size_t end = std::min(s.size(), start + 2205);
    for (size_t i = start; i < end; ++i) {
      peak = std::max(peak, std::abs(double(s[i])));
      sum += double(s[i]) * s[i];
    }
    std::printf("  %4.1f s  peak %5.0f  rms %5.0f\n", start / 11025.0, peak,
                std::sqrt(sum / double(end - start)));
  }
}

}  // namespace velkaro::assettool
