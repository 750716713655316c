/*
 * Builds PNG files through writers::EncodePng and checks how DecodePicture turns them into pixels.
 * The checks cover alpha inverted into a transparency byte, every colour type reduced to the same
 * 8-bit colours, interlaced rows put back in place, the transparent-colour options, size limits,
 * and cut-off or damaged files.
 */
#include <gtest/gtest.h>

#include "decode_test_checks.h"
#include "decode_test_image_writers.h"

namespace velkaro {
namespace {

using test::ByteVector;
using test::MakePng;
using test::PixelOf;
using test::PngSpec;
using test::WritePng;

constexpr Rgb kRed = MakeRgb(255, 0, 0), kTeal = MakeRgb(0, 128, 128);

// Packs transparency into the top byte above the 24-bit colour, the form PixelOf returns.
uint32_t Pixel(int transparency, Rgb colour) {
  return (static_cast<uint32_t>(transparency) << 24) | colour;
}

TEST(DecodePng, AlphaBecomesTransparency) {
  // Two rows of three RGBA pixels. Each transparency checked below is 255 minus the alpha, so
  // alpha 255 gives 0, 100 gives 155 and 128 gives 127.
  PngSpec recipe = MakePng(
      3, 2, PNG_COLOR_TYPE_RGBA, 8, false,
      {255, 0, 0, 255, 0, 128, 128, 0, 10, 20, 30, 100, 1, 2, 3, 254, 4, 5, 6, 1, 7, 8, 9, 128});
  PicturePtr p = DecodePicture(WritePng(recipe), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 3);
  EXPECT_EQ(p->height, 2);
  ASSERT_EQ(p->frames.size(), 1u);
  EXPECT_EQ(p->frames[0].displayMs, 0);
  EXPECT_EQ(PixelOf(p, 0, 0), Pixel(0, kRed));
  EXPECT_EQ(PixelOf(p, 1, 0), Pixel(255, kTeal));
  EXPECT_EQ(PixelOf(p, 2, 0), Pixel(155, MakeRgb(10, 20, 30)));
  EXPECT_EQ(PixelOf(p, 0, 1), Pixel(1, MakeRgb(1, 2, 3)));
  EXPECT_EQ(PixelOf(p, 1, 1), Pixel(254, MakeRgb(4, 5, 6)));
  EXPECT_EQ(PixelOf(p, 2, 1), Pixel(127, MakeRgb(7, 8, 9)));
  EXPECT_TRUE(p->SolidAt(0, 0, 0));
  EXPECT_FALSE(p->SolidAt(0, 1, 0));
  // Transparencies strictly between 0 and 255, such as 155, make the frame partial.
  EXPECT_TRUE(p->frames[0].anyPartial);
}

// Each colour type ends as the same two pixels: opaque red, then teal.
TEST(DecodePng, EveryColourTypeGivesTheSamePixels) {
  struct Case {
    const char* name;
    PngSpec recipe;
    // The expected second pixel, with its transparency byte included.
    uint32_t second;
  } cases[] = {
      {"rgb", MakePng(2, 1, PNG_COLOR_TYPE_RGB, 8, false, {255, 0, 0, 0, 128, 128}), kTeal},
      {"rgb16",
       MakePng(2, 1, PNG_COLOR_TYPE_RGB, 16, false, {255, 255, 0, 0, 0, 0, 0, 0, 128, 0, 128, 0}),
       kTeal},
      {"palette+tRNS",
       MakePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {kRed, kTeal}, {255, 0}),
       Pixel(255, kTeal)},
      {"gray", MakePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {255, 0}), 0},
      {"interlaced",
       MakePng(2, 1, PNG_COLOR_TYPE_RGBA, 8, true, {255, 0, 0, 255, 0, 128, 128, 255}), kTeal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PicturePtr p = DecodePicture(WritePng(c.recipe), std::nullopt, false);
    ASSERT_TRUE(p);
    // A grey sample of 255 becomes white, so the grey case cannot start with red; its second
    // sample, 0, gives black.
    uint32_t first = c.recipe.colourType == PNG_COLOR_TYPE_GRAY ? MakeRgb(255, 255, 255) : kRed;
    EXPECT_EQ(PixelOf(p, 0, 0), first);
    EXPECT_EQ(PixelOf(p, 1, 0), c.second);
  }
}

TEST(DecodePng, InterlacedPictureOfSeveralPasses) {
  // At 9 by 9, every one of the seven Adam7 passes has pixels. rowBytes is given in plain pixel
  // order, one grey byte per pixel.
  PngSpec recipe = MakePng(9, 9, PNG_COLOR_TYPE_GRAY, 8, true, {});
  for (int i = 0; i < 81; ++i) recipe.rowBytes.push_back(static_cast<uint8_t>(i * 3));
  PicturePtr p = DecodePicture(WritePng(recipe), std::nullopt, false);
  ASSERT_TRUE(p);
  for (int i = 0; i < 81; ++i) {
    int v = i * 3;
    EXPECT_EQ(PixelOf(p, i % 9, i / 9), MakeRgb(v, v, v)) << i;
  }
}

TEST(DecodePng, TransparentColourRule) {
  ByteVector bytes =
      WritePng(MakePng(2, 1, PNG_COLOR_TYPE_RGB, 8, false, {255, 0, 0, 0, 128, 128}));
  // With the flag set and no colour given, the top-left pixel's colour becomes the transparent
  // one. A given colour is used even with the flag off, and neither leaves none.
  EXPECT_EQ(DecodePicture(bytes, std::nullopt, true)->frames[0].transparentColour, kRed);
  EXPECT_EQ(DecodePicture(bytes, kTeal, false)->frames[0].transparentColour, kTeal);
  EXPECT_FALSE(DecodePicture(bytes, std::nullopt, false)->frames[0].transparentColour);
  EXPECT_FALSE(DecodePicture(bytes, kTeal, false)->SolidAt(0, 1, 0));
}

// One-bit grey rows: big pictures that cost little to write.
PngSpec BlankRows(int width, int height) {
  PngSpec recipe = MakePng(width, height, PNG_COLOR_TYPE_GRAY, 1, false, {});
  // One bit per pixel, rounded up to whole bytes per row, so a 16000-wide row is 2000 bytes.
  recipe.rowBytes.assign(static_cast<size_t>((width + 7) / 8) * height, 0);
  recipe.compression = 1;
  return recipe;
}

TEST(DecodePng, SizeLimits) {
  EXPECT_TRUE(DecodePicture(WritePng(BlankRows(16000, 1)), std::nullopt, false));
  EXPECT_FALSE(DecodePicture(WritePng(BlankRows(20000, 1)), std::nullopt, false));
  // 16384 by 4097 is one row more than 16384 by 4096.
  EXPECT_FALSE(DecodePicture(WritePng(BlankRows(16384, 4097)), std::nullopt, false));
}

TEST(DecodePng, CutOffAndDamagedFilesGiveNothing) {
  PngSpec recipe = MakePng(7, 5, PNG_COLOR_TYPE_RGBA, 8, true, {});
  for (int i = 0; i < 7 * 5 * 4; ++i) recipe.rowBytes.push_back(static_cast<uint8_t>(i * 37));
  ByteVector whole = WritePng(recipe);
  test::ExpectEveryPrefixSafe(whole);
  // Byte 20 lies in the IHDR data, after the 8-byte signature and 8 bytes of chunk header, so that
  // chunk's CRC no longer matches.
  for (size_t at : {size_t{20}, size_t{40}, whole.size() / 2}) {
    ByteVector damaged = whole;
    damaged[at] ^= 0x55;  // breaks a checksum or the compressed data
    EXPECT_FALSE(DecodePicture(damaged, std::nullopt, false)) << at;
  }
}

}  // namespace
}  // namespace velkaro
