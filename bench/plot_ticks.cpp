// Draws the tick time against the number of falling mines from the medians of
// BM_TickMines/N in the JSON written by velkaro-bench --benchmark_out_format=json.
//   velkaro-plot-ticks results.json plot.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frame_io.h"
#include "media/text/font_text_renderer.h"

namespace {

// One BM_TickMines entry: the mine count N and the median real time in microseconds.
struct Point {
  double mines, micros;
};

constexpr int kW = 640, kH = 400;
// The plot area inside the canvas: axes run from kLeft to kRight and from kTop down to kBottom.
constexpr int kLeft = 70, kRight = 610, kTop = 40, kBottom = 340;
// The y range never starts below this, so the dashed half-tick line always lies inside the plot.
constexpr double kHalfTickMicros = 2500;

// The entries named "BM_TickMines/N_median", their real time turned into
// microseconds. Google Benchmark's JSON puts one key per line.
std::vector<Point> ReadMedians(std::istream& json) {
  std::vector<Point> points;
  const std::string prefix = "\"name\": \"BM_TickMines/";
  std::string line;
  // A small state machine. A median name line sets mines, then real_time sets time, then time_unit
  // completes the entry.
  double mines = -1, time = -1;
  while (std::getline(json, line)) {
    const size_t at = line.find(prefix);
    if (at != std::string::npos) {
      const size_t end = line.find("_median\"", at);
      // stod reads the leading number, so "40_median" gives 40. Names without _median (such as
      // means or plain runs) set -1, and their times are skipped.
      mines = end == std::string::npos ? -1 : std::stod(line.substr(at + prefix.size()));
      // Cleared so a real_time from an earlier entry is never reused.
      time = -1;
    } else if (mines > 0 && line.find("\"real_time\":") != std::string::npos) {
      time = std::stod(line.substr(line.find(':') + 1));
    } else if (mines > 0 && time >= 0 && line.find("\"time_unit\":") != std::string::npos) {
      const std::string unit = line.substr(line.find(':') + 1);
      // Converts to microseconds: 120 ns becomes 0.12, and an unrecognised unit is taken as
      // microseconds.
      const double scale = unit.find("\"ns\"") != std::string::npos   ? 1e-3
                           : unit.find("\"ms\"") != std::string::npos ? 1e3
                           : unit.find("\"s\"") != std::string::npos  ? 1e6
                                                                      : 1;
      points.push_back({mines, time * scale});
      mines = -1;
    }
  }
  // Sorted by mine count so the connecting line runs left to right.
  std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.mines < b.mines; });
  return points;
}

class Canvas {
 public:
  // A white canvas of 0x00RRGGBB pixels. Dot clips, so shapes may run past the edges.
  Canvas() : pixels_(static_cast<size_t>(kW) * kH, 0xFFFFFF) {}
  void Dot(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) pixels_[static_cast<size_t>(y) * kW + x] = c;
  }
  void Line(int x0, int y0, int x1, int y1, uint32_t c, int dash = 0) {
    // Steps along the longer axis with integer interpolation. With dash 6, steps 0 to 5 are drawn
    // and steps 6 to 11 are skipped.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i) {
      if (dash && (i / dash) % 2) continue;
      Dot(x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0), c);
    }
  }
  void Disc(int cx, int cy, int r, uint32_t c) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) Dot(cx + x, cy + y, c);
  }
  // Text with its top-left corner at (x, y); `anchorRight` puts its right end there.
  void Text(velkaro::TextRenderer& r, const std::string& s, int x, int y,
            bool anchorRight = false) {
    velkaro::PicturePtr p = r.Render(s, velkaro::FontSpec{}, 0x000000);
    if (!p) return;
    if (anchorRight) x -= p->width;
    const velkaro::Frame& f = p->frames[0];
    for (int py = 0; py < p->height; ++py)
      for (int px = 0; px < p->width; ++px)
        if (f.IsSolid(f.pixels[static_cast<size_t>(py) * p->width + px])) Dot(x + px, y + py, 0);
  }
  const uint32_t* Data() const { return pixels_.data(); }

 private:
  std::vector<uint32_t> pixels_;
};

