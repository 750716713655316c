#include "preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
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

// `image` enlarged `scale` times, see-through where it is.
RgbaImage Scaled(const RgbaImage& image, int scale) {
  RgbaImage out(image.width * scale, image.height * scale);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.At(x, y) = image.At(x / scale, y / scale);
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

// A tab at the start of a line of the before-and-after section: dark red
// for the drawing before the last change, green for the drawing now.
RgbaImage Tab(bool before, int height) {
  return RgbaImage(6, height, before ? 0xFF902020u : 0xFF20A040u);
}

// `image` with its tab on the left, so the two never part at a line's end.
RgbaImage Tabbed(bool before, const RgbaImage& image) {
  RgbaImage out(image.width + 10, image.height, kSheetColour);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < 6; ++x) out.At(x, y) = Tab(before, 1).At(0, 0);
    for (int x = 0; x < image.width; ++x) out.At(x + 10, y) = image.At(x, y);
  }
  return out;
}

// The frames of a strip laid side by side, each `width` pixels wide.
std::vector<RgbaImage> SplitFrames(const RgbaImage& strip, int width) {
  std::vector<RgbaImage> frames;
  for (int left = 0; left + width <= strip.width; left += width)
    frames.push_back(Crop(strip, left, 0, width, strip.height));
  return frames;
}

RgbaImage ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  if (!in && !in.eof()) throw std::runtime_error("cannot read " + path);
  return DecodePng(bytes);
}

// A picture before and after: on every ground a line of its frames as they
// were (from the strip kept in assets/before/), then a line as they are.
void PlaceBeforeAfter(Sheet& sheet, const DrawnPicture& drawn, const std::string& beforeDir,
                      int scale) {
  std::vector<RgbaImage> before =
      SplitFrames(ReadPng(beforeDir + "/" + drawn.name + ".png"), drawn.picture.width);
  for (const Ground& ground : kGrounds) {
    sheet.Place(Tab(true, drawn.picture.height * scale));
    for (const RgbaImage& frame : before) sheet.Place(OnGround(frame, scale, ground));
    sheet.NewLine();
    sheet.Place(Tab(false, drawn.picture.height * scale));
    for (size_t f = 0; f < drawn.picture.frames.size(); ++f)
      sheet.Place(OnGround(GameView(drawn, f), scale, ground));
    sheet.NewLine();
  }
}

// The icons that changed, each before and after, on the checkerboard, a
// light panel (the sky) and a dark one (the deep sea).
void PlaceIconsBeforeAfter(Sheet& sheet, const AssetSet& set, const std::string& beforeDir,
                           int scale) {
  for (const Ground& ground : {kGrounds[0], kGrounds[1], kGrounds[4]}) {
    for (const auto& [size, icon] : set.icons) {
      std::string path = beforeDir + "/icon-" + std::to_string(size) + ".png";
      if (!std::ifstream(path)) continue;  // this size did not change
      int enlarge = size <= 64 ? scale : std::max(1, scale * 64 / size);
      sheet.Place(Tabbed(true, OnGround(ReadPng(path), enlarge, ground)));
      sheet.Place(Tabbed(false, OnGround(icon, enlarge, ground)));
    }
    sheet.NewLine();
  }
}

// The fireball's 15 frames on a time axis, 100 ms a frame, and under them
// on the same axis the explosion sound's envelope over its whole length:
// its peak (orange) and its loudness (RMS over 10 ms, yellow) from -48 dBFS
// to full scale, with a line at every frame's start, a brighter one every
// 500 ms, and level lines at -12, -24 and -36 dBFS.
RgbaImage Timeline(const DrawnPicture& blast, const std::vector<int16_t>& sound) {
  constexpr int kFrameScale = 2, kMsPerFrame = 100, kRate = 11025, kEnvelopeHeight = 160;
  const int frameWidth = blast.picture.width * kFrameScale + 4;  // pixels per 100 ms
  const int framesHeight = blast.picture.height * kFrameScale;
  const double samplesPerColumn = double(kRate) * kMsPerFrame / 1000 / frameWidth;
  const int width = std::max(int(blast.picture.frames.size()) * frameWidth,
                             int(std::ceil(sound.size() / samplesPerColumn)));
  RgbaImage out(width, framesHeight + 8 + kEnvelopeHeight, 0xFF282828u);
  for (size_t f = 0; f < blast.picture.frames.size(); ++f)
    Paste(out, Scaled(GameView(blast, f), kFrameScale), int(f) * frameWidth, 0);
  const int top = framesHeight + 8, bottom = top + kEnvelopeHeight - 1;
  // In decibels from -48 dBFS at the bottom to full scale at the top, so the
  // bang, the swell and the tail all show.
  auto level = [&](double amplitude) {
    double db = std::clamp(20 * std::log10(std::max(amplitude, 1e-6)), -48.0, 0.0);
    return bottom - int((db + 48) / 48 * (kEnvelopeHeight - 1));
  };
  for (int x = 0; x < width; ++x) {
    const size_t from = size_t(x * samplesPerColumn), to = size_t((x + 1) * samplesPerColumn);
    double peak = 0, sum = 0;
    for (size_t i = from; i < to && i < sound.size(); ++i)
      peak = std::max(peak, std::abs(sound[i] / 32768.0));
    const size_t middle = (from + to) / 2, half = kRate / 200;  // 10 ms
    const size_t first = middle > half ? middle - half : 0,
                 last = std::min(sound.size(), middle + half);
    for (size_t i = first; i < last; ++i) sum += double(sound[i]) * sound[i];
    const double rms = last > first ? std::sqrt(sum / double(last - first)) / 32768.0 : 0;
    const bool frameStart = x % frameWidth == 0, halfSecond = x % (5 * frameWidth) == 0;
    for (int y = top; y <= bottom; ++y) {
      uint32_t c = halfSecond ? 0xFF707070u : frameStart ? 0xFF484848u : 0xFF202020u;
      for (double db : {-12.0, -24.0, -36.0})
        if (y == level(std::pow(10.0, db / 20))) c = 0xFF585858u;
      if (y >= level(peak)) c = 0xFFE07020u;
      if (y >= level(rms)) c = 0xFFFFE060u;
      out.At(x, y) = c;
    }
  }
  return out;
}

}  // namespace

RgbaImage DrawPreview(const AssetSet& set, const std::string& beforeDir, const std::string& only,
                      int scale) {
  Sheet sheet;
  RgbaImage scene = Scene(set);
  if (only.empty() || only == "scene") {
    sheet.Place(scene);
    sheet.Place(OnGround(Crop(scene, 237, 14, 124, 60), 4, kGrounds[2]));
    sheet.NewLine();
  }
  // What the last change of the art did: the pictures kept in assets/before/.
  for (const auto& drawn : set.pictures) {
    bool shown = only.empty() || only == "changes" || drawn.name.rfind(only, 0) == 0;
    if (shown && std::ifstream(beforeDir + "/" + drawn.name + ".png"))
      PlaceBeforeAfter(sheet, drawn, beforeDir, scale);
  }
  if (only.empty() || only == "changes" || only == "icon")
    PlaceIconsBeforeAfter(sheet, set, beforeDir, scale);
  if (only.empty() || only == "timeline" || only == "explosion") {
    sheet.Place(Timeline(Find(set, "explosion"), set.sound));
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
