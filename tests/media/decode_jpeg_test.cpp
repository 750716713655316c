#include <gtest/gtest.h>

#include <cstdlib>

#include "decode_test_checks.h"
#include "decode_test_image_writers.h"

namespace velkaro {
namespace {

using test::ByteVector;
using test::PixelOf;
using test::WriteJpeg;

// Lossy coding moves colours a little; flat 8 x 8 blocks keep them close.
constexpr int kTolerance = 6;

void ExpectNear(uint32_t pixel, Rgb expected) {
  EXPECT_EQ(TransparencyOf(pixel), 0);
  EXPECT_NEAR(RedOf(pixel), RedOf(expected), kTolerance);
  EXPECT_NEAR(GreenOf(pixel), GreenOf(expected), kTolerance);
  EXPECT_NEAR(BlueOf(pixel), BlueOf(expected), kTolerance);
}

// 32 x 16 pixels: a row of four flat blocks over a row of four more.
const Rgb kBlocks[8] = {MakeRgb(255, 0, 0),     MakeRgb(0, 255, 0),    MakeRgb(0, 0, 255),
                        MakeRgb(255, 255, 255), MakeRgb(0, 0, 0),      MakeRgb(3, 127, 253),
                        MakeRgb(0, 64, 126),    MakeRgb(204, 230, 255)};

ByteVector BlockSamples() {
  ByteVector samples;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) {
      Rgb c = kBlocks[(y / 8) * 4 + x / 8];
      samples.insert(samples.end(), {uint8_t(RedOf(c)), uint8_t(GreenOf(c)), uint8_t(BlueOf(c))});
    }
  }
  return samples;
}

TEST(DecodeJpeg, ColoursComeBackWithinTolerance) {
  PicturePtr p =
      DecodePicture(WriteJpeg(32, 16, JCS_RGB, 3, BlockSamples(), 100), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 32);
  EXPECT_EQ(p->height, 16);
  ASSERT_EQ(p->frames.size(), 1u);
  EXPECT_EQ(p->frames[0].displayMs, 0);
  EXPECT_FALSE(p->frames[0].anyPartial);
  for (int b = 0; b < 8; ++b) {
    SCOPED_TRACE(b);
    ExpectNear(PixelOf(p, (b % 4) * 8 + 4, (b / 4) * 8 + 4), kBlocks[b]);
  }
}

TEST(DecodeJpeg, GreyAndInkedFilesBecomeRgb) {
  ByteVector grey(8 * 8, 90);
  PicturePtr g = DecodePicture(WriteJpeg(8, 8, JCS_GRAYSCALE, 1, grey), std::nullopt, false);
  ASSERT_TRUE(g);
  ExpectNear(PixelOf(g, 3, 3), MakeRgb(90, 90, 90));

  // Stored the way Adobe files store ink: 255 means none.
  ByteVector ink;
  for (int i = 0; i < 64; ++i) ink.insert(ink.end(), {255, 0, 255, 255});
  PicturePtr c = DecodePicture(WriteJpeg(8, 8, JCS_CMYK, 4, ink), std::nullopt, false);
  ASSERT_TRUE(c);
  ExpectNear(PixelOf(c, 3, 3), MakeRgb(255, 0, 255));
}

TEST(DecodeJpeg, TopLeftFlagTakesTheDecodedCorner) {
  PicturePtr p = DecodePicture(WriteJpeg(32, 16, JCS_RGB, 3, BlockSamples()), std::nullopt, true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->frames[0].transparentColour, PixelOf(p, 0, 0) & 0xFFFFFFu);
  EXPECT_FALSE(p->SolidAt(0, 0, 0));
}

// A cut-off JPEG may still show its top (the library pads the rest), but
// never crashes, and damaged headers give nothing.
TEST(DecodeJpeg, CutOffAndDamagedFiles) {
  ByteVector whole = WriteJpeg(32, 16, JCS_RGB, 3, BlockSamples());
  test::ExpectEveryPrefixSafe(whole);
  ByteVector garbage = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x02, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(DecodePicture(garbage, std::nullopt, false));
  EXPECT_FALSE(DecodePicture(ByteVector{0xFF, 0xD8, 0, 0, 0, 0, 0, 0}, std::nullopt, false));
}

// Patches the frame header's height and width (big-endian, after the
// precision byte) to claim a picture larger than we accept.
TEST(DecodeJpeg, OversizedFrameHeaderGivesNothing) {
  ByteVector bytes = WriteJpeg(8, 8, JCS_RGB, 3, ByteVector(8 * 8 * 3, 128));
  size_t sof = 2;
  while (sof + 1 < bytes.size() && !(bytes[sof] == 0xFF && bytes[sof + 1] == 0xC0)) ++sof;
  ASSERT_LT(sof + 9, bytes.size());
  for (size_t at : {sof + 5, sof + 7}) bytes[at] = 20000 >> 8, bytes[at + 1] = 20000 & 255;
  EXPECT_FALSE(DecodePicture(bytes, std::nullopt, false));
}

// A progressive file keeps every coefficient of the whole picture while its
// scans arrive; one that declares a size within the side and pixel limits but
// whose coefficients and pixels together need more than the memory limit gives
// nothing, and a small one decodes as a baseline one does.
TEST(DecodeJpeg, ProgressiveNeedingTooMuchMemoryGivesNothing) {
  PicturePtr small =
      DecodePicture(WriteJpeg(32, 16, JCS_RGB, 3, BlockSamples(), 100, true), std::nullopt, false);
  ASSERT_TRUE(small);
  for (int b = 0; b < 8; ++b)
    ExpectNear(PixelOf(small, (b % 4) * 8 + 4, (b / 4) * 8 + 4), kBlocks[b]);
  auto claiming = [](int width, int height) {
    ByteVector bytes = WriteJpeg(8, 8, JCS_RGB, 3, ByteVector(8 * 8 * 3, 128), 95, true);
    size_t sof = 2;
    while (sof + 1 < bytes.size() && !(bytes[sof] == 0xFF && bytes[sof + 1] == 0xC2)) ++sof;
    EXPECT_LT(sof + 9, bytes.size());
    bytes[sof + 5] = uint8_t(height >> 8), bytes[sof + 6] = uint8_t(height);
    bytes[sof + 7] = uint8_t(width >> 8), bytes[sof + 8] = uint8_t(width);
    return bytes;
  };
  // Cut short after the first scans: the rest of a picture that fits comes back grey.
  PicturePtr fits = DecodePicture(claiming(2000, 1000), std::nullopt, false);
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->width, 2000);
  EXPECT_EQ(fits->height, 1000);
  static_assert(int64_t{16000} * 4000 <= kMaxPicturePixels);
  EXPECT_FALSE(DecodePicture(claiming(16000, 4000), std::nullopt, false));
}

}  // namespace
}  // namespace velkaro
