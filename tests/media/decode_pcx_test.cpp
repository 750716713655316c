/*
 * Builds PCX files with WritePcx and checks what DecodePicture makes of them: a 256-colour palette
 * at the file end, three byte planes of true colour, and bit planes read through the 16-colour
 * header palette or as black and white. It also checks that damaged headers and cut-off files give
 * nothing.
 */
#include <gtest/gtest.h>

#include "decode_test_checks.h"
#include "decode_test_image_writers.h"

namespace velkaro {
namespace {

using test::ByteVector;
using test::PcxSpec;
using test::PixelOf;
using test::WritePcx;

constexpr Rgb kRed = MakeRgb(255, 0, 0), kGreen = MakeRgb(0, 255, 0), kBlue = MakeRgb(0, 0, 255);

// Each of the 256 entries differs, so a wrong index shows up as a wrong colour.
std::vector<Rgb> EndPalette() {
  std::vector<Rgb> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = MakeRgb(i, 255 - i, i / 2);
  return palette;
}

TEST(DecodePcx, PaletteOfTheFileEnd) {
  PcxSpec s;
  s.width = 5, s.height = 2, s.bytesPerLine = 6;
  s.endPalette = EndPalette();
  // These are two lines of six bytes, and the sixth byte of each line is padding. The eight 7s
  // cross the line break as one coded run, and 0xC5 is stored behind a count byte so it is not
  // read as a count.
  s.lineBytes = {7, 7, 7, 7, 7, 7, 7, 7, 9, 200, 0xC5, 0};
  PicturePtr p = DecodePicture(WritePcx(s), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 5);
  EXPECT_EQ(p->height, 2);
  EXPECT_EQ(p->frames[0].displayMs, 0);
  const int expected[] = {7, 7, 7, 7, 7, 7, 7, 9, 200, 0xC5};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PixelOf(p, i % 5, i / 5), EndPalette()[expected[i]]) << i;
}

TEST(DecodePcx, ThreePlanesOfTrueColour) {
  PcxSpec s;
  // Each line holds a red, a green and a blue plane of four bytes. Pixel x takes byte x of every
  // plane, and the fourth byte is padding.
  s.width = 3, s.height = 1, s.planes = 3, s.bytesPerLine = 4;
  s.lineBytes = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0};
  PicturePtr p = DecodePicture(WritePcx(s), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(PixelOf(p, 0, 0), kRed);
  EXPECT_EQ(PixelOf(p, 1, 0), kGreen);
  EXPECT_EQ(PixelOf(p, 2, 0), kBlue);
}

TEST(DecodePcx, BitPlanesWithTheHeaderPalette) {
  std::vector<Rgb> sixteen(16);
  for (int i = 0; i < 16; ++i) sixteen[i] = MakeRgb(i * 16, 0, 255 - i * 16);
  PcxSpec s;
  s.width = 4, s.height = 1, s.bits = 1, s.planes = 4, s.bytesPerLine = 2;
  s.headerPalette = sixteen;
  // Pixel indices 1, 2, 4, 15: one bit of each plane per pixel.
  s.lineBytes = {0b10010000, 0, 0b01010000, 0, 0b00110000, 0, 0b00010000, 0};
  PicturePtr p = DecodePicture(WritePcx(s), std::nullopt, false);
  ASSERT_TRUE(p);
  // Plane k supplies bit k of the index, so the last pixel, which is set in all four planes, is 1
  // + 2 + 4 + 8 = 15.
  const int expected[] = {1, 2, 4, 15};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(p, x, 0), sixteen[expected[x]]) << x;

  PcxSpec mono;
  mono.width = 3, mono.height = 1, mono.bits = 1, mono.planes = 1, mono.bytesPerLine = 2;
  mono.lineBytes = {0b10100000, 0};
  PicturePtr m = DecodePicture(WritePcx(mono), std::nullopt, false);
  ASSERT_TRUE(m);
  EXPECT_EQ(PixelOf(m, 0, 0), MakeRgb(255, 255, 255));
  EXPECT_EQ(PixelOf(m, 1, 0), 0u);
}

TEST(DecodePcx, BrokenHeadersAndCutOffFilesGiveNothing) {
  PcxSpec s;
  s.width = 5, s.height = 2, s.bytesPerLine = 6;
  s.endPalette = EndPalette();
  s.lineBytes = ByteVector(12, 3);
  ByteVector good = WritePcx(s);
  // The untouched file must decode, so each refusal below comes from its one changed header byte.
  ASSERT_TRUE(DecodePicture(good, std::nullopt, false));
  ByteVector narrowLines = good;
  narrowLines[66] = 2;  // fewer bytes per line than five pixels need
  ByteVector backwards = good;
  backwards[8] = 0, backwards[9] = 0;  // right edge left of the left edge
  ByteVector oddDepth = good;
  oddDepth[3] = 3;
  ByteVector huge = good;
  huge[8] = 0x20, huge[9] = 0x4E, huge[10] = 0x20, huge[11] = 0x4E;  // 20000 x 20000
  for (const ByteVector& bytes : {narrowLines, backwards, oddDepth, huge})
    EXPECT_FALSE(DecodePicture(bytes, std::nullopt, false));
  test::ExpectEveryPrefixSafe(good);
}

}  // namespace
}  // namespace velkaro
