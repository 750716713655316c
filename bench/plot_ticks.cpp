// Draws the tick time against the number of falling mines from the medians of
// BM_TickMines/N in a CSV written by velkaro-bench --benchmark_out_format=csv.
//   velkaro-plot-ticks results.csv plot.png
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frame_io.h"
#include "playfield/text_renderer.h"

namespace {

struct Point {
  double mines, micros;
};

constexpr int kW = 640, kH = 400;
constexpr int kLeft = 70, kRight = 610, kTop = 40, kBottom = 340;
constexpr double kHalfTickMicros = 2500;

// Rows named "BM_TickMines/N_median", their real time turned into microseconds.
std::vector<Point> ReadMedians(std::istream& csv) {
  std::vector<Point> points;
  std::string line;
  while (std::getline(csv, line)) {
    if (line.rfind("\"BM_TickMines/", 0) != 0) continue;
    const size_t end = line.find("_median\"");
    if (end == std::string::npos) continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() < 5) continue;
    const double mines = std::stod(line.substr(14, end - 14));
    const std::string unit = cells[4].substr(1, cells[4].size() - 2);
    const double scale = unit == "ns" ? 1e-3 : unit == "ms" ? 1e3 : unit == "s" ? 1e6 : 1;
    points.push_back({mines, std::stod(cells[2]) * scale});
  }
  std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.mines < b.mines; });
  return points;
}

class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kW) * kH, 0xFFFFFF) {}
  void Dot(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) pixels_[static_cast<size_t>(y) * kW + x] = c;
  }
  void Line(int x0, int y0, int x1, int y1, uint32_t c, int dash = 0) {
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
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

void Draw(Canvas& c, velkaro::TextRenderer& text, const std::vector<Point>& points) {
  double maxMines = 0, maxMicros = kHalfTickMicros;
  for (Point p : points)
    maxMines = std::max(maxMines, p.mines), maxMicros = std::max(maxMicros, p.micros);
  maxMicros *= 1.15;
  auto px = [&](double mines) {
    return kLeft + static_cast<int>((kRight - kLeft) * mines / maxMines);
  };
  auto py = [&](double us) {
    return kBottom - static_cast<int>((kBottom - kTop) * us / maxMicros);
  };
  c.Line(kLeft, kTop, kLeft, kBottom, 0);
  c.Line(kLeft, kBottom, kRight, kBottom, 0);
  for (int i = 0; i <= 5; ++i) {
    const double mines = maxMines * i / 5, us = maxMicros * i / 5;
    c.Line(px(mines), kBottom, px(mines), kBottom + 4, 0);
    c.Text(text, Number(mines), px(mines) - 10, kBottom + 8);
    c.Line(kLeft - 4, py(us), kLeft, py(us), 0);
    c.Text(text, Number(static_cast<int>(us)), kLeft - 8, py(us) - 6, true);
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
    c.Text(text, Number(static_cast<int>(p.micros + 0.5)), px(p.mines) + 6, py(p.micros) - 18);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velkaro-plot-ticks results.csv plot.png\n";
    return 2;
  }
  std::ifstream csv(argv[1]);
  const std::vector<Point> points = ReadMedians(csv);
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
  return velkaro::headless::WriteFramePng(argv[2], canvas.Data(), kW, kH) ? 0 : 1;
}
