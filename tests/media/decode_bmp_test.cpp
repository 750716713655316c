/*
 * Checks the bitmap decoder by building files with the WriteBmp recipe writer, decoding them with
 * DecodePicture and comparing pixels read back through PixelOf. Indexed depths take colours from a
 * shared 16-entry palette, and direct depths pack the same colours as raw values, so each expected
 * pixel traces back to kIndices. Further cases cover bit-field masks, run-length data, palette
 * overruns and the 12-byte core header. Other cases patch header fields after writing, so that a
 * file claims sizes or depths the decoder must refuse.
 */
#include <gtest/gtest.h>

#include "decode_test_checks.h"
#include "decode_test_image_writers.h"

namespace velkaro {
namespace {

using test::BmpSpec;
using test::ByteVector;
using test::PixelOf;
using test::WriteBmp;

constexpr Rgb kRed = MakeRgb(255, 0, 0), kGreen = MakeRgb(0, 255, 0), kBlue = MakeRgb(0, 0, 255);
constexpr Rgb kWhite = MakeRgb(255, 255, 255), kGrey = MakeRgb(128, 128, 128);
// A set top byte marks a fully see-through pixel. Pixels a run-length file never draws keep this
// value, while plain 0 is opaque black.
constexpr uint32_t kClear = 0xFF000000u;

// 5 x 3 pixels, row by row from the top; colours by palette index.
const std::vector<uint8_t> kIndices = {0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 1};
// Only the first five entries are real colours. Entries 5 to 15 are opaque black, so an index of 5
// decodes to 0.
const std::vector<Rgb> kPalette16 = {kRed, kGreen, kBlue, kWhite, kGrey, 0, 0, 0,
                                     0,    0,      0,     0,      0,     0, 0, 0};

BmpSpec IndexedSpec(int bits, bool topDown, std::vector<uint8_t> indices) {
  BmpSpec s;
  s.width = 5, s.height = 3, s.bitCount = bits, s.topDown = topDown;
  // A depth of 1 gets two entries (red, green) and 4 gets all sixteen. A depth of 8 gets sixteen,
  // which are then padded to 256 with white.
  s.palette.assign(kPalette16.begin(), kPalette16.begin() + std::min(16, 1 << bits));
  if (bits == 8) s.palette.resize(256, kWhite);
  s.values.assign(indices.begin(), indices.end());
  return s;
}

// Raw pixel value for 16, 24 and 32 bits from a colour.
uint32_t Raw(int bits, Rgb c) {
  // Packs 5-5-5 by dropping the low three bits, so 255 becomes 31 and 0 stays 0. The pure colours
  // used here survive the round trip exactly.
  if (bits == 16) return (RedOf(c) >> 3) << 10 | (GreenOf(c) >> 3) << 5 | BlueOf(c) >> 3;
  return c;  // B, G, R (and a zero byte) in memory
}

BmpSpec DirectSpec(int bits, bool topDown) {
  BmpSpec s;
  s.width = 5, s.height = 3, s.bitCount = bits, s.topDown = topDown;
  // Adding 2 maps palette indices 0 and 1 to blue and white, so direct depths never use grey.
  for (uint8_t i : kIndices) s.values.push_back(Raw(bits, kPalette16[i + 2]));
  return s;
}

TEST(DecodeBmp, EveryDepthBothRowOrders) {
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, top-down " << topDown);
      bool indexed = bits <= 8;
      std::vector<uint8_t> indices = kIndices;
      // Only the indexed path reads this copy. DirectSpec and the expected value for direct depths
      // use kIndices unchanged.
      if (bits >= 4) indices[14] = 4;  // grey, past what one bit can say
      BmpSpec recipe = indexed ? IndexedSpec(bits, topDown, indices) : DirectSpec(bits, topDown);
      PicturePtr p = DecodePicture(WriteBmp(recipe), std::nullopt, false);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->width, 5);
      EXPECT_EQ(p->height, 3);
      EXPECT_EQ(p->frames[0].displayMs, 0);
      for (int i = 0; i < 15; ++i) {
        Rgb expected = indexed ? kPalette16[indices[i]] : kPalette16[kIndices[i] + 2];
        // The same top-first order is expected for both row orders, so writer and decoder must
        // agree on flipping bottom-up files.
        EXPECT_EQ(PixelOf(p, i % 5, i / 5), expected) << i;
      }
    }
  }
}

TEST(DecodeBmp, BitFieldMasks) {
  BmpSpec s;
  s.width = 2, s.height = 1, s.bitCount = 32, s.compression = 3;
  s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};  // red in the lowest byte
  // With red in the low byte, 0x00332211 gives red 0x11, green 0x22 and blue 0x33. In 0xFF0000FF
  // the top byte lies under no mask.
  s.values = {0x00332211, 0xFF0000FF};
  PicturePtr p = DecodePicture(WriteBmp(s), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(PixelOf(p, 0, 0), MakeRgb(0x11, 0x22, 0x33));
  EXPECT_EQ(PixelOf(p, 1, 0), kRed);  // the top byte is no alpha: opaque

  BmpSpec s565 = s;
  s565.bitCount = 16;
  s565.masks = {0xF800, 0x07E0, 0x001F};
  // Full 5- and 6-bit fields decode to 255, giving pure red and pure green.
  s565.values = {0xF800, 0x07E0};
  PicturePtr q = DecodePicture(WriteBmp(s565), std::nullopt, false);
  ASSERT_TRUE(q);
  EXPECT_EQ(PixelOf(q, 0, 0), kRed);
  EXPECT_EQ(PixelOf(q, 1, 0), kGreen);
}

