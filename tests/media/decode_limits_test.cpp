// The size limits, at their edges, for every format: small complete files that
// declare pictures just inside and just outside them. Files outside give no
// picture; the decoders check the declared size before allocating anything.

#include <gtest/gtest.h>

#include <functional>

#include "decode_test_checks.h"
#include "decode_test_image_writers.h"

namespace velkaro {
namespace {

using test::ByteVector;
using Maker = std::function<ByteVector(int width, int height)>;

ByteVector Gif(int width, int height) {
  return test::WriteGif({width, height, {0xFF0000, 0x00FF00}, {test::FullFrame(1, 1, {1})}});
}

// One-bit grey rows of zeros: a few bytes once compressed.
ByteVector Png(int width, int height) {
  test::PngSpec recipe = test::MakePng(width, height, PNG_COLOR_TYPE_GRAY, 1, false, {});
  recipe.rowBytes.assign(static_cast<size_t>((width + 7) / 8) * height, 0);
  recipe.compression = 1;
  return test::WritePng(recipe);
}

// An 8 x 8 file whose frame header claims the size; the missing scan data
// decodes as grey, so a size within the limits gives a picture.
ByteVector Jpeg(int width, int height) {
  ByteVector bytes = test::WriteJpeg(8, 8, JCS_RGB, 3, ByteVector(8 * 8 * 3, 128));
  size_t sof = 2;
  while (sof + 1 < bytes.size() && !(bytes[sof] == 0xFF && bytes[sof + 1] == 0xC0)) ++sof;
  bytes[sof + 5] = uint8_t(height >> 8), bytes[sof + 6] = uint8_t(height);
  bytes[sof + 7] = uint8_t(width >> 8), bytes[sof + 8] = uint8_t(width);
  return bytes;
}

test::BmpSpec Bitmap24(int width, int height) {
  test::BmpSpec recipe;
  recipe.width = width, recipe.height = height, recipe.bitCount = 24;
  recipe.values.assign(static_cast<size_t>(width) * height, 0x336699);
  return recipe;
}

ByteVector Bmp(int width, int height) {
  return test::WriteBmp(Bitmap24(width, height));
}

// An icon or a cursor holding one bitmap of the size.
Maker Icon(int type) {
  return [type](int width, int height) {
    ByteVector mask(static_cast<size_t>(width) * height, 0);
    return test::WriteIco({{width, height, test::IconBitmap(Bitmap24(width, height), mask)}}, type);
  };
}

ByteVector Pcx(int width, int height) {
  test::PcxSpec recipe;
  recipe.width = width, recipe.height = height;
  recipe.bytesPerLine = width + (width & 1);
  recipe.endPalette.assign(256, 0x123456);
  recipe.lineBytes.assign(static_cast<size_t>(recipe.bytesPerLine) * height, 7);
  return test::WritePcx(recipe);
}

struct Format {
  const char* name;
  Maker make;
  bool cheapAtLargeArea;  // the file stays small for a picture of 64 million pixels
};

const Format kFormats[] = {{"gif", Gif, true},  {"png", Png, true},      {"jpeg", Jpeg, true},
                           {"bmp", Bmp, false}, {"ico", Icon(1), false}, {"cur", Icon(2), false},
                           {"pcx", Pcx, false}};

TEST(DecodeLimits, SideOf16384IsTheLargestForEveryFormat) {
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    for (auto [w, h] : {std::pair{kMaxPictureSide, 1}, std::pair{1, kMaxPictureSide}}) {
      PicturePtr inside = DecodePicture(f.make(w, h), std::nullopt, false);
      ASSERT_TRUE(inside) << w << "x" << h;
      EXPECT_EQ(inside->width, w);
      EXPECT_EQ(inside->height, h);
      test::ExpectWellFormed(*inside);
    }
    EXPECT_FALSE(DecodePicture(f.make(kMaxPictureSide + 1, 1), std::nullopt, false));
    EXPECT_FALSE(DecodePicture(f.make(1, kMaxPictureSide + 1), std::nullopt, false));
  }
}

// 16000 x 4001 keeps both sides under 16384 but is just over 64 million pixels.
TEST(DecodeLimits, MoreThan64MillionPixelsGiveNothing) {
  static_assert(int64_t{16000} * 4001 > kMaxPicturePixels);
  static_assert(int64_t{16000} * 4000 <= kMaxPicturePixels);
  for (const Format& f : kFormats) {
    if (!f.cheapAtLargeArea) continue;
    SCOPED_TRACE(f.name);
    EXPECT_FALSE(DecodePicture(f.make(16000, 4001), std::nullopt, false));
  }
}

}  // namespace
}  // namespace velkaro
