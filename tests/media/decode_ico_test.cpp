/*
 * Checks icon and cursor decoding by writing directories with WriteIco around bitmap or PNG images
 * and reading pixels back with PixelOf. The cases trace how the AND mask and per-pixel alpha set
 * transparency, and which directory entry is chosen. They also cover falling back from a damaged
 * entry and rejecting broken directories.
 */
#include <gtest/gtest.h>

#include "decode_test_checks.h"
#include "decode_test_image_writers.h"

namespace velkaro {
namespace {

using test::BmpSpec;
using test::ByteVector;
using test::IconImage;
using test::PixelOf;
using test::WriteIco;

constexpr Rgb kRed = MakeRgb(255, 0, 0), kBlue = MakeRgb(0, 0, 255);
constexpr uint32_t kClear = 0xFF000000u;

// Builds a square image of one raw pixel value repeated.
BmpSpec Flat(int size, int bits, uint32_t raw) {
  BmpSpec s;
  s.width = size, s.height = size, s.bitCount = bits;
  s.values.assign(static_cast<size_t>(size) * size, raw);
  return s;
}

// A 3 x 2, 24-bit image whose mask makes the top-left and bottom-right
// pixels see-through.
IconImage MaskedIcon() {
  BmpSpec s = Flat(3, 24, kRed);
  s.height = 2;
  // Mask bits are listed top row first, and each 1 marks a pixel see-through.
  return IconImage{3, 2, test::IconBitmap(s, {1, 0, 0, 0, 0, 1})};
}

TEST(DecodeIco, AndMaskMakesPixelsSeeThrough) {
  PicturePtr p = DecodePicture(WriteIco({MaskedIcon()}), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 3);
  EXPECT_EQ(p->height, 2);
  // Masked pixels keep their red colour but get the kClear transparency byte.
  const uint32_t expected[] = {kClear | kRed, kRed, kRed, kRed, kRed, kClear | kRed};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelOf(p, i % 3, i / 3), expected[i]) << i;
  EXPECT_FALSE(p->SolidAt(0, 0, 0));
}

TEST(DecodeIco, LargestEntryWinsAndItsAlphaCounts) {
  // Alpha 0x80 gives transparency 255 - 128 = 127 in the decoded top byte.
  BmpSpec big = Flat(4, 32, 0x800000FF);  // blue at half alpha
  big.values[0] = 0xFF0000FF;
  IconImage small{2, 2, test::IconBitmap(Flat(2, 24, kRed), {0, 0, 0, 0})};
  IconImage large{4, 4, test::IconBitmap(big, std::vector<uint8_t>(16, 1))};
  for (int type : {1, 2}) {  // icon and cursor
    PicturePtr p = DecodePicture(WriteIco({small, large}, type), std::nullopt, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 4);
    EXPECT_EQ(PixelOf(p, 0, 0), kBlue);
    // Every mask bit is 1, yet the 32-bit alpha decides: full alpha gives an opaque pixel and half
    // alpha gives 127.
    EXPECT_EQ(PixelOf(p, 1, 0), (127u << 24) | kBlue);  // alpha wins over the mask
  }
}

TEST(DecodeIco, PngInsideAnIcon) {
  ByteVector png = test::WritePng(
      test::MakePng(5, 1, PNG_COLOR_TYPE_RGBA, 8, false,
                    {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 1, 1, 1, 1, 2, 2, 2, 2}));
  // The PNG entry is listed as 5 x 5 and chosen over the 3 x 2 bitmap, but the picture takes the
  // PNG's own 5 x 1 size. Its second pixel has alpha 0.
  PicturePtr p = DecodePicture(WriteIco({MaskedIcon(), IconImage{5, 5, png}}), std::nullopt, true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 5);
  EXPECT_EQ(p->height, 1);
  EXPECT_EQ(PixelOf(p, 1, 0), kClear | kBlue);
  EXPECT_EQ(p->frames[0].transparentColour, kRed);
}

TEST(DecodeIco, DamagedBestEntryFallsBackToTheNext) {
  // The 64 x 64 entry is tried first, but its 40 bytes do not decode.
  ByteVector bytes = WriteIco({MaskedIcon(), IconImage{64, 64, ByteVector(40, 0xEE)}});
  PicturePtr p = DecodePicture(bytes, std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 3);
}

TEST(DecodeIco, BrokenDirectoriesGiveNothing) {
  ByteVector pointsOutside = WriteIco({MaskedIcon()});
  pointsOutside[6 + 12] = 0xF0;  // image offset far past the end
  ByteVector noEntries = {0, 0, 1, 0, 0, 0, 0, 0};
  ByteVector cutDirectory = {0, 0, 1, 0, 9, 0, 16, 16, 0, 0};
  for (const ByteVector& bytes : {pointsOutside, noEntries, cutDirectory})
    EXPECT_FALSE(DecodePicture(bytes, std::nullopt, false));
  test::ExpectEveryPrefixSafe(WriteIco({MaskedIcon()}));
}

}  // namespace
}  // namespace velkaro