TEST(DecodeBmp, RunLengthCodedPixels) {
  // 4 x 2, bottom row first: literal 1 2 3 (padded), one of 1, end of line;
  // then a step right by one, one of 2, end of picture.
  BmpSpec s = IndexedSpec(8, false, {});
  s.width = 4, s.height = 2, s.compression = 1;
  ByteVector rle8 = {0, 3, 1, 2, 3, 0, 1, 1, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1};
  PicturePtr p = DecodePicture(WriteBmp(s, rle8), std::nullopt, false);
  ASSERT_TRUE(p);
  // Rows are listed top first. The top row holds only the blue pixel drawn after the step right,
  // and the rest stay kClear.
  const uint32_t expected8[] = {kClear, kBlue, kClear, kClear, kGreen, kBlue, kWhite, kGreen};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(PixelOf(p, i % 4, i / 4), expected8[i]) << i;

  // RLE4, one row of 9: a run of five alternating 1 and 2, literal 3 4 5,
  // end; the last pixel is never drawn.
  BmpSpec s4 = IndexedSpec(4, false, {});
  s4.width = 9, s4.height = 1, s4.compression = 2;
  ByteVector rle4 = {5, 0x12, 0, 3, 0x34, 0x50, 0, 1};
  PicturePtr q = DecodePicture(WriteBmp(s4, rle4), std::nullopt, false);
  ASSERT_TRUE(q);
  // Index 5 is an opaque-black palette entry, hence 0, unlike the undrawn ninth pixel.
  const uint32_t expected4[] = {kGreen, kBlue, kGreen, kBlue, kGreen, kWhite, kGrey, 0, kClear};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(PixelOf(q, i, 0), expected4[i]) << i;
}

TEST(DecodeBmp, PaletteIndexPastTheEndShowsBlack) {
  BmpSpec s = IndexedSpec(4, false, kIndices);
  s.palette.resize(2);
  // Index 9 is past the two-entry palette, yet decoding succeeds and that pixel becomes opaque
  // black.
  s.values[0] = 9;
  PicturePtr p = DecodePicture(WriteBmp(s), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(PixelOf(p, 0, 0), 0u);
  EXPECT_EQ(PixelOf(p, 1, 0), kGreen);
}

TEST(DecodeBmp, OldCoreHeader) {
  // 12-byte header, 8 bits, a palette of three-byte entries.
  ByteVector dib = {12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 8, 0};
  // Entry i is stored as blue i, green 0, red 255 - i. So index 7 gives red 248 and blue 7, and
  // index 200 gives red 55 and blue 200.
  for (int i = 0; i < 256; ++i) dib.insert(dib.end(), {uint8_t(i), 0, uint8_t(255 - i)});
  size_t pixelStart = dib.size();
  // Two one-byte pixels padded to a four-byte row.
  dib.insert(dib.end(), {7, 200, 0, 0});
  PicturePtr p = DecodePicture(test::WrapBitmapFile(dib, pixelStart), std::nullopt, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(PixelOf(p, 0, 0), MakeRgb(248, 0, 7));
  EXPECT_EQ(PixelOf(p, 1, 0), MakeRgb(55, 0, 200));
}

// Overwrites the little-endian width and height fields at offsets 18 and 22 of a written 5 x 3
// file, leaving its pixel data as is. Casting to uint32_t first writes negative values in two's
// complement.
ByteVector WithSize(int32_t width, int32_t height) {
  ByteVector bytes = WriteBmp(DirectSpec(24, false));
  for (int i = 0; i < 4; ++i) {
    bytes[18 + i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (8 * i));
    bytes[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
  }
  return bytes;
}

TEST(DecodeBmp, LyingHeadersGiveNothing) {
  // The unpatched size decodes, so each failure below comes from the patched fields alone.
  EXPECT_TRUE(DecodePicture(WithSize(5, 3), std::nullopt, false));
  const std::pair<int32_t, int32_t> lies[] = {
      {20000, 20000}, {0, 3},         {-5, 3}, {5, 0},
      {5, INT32_MIN}, {16384, 16384}, {5, 4}};  // 4 rows claimed, 3 stored
  for (auto [w, h] : lies)
    EXPECT_FALSE(DecodePicture(WithSize(w, h), std::nullopt, false)) << w << "x" << h;

  ByteVector badDepth = WriteBmp(DirectSpec(24, false));
  // Offset 28 is the bit-count field, and 7 is no supported depth.
  badDepth[28] = 7;
  EXPECT_FALSE(DecodePicture(badDepth, std::nullopt, false));
  ByteVector hugeHeader = WriteBmp(DirectSpec(24, false));
  // Sets the top byte of the info header's size field, so the header claims far more bytes than
  // the file holds.
  hugeHeader[17] = 0x7F;
  EXPECT_FALSE(DecodePicture(hugeHeader, std::nullopt, false));
}

TEST(DecodeBmp, EveryPrefixIsSafe) {
  test::ExpectEveryPrefixSafe(WriteBmp(IndexedSpec(4, false, kIndices)));
  test::ExpectEveryPrefixSafe(WriteBmp(DirectSpec(32, true)));
  BmpSpec s = IndexedSpec(8, false, {});
  s.width = 4, s.height = 2, s.compression = 1;
  size_t drawn = test::ExpectEveryPrefixSafe(
      WriteBmp(s, {0, 3, 1, 2, 3, 0, 1, 1, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1}));
  EXPECT_GT(drawn, 0u);  // a cut-off run-length file keeps what it drew
}

}  // namespace
}  // namespace velkaro
