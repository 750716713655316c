// The integer scaler: every picture pixel becomes exactly one N x N block at
// the right place, and nothing outside the scaled rectangle is touched.

#include "platform/display/scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkaro::platform {
namespace {

constexpr int kW = 13, kH = 7;
constexpr uint32_t kUntouched = 0xDEADBE;

std::vector<uint32_t> Picture() {
  std::vector<uint32_t> p(kW * kH);
  for (int i = 0; i < kW * kH; ++i) p[i] = 0x010203u * static_cast<uint32_t>(i + 1);
  return p;
}

// Every output pixel against the picture pixel it must show (or kUntouched).
void ExpectScaled(const Rect& area, int scale, int left, int top) {
  const std::vector<uint32_t> picture = Picture();
  const int outW = left + kW * scale + 5, outH = top + kH * scale + 3;
  std::vector<uint32_t> out(static_cast<size_t>(outW) * outH, kUntouched);
  UpscaleArea(picture.data(), kW, area, scale, {out.data(), outW}, left, top);
  const Rect scaled{left + area.left * scale, top + area.top * scale, area.width * scale,
                    area.height * scale};
  int wrong = 0;
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      const bool inside = !scaled.Intersect({x, y, 1, 1}).Empty();
      const uint32_t want =
          inside ? picture[((y - top) / scale) * kW + (x - left) / scale] : kUntouched;
      wrong += out[static_cast<size_t>(y) * outW + x] != want ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0) << "scale " << scale << " area " << area.left << "," << area.top << " "
                      << area.width << "x" << area.height << " at " << left << "," << top;
}

TEST(Scaler, EveryPixelBecomesOneBlockAtEveryScale) {
  for (int scale : {1, 2, 3, 4, 5}) {
    ExpectScaled({0, 0, kW, kH}, scale, 0, 0);
    ExpectScaled({0, 0, kW, kH}, scale, 7, 4);
  }
}

TEST(Scaler, OnlyTheChangedRectangleIsWritten) {
  for (int scale : {1, 2, 3, 6}) {
    ExpectScaled({3, 2, 5, 4}, scale, 0, 0);
    ExpectScaled({12, 6, 1, 1}, scale, 9, 1);  // the last pixel alone
    ExpectScaled({0, 3, kW, 1}, scale, 2, 2);  // one whole row
    ExpectScaled({4, 0, 1, kH}, scale, 2, 2);  // one whole column
  }
}

TEST(Scaler, EmptyAreasWriteNothing) {
  const std::vector<uint32_t> picture = Picture();
  std::vector<uint32_t> out(64 * 64, kUntouched);
  UpscaleArea(picture.data(), kW, {2, 2, 0, 3}, 2, {out.data(), 64}, 0, 0);
  UpscaleArea(picture.data(), kW, {2, 2, 3, 0}, 2, {out.data(), 64}, 0, 0);
  for (uint32_t p : out) ASSERT_EQ(p, kUntouched);
}

}  // namespace
}  // namespace velkaro::platform