std::string Number(double v) {
  char buf[32];
  // %g keeps labels short: 2500 prints as 2500 and 0.5 as 0.5.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The largest step of 1, 2 or 5 times a power of ten that cuts `range` into
// at least 4 parts.
double NiceStep(double range) {
  // For range 2530 the base is 1000; factors 5, 2 and 1 give fewer than 4 parts, so the step is
  // 500. ReadMedians keeps only positive mine counts, so the range is never zero.
  const double base = std::pow(10, std::floor(std::log10(range)));
  for (double f : {5.0, 2.0, 1.0, 0.5, 0.2})
    if (range / (base * f) >= 4) return base * f;
  return base * 0.1;
}

void Draw(Canvas& c, velkaro::TextRenderer& text, const std::vector<Point>& points) {
  double maxMines = 0, maxMicros = kHalfTickMicros;
  for (Point p : points)
    maxMines = std::max(maxMines, p.mines), maxMicros = std::max(maxMicros, p.micros);
  const double mineStep = NiceStep(maxMines), microStep = NiceStep(maxMicros * 1.1);
  // The maxima are rounded up to a whole step so the last tick ends the axis, with 10% headroom on
  // y. For example, 2300 us becomes 2530, which gives step 500 and an axis top of 3000.
  maxMines = std::ceil(maxMines / mineStep) * mineStep;
  maxMicros = std::ceil(maxMicros * 1.1 / microStep) * microStep;
  auto px = [&](double mines) {
    return kLeft + static_cast<int>((kRight - kLeft) * mines / maxMines);
  };
  // Inverted because canvas rows grow downward.
  auto py = [&](double us) {
    return kBottom - static_cast<int>((kBottom - kTop) * us / maxMicros);
  };
  c.Line(kLeft, kTop, kLeft, kBottom, 0);
  c.Line(kLeft, kBottom, kRight, kBottom, 0);
  for (double mines = 0; mines <= maxMines; mines += mineStep) {
    c.Line(px(mines), kBottom, px(mines), kBottom + 4, 0);
    c.Text(text, Number(mines), px(mines) - 10, kBottom + 8);
  }
  for (double us = 0; us <= maxMicros; us += microStep) {
    c.Line(kLeft - 4, py(us), kLeft, py(us), 0);
    c.Text(text, Number(us), kLeft - 8, py(us) - 6, true);
  }
  c.Line(kLeft, py(kHalfTickMicros), kRight, py(kHalfTickMicros), 0xCC0000, 6);
  c.Text(text, "half a tick: 2500 us", kRight, py(kHalfTickMicros) - 16, true);
  c.Text(text, "one tick (us, median) against falling mines over 10 submarines", kLeft, 12);
  c.Text(text, "mines", kRight, kBottom + 26, true);
  for (size_t i = 0; i + 1 < points.size(); ++i)
    c.Line(px(points[i].mines), py(points[i].micros), px(points[i + 1].mines),
           py(points[i + 1].micros), 0x1F5FBF);
  for (Point p : points) {
    c.Disc(px(p.mines), py(p.micros), 4, 0x1F5FBF);
    // Each point is labelled with its time rounded to the nearest microsecond.
    c.Text(text, Number(static_cast<int>(p.micros + 0.5)), px(p.mines) + 6, py(p.micros) - 18);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage. Code 1 means no data (including an unreadable file), no fonts,
  // or a failed write.
  if (argc != 3) {
    std::cerr << "usage: velkaro-plot-ticks results.json plot.png\n";
    return 2;
  }
  std::ifstream json(argv[1]);
  const std::vector<Point> points = ReadMedians(json);
  if (points.empty()) {
    std::cerr << "velkaro-plot-ticks: no BM_TickMines medians in " << argv[1] << "\n";
    return 1;
  }
  std::string error;
  auto text = velkaro::CreateFontTextRenderer(error);
  if (!text) {
    std::cerr << error << "\n";
    return 1;
  }
  Canvas canvas;
  Draw(canvas, *text, points);
  // Returns 0 only when WriteFramePng succeeds.
  return velkaro::headless::WriteFramePng(argv[2], canvas.Data(), kW, kH) ? 0 : 1;
}
