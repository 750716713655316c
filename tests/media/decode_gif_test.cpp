/*
 * Checks the GIF decoder and the shared decode entry points by writing animations with WriteGif,
 * decoding them and reading composed frames through At. Each decoded frame is a full-canvas copy,
 * so the tests trace compositing across frames: transparency by colour, disposal, clipping to the
 * logical screen, interlacing and local colour tables. Other cases cover delay conversion, the
 * corner-colour option, size and frame-count limits, cut-off files and unknown headers. The last
 * case checks that DecodePictureShared returns one shared picture for equal bytes and settings
 * while keeping none alive itself.
 */
#include <gtest/gtest.h>

#include "decode_test_writers.h"
#include "media/decode/decode.h"
#include "media/decode/picture_pool.h"

namespace velkaro {
namespace {

using test::ByteVector;
using test::FullFrame;
using test::GifFrameSpec;
using test::GifSpec;
using test::WriteGif;

constexpr Rgb kRed = MakeRgb(255, 0, 0), kGreen = MakeRgb(0, 255, 0), kBlue = MakeRgb(0, 0, 255);
constexpr Rgb kBlack = 0, kWhite = MakeRgb(255, 255, 255);
// A set top byte marks a fully see-through pixel, the value of any canvas pixel no frame has
// drawn.
constexpr uint32_t kClear = 0xFF000000u;

// 0 red, 1 green, 2 blue, 3 white, 4 black, 5 black again, 6-7 unused.
const std::vector<Rgb> kPalette = {kRed, kGreen, kBlue, kWhite, kBlack, kBlack, kWhite, kWhite};

// The defaults pass no transparent colour and leave the corner flag off.
PicturePtr Decode(const ByteVector& bytes, std::optional<Rgb> colour = std::nullopt,
                  bool topLeft = false) {
  return DecodePicture(bytes, colour, topLeft);
}

uint32_t At(const PicturePtr& p, int frame, int x, int y) {
  // Row-major with the canvas width as stride, which holds because every decoded frame covers the
  // whole canvas.
  return p->frames[frame].pixels[y * p->width + x];
}

// Builds a w x h frame of one palette index placed at (left, top), with the given disposal.
GifFrameSpec Patch(int left, int top, int w, int h, uint8_t index, int disposal = 0) {
  GifFrameSpec f = FullFrame(w, h, std::vector<uint8_t>(w * h, index));
  f.left = left;
  f.top = top;
  f.disposal = disposal;
  return f;
}

TEST(DecodeGif, CanvasStartsTransparentAndFramesAreWholeCanvasCopies) {
  GifSpec recipe{3, 2, kPalette, {Patch(1, 0, 2, 1, 0)}};
  PicturePtr p = Decode(WriteGif(recipe));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 3);
  EXPECT_EQ(p->height, 2);
  ASSERT_EQ(p->frames.size(), 1u);
  EXPECT_EQ(At(p, 0, 0, 0), kClear);
  EXPECT_EQ(At(p, 0, 1, 0), kRed);
  EXPECT_EQ(At(p, 0, 2, 0), kRed);
  EXPECT_EQ(At(p, 0, 2, 1), kClear);
  EXPECT_FALSE(p->frames[0].transparentColour);
  // SolidAt takes frame, x and y. The untouched (0, 0) pixel is not solid, while red (1, 0) is.
  EXPECT_TRUE(p->SolidAt(0, 1, 0));
  EXPECT_FALSE(p->SolidAt(0, 0, 0));
}

TEST(DecodeGif, TransparentIndexLeavesOutEveryPixelOfThatColour) {
  GifFrameSpec under = FullFrame(4, 1, {3, 3, 3, 3});
  GifFrameSpec over = FullFrame(4, 1, {4, 5, 0, 2});
  over.transparentIndex = 4;  // black; index 5 is black too
  PicturePtr p = Decode(WriteGif(GifSpec{4, 1, kPalette, {under, over}}));
  ASSERT_TRUE(p);
  ASSERT_EQ(p->frames.size(), 2u);
  // Index 5 is left out too, because it shares black with the transparent index, so the white
  // beneath shows through.
  EXPECT_EQ(At(p, 1, 0, 0), kWhite);
  EXPECT_EQ(At(p, 1, 1, 0), kWhite);
  EXPECT_EQ(At(p, 1, 2, 0), kRed);
  EXPECT_EQ(At(p, 1, 3, 0), kBlue);
}

TEST(DecodeGif, TransparentIndexOnEmptyCanvasStaysFullyTransparent) {
  GifFrameSpec f = FullFrame(2, 1, {5, 1});
  f.transparentIndex = 4;
  PicturePtr p = Decode(WriteGif(GifSpec{2, 1, kPalette, {f}}));
  ASSERT_TRUE(p);
  // Index 5 matches the transparent colour, so it leaves the empty canvas kClear rather than
  // painting opaque black.
  EXPECT_EQ(At(p, 0, 0, 0), kClear);
  EXPECT_EQ(At(p, 0, 1, 0), kGreen);
}

// Disposal 2 and 3 both put back what lay under the frame; 0 and 1 keep it.
TEST(DecodeGif, DisposalRestoresTheAreaUnderTheFrame) {
  struct Case {
    int disposal;
    Rgb expectedUnderPatch;
  } cases[] = {{0, kRed}, {1, kRed}, {2, kBlue}, {3, kBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disposal);
    GifSpec recipe{4,
                   4,
                   kPalette,
                   {Patch(0, 0, 4, 4, 2), Patch(1, 1, 2, 2, 0, c.disposal), Patch(0, 0, 1, 1, 1)}};
    PicturePtr p = Decode(WriteGif(recipe));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->frames.size(), 3u);
    EXPECT_EQ(At(p, 1, 1, 1), kRed);
    EXPECT_EQ(At(p, 1, 2, 2), kRed);
    // Frame 2 repaints only (0, 0). The area under the earlier red patch shows red when disposal 0
    // or 1 kept it, and blue when disposal 2 or 3 put back frame 0's blue.
    EXPECT_EQ(At(p, 2, 1, 1), c.expectedUnderPatch);
    EXPECT_EQ(At(p, 2, 2, 2), c.expectedUnderPatch);
    EXPECT_EQ(At(p, 2, 0, 0), kGreen);
    EXPECT_EQ(At(p, 2, 3, 3), kBlue);
  }
}

TEST(DecodeGif, DisposalOfTheFirstFrameRestoresTransparency) {
  GifSpec recipe{2, 1, kPalette, {Patch(0, 0, 2, 1, 0, 2), Patch(1, 0, 1, 1, 1)}};
  PicturePtr p = Decode(WriteGif(recipe));
  ASSERT_TRUE(p);
  ASSERT_EQ(p->frames.size(), 2u);
  // Nothing lay under the first frame, so its disposal returns (0, 0) to kClear. The second frame
  // then draws green at (1, 0).
  EXPECT_EQ(At(p, 1, 0, 0), kClear);
  EXPECT_EQ(At(p, 1, 1, 0), kGreen);
}

TEST(DecodeGif, DisplayTimeIsDelayTimesTenAndFiftyForZero) {
  GifSpec recipe{1, 1, kPalette, {}};
  for (int delay : {0, 7, 100, 1}) {
    GifFrameSpec f = FullFrame(1, 1, {0});
    f.delayCs = delay;
    recipe.frames.push_back(f);
  }
  GifFrameSpec bare = FullFrame(1, 1, {1});
  bare.controlBlock = false;
  recipe.frames.push_back(bare);
  PicturePtr p = Decode(WriteGif(recipe));
  ASSERT_TRUE(p);
  ASSERT_EQ(p->frames.size(), 5u);
  // Display time is centiseconds times ten, so 7 gives 70 and 100 gives 1000. A delay of 0 and a
  // frame with no control block both give 50.
  const int expected[] = {50, 70, 1000, 10, 50};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p->frames[i].displayMs, expected[i]) << i;
}

TEST(DecodeGif, FramesAreClippedToTheLogicalScreen) {
  GifFrameSpec overhang = Patch(2, 2, 4, 4, 0);
  GifFrameSpec outside = Patch(10, 10, 3, 3, 1);
  PicturePtr p = Decode(WriteGif(GifSpec{4, 4, kPalette, {overhang, outside}}));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 4);
  EXPECT_EQ(p->height, 4);
  ASSERT_EQ(p->frames.size(), 2u);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The 4 x 4 patch at (2, 2) is cut to the bottom-right 2 x 2 quarter.
      uint32_t expected = (x >= 2 && y >= 2) ? kRed : kClear;
      EXPECT_EQ(At(p, 0, x, y), expected) << x << "," << y;
    }
  }
  // The patch at (10, 10) lies wholly off the 4 x 4 screen, so frame 1 is an unchanged copy of
  // frame 0.
  EXPECT_EQ(p->frames[1].pixels, p->frames[0].pixels);
}

TEST(DecodeGif, TopLeftFlagTakesEachFramesOwnCorner) {
  GifSpec recipe{
      2, 2, kPalette, {Patch(0, 0, 2, 2, 0), Patch(0, 0, 1, 1, 1), Patch(1, 1, 1, 1, 2)}};
  ByteVector bytes = WriteGif(recipe);
  PicturePtr p = Decode(bytes, kBlue, true);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->frames.size(), 3u);
  // With the flag on, each frame's composed (0, 0) colour becomes its transparent colour and the
  // given blue is not used. That gives red, then green drawn there, then green again, since frame
  // 2 paints only (1, 1).
  EXPECT_EQ(p->frames[0].transparentColour, kRed);
  EXPECT_EQ(p->frames[1].transparentColour, kGreen);
  EXPECT_EQ(p->frames[2].transparentColour, kGreen);
  // (0, 0) of frame 1 has the transparent colour, so it is not solid, while red (1, 0) is.
  EXPECT_FALSE(p->SolidAt(1, 0, 0));
  EXPECT_TRUE(p->SolidAt(1, 1, 0));

  PicturePtr given = Decode(bytes, kBlue, false);
  ASSERT_TRUE(given);
  // With the flag off, the given colour applies to every frame, so blue at (1, 1) in frame 2 is
  // not solid.
  for (const Frame& f : given->frames) EXPECT_EQ(f.transparentColour, kBlue);
  EXPECT_FALSE(given->SolidAt(2, 1, 1));
}

TEST(DecodeGif, InterlacedImageRowsLandInPlace) {
  // Eleven rows give every interlace pass at least one row: 0 and 8, then 4, then 2, 6 and 10,
  // then the odd rows.
  const int h = 11;
  std::vector<uint8_t> column;
  for (int y = 0; y < h; ++y) column.push_back(static_cast<uint8_t>(y % 4));
  GifFrameSpec f = FullFrame(1, h, column);
  f.interlace = true;
  PicturePtr p = Decode(WriteGif(GifSpec{1, h, kPalette, {f}}));
  ASSERT_TRUE(p);
  for (int y = 0; y < h; ++y) EXPECT_EQ(At(p, 0, 0, y), kPalette[y % 4]) << y;
}

TEST(DecodeGif, LocalColourTableWinsOverTheGlobalOne) {
  GifFrameSpec f = FullFrame(2, 1, {0, 1});
  // The two local entries apply to this frame only. The second frame has none and reads index 2
  // from the global table as blue.
  f.localPalette = {kWhite, kBlack};
  PicturePtr p = Decode(WriteGif(GifSpec{2, 1, kPalette, {f, FullFrame(1, 1, {2})}}));
  ASSERT_TRUE(p);
  EXPECT_EQ(At(p, 0, 0, 0), kWhite);
  EXPECT_EQ(At(p, 0, 1, 0), kBlack);
  EXPECT_EQ(At(p, 1, 0, 0), kBlue);
}

// Shrinks the global table of a GIF written with four colours to two, so
// that indices 2 and 3 point past its end.
ByteVector WithTwoColourGlobalTable(ByteVector bytes) {
  // The low three bits of the packed screen byte set the global table to 2^(n+1) entries, so
  // clearing them leaves 2. The table starts right after the 13-byte header, so erasing bytes 19
  // to 24 drops entries 2 and 3, three bytes each.
  bytes[10] = static_cast<uint8_t>(bytes[10] & ~7);
  bytes.erase(bytes.begin() + 13 + 6, bytes.begin() + 13 + 12);
  return bytes;
}

TEST(DecodeGif, IndicesPastTheColourTableAreLeftOut) {
  GifFrameSpec under = FullFrame(4, 1, {1, 1, 1, 1});
  GifFrameSpec over = FullFrame(4, 1, {0, 2, 3, 0});
  over.transparentIndex = 3;  // past the table too: declares nothing
  ByteVector bytes = WithTwoColourGlobalTable(
      WriteGif(GifSpec{4, 1, {kRed, kGreen, kBlue, kWhite}, {under, over}}));
  PicturePtr p = Decode(bytes);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->frames.size(), 2u);
  EXPECT_EQ(At(p, 1, 0, 0), kRed);
  EXPECT_EQ(At(p, 1, 1, 0), kGreen);
  // Indices 2 and 3 are past the two-entry table, so those pixels leave the green beneath in
  // place. Index 0 stays red because transparent index 3 matches no colour.
  EXPECT_EQ(At(p, 1, 2, 0), kGreen);
  EXPECT_EQ(At(p, 1, 3, 0), kRed);
}

// Logical screen descriptor with no colour table and nothing after it.
ByteVector ScreenOnly(int width, int height) {
  // The bytes are 'GIF89a', then little-endian width and height. A packed byte of 0 means no
  // global table, the background and aspect bytes are 0, and the ';' trailer ends the file.
  return {'G',
          'I',
          'F',
          '8',
          '9',
          'a',
          static_cast<uint8_t>(width & 255),
          static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(height & 255),
          static_cast<uint8_t>(height >> 8),
          0,
          0,
          0,
          ';'};
}

TEST(DecodeGif, NoPictureForEmptyOrOversizedScreens) {
  EXPECT_FALSE(Decode(ScreenOnly(4, 4)));  // no frame at all
  EXPECT_FALSE(Decode(WriteGif(GifSpec{0, 4, kPalette, {Patch(0, 0, 1, 1, 0)}})));
  // 20000 exceeds the side limit. 16384 by 16384 keeps each side in range but exceeds the pixel
  // count, while 16384 x 1 decodes.
  EXPECT_FALSE(Decode(WriteGif(GifSpec{20000, 20000, kPalette, {Patch(0, 0, 1, 1, 0)}})));
  EXPECT_FALSE(Decode(WriteGif(GifSpec{16384, 16384, kPalette, {Patch(0, 0, 1, 1, 0)}})));
  EXPECT_TRUE(Decode(WriteGif(GifSpec{16384, 1, kPalette, {Patch(0, 0, 1, 1, 0)}})));
}

TEST(DecodeGif, FrameCountIsCapped) {
  GifSpec recipe{1, 1, kPalette, {}};
  recipe.frames.assign(kMaxGifFrames, FullFrame(1, 1, {0}));
  PicturePtr atLimit = Decode(WriteGif(recipe));
  ASSERT_TRUE(atLimit);
  EXPECT_EQ(atLimit->frames.size(), static_cast<size_t>(kMaxGifFrames));
  recipe.frames.push_back(FullFrame(1, 1, {1}));
  // One frame over kMaxGifFrames rejects the whole file rather than keeping the first
  // kMaxGifFrames.
  EXPECT_FALSE(Decode(WriteGif(recipe)));
}

// A cut-off file shows the frames it holds completely, never more.
TEST(DecodeGif, EveryPrefixGivesNothingOrTheFramesItHolds) {
  GifSpec recipe{5, 3, kPalette, {Patch(0, 0, 5, 3, 0), Patch(1, 1, 3, 2, 1, 3)}};
  GifFrameSpec third = FullFrame(5, 3, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4});
  third.interlace = true;
  recipe.frames.push_back(third);
  ByteVector whole = WriteGif(recipe);
  PicturePtr full = Decode(whole);
  ASSERT_TRUE(full);
  ASSERT_EQ(full->frames.size(), 3u);
  size_t previous = 0, partial = 0;
  // Decodes each strict prefix with the corner flag on and compares its pixels with the full
  // decode, which used the flag off. The test relies on pixel values not depending on that flag.
  for (size_t n = 0; n < whole.size(); ++n) {
    PicturePtr p = DecodePicture(std::span(whole.data(), n), std::nullopt, true);
    size_t frames = p ? p->frames.size() : 0;
    // Frame counts never fall as the prefix grows, and every returned frame matches the full
    // decode exactly, so a half-read frame is never returned.
    EXPECT_GE(frames, previous) << n;
    ASSERT_LE(frames, 3u) << n;
    for (size_t i = 0; i < frames; ++i) EXPECT_EQ(p->frames[i].pixels, full->frames[i].pixels);
    if (frames > 0 && frames < 3) ++partial;
    previous = frames;
  }
  // Some prefix must yield one or two frames, which shows that cut-off files keep their complete
  // frames rather than giving nothing.
  EXPECT_GT(partial, 0u);
}

TEST(DecodePicture, ShortOrUnknownBytesGiveNothing) {
  // The cases are empty bytes, a truncated signature, a signature with no screen descriptor, a
  // version of 88a on an otherwise complete screen, and plain text.
  const ByteVector cases[] = {{},
                              {'G', 'I', 'F', '8', '9'},
                              {'G', 'I', 'F', '8', '9', 'a'},
                              {'G', 'I', 'F', '8', '8', 'a', 1, 0, 1, 0, 0, 0, 0, ';'},
                              {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}};
  for (const ByteVector& bytes : cases) EXPECT_FALSE(Decode(bytes)) << bytes.size();
}

TEST(DecodePictureShared, EqualBytesAndSettingsShareOnePicture) {
  ByteVector bytes = WriteGif(GifSpec{2, 2, kPalette, {Patch(0, 0, 2, 2, 0)}});
  ByteVector copy = bytes;
  PicturePtr a = DecodePictureShared(bytes, std::nullopt, true);
  PicturePtr b = DecodePictureShared(copy, std::nullopt, true);
  ASSERT_TRUE(a);
  // Equal content decoded with equal settings returns the very same picture object, even from a
  // separate copy of the bytes.
  EXPECT_EQ(a.get(), b.get());
  // The corner flag and the given colour are both part of what must match.
  EXPECT_NE(DecodePictureShared(bytes, std::nullopt, false).get(), a.get());
  EXPECT_NE(DecodePictureShared(bytes, kRed, false).get(), a.get());
  copy[13] ^= 1;  // first palette entry: other content, same length
  PicturePtr other = DecodePictureShared(copy, std::nullopt, true);
  ASSERT_TRUE(other);
  EXPECT_NE(other.get(), a.get());

  // Once every returned pointer is released the picture is gone, so the sharing holds no strong
  // reference of its own, and a later call decodes afresh.
  std::weak_ptr<const Picture> held = a;
  a.reset();
  b.reset();
  EXPECT_TRUE(held.expired());
  EXPECT_TRUE(DecodePictureShared(bytes, std::nullopt, true));
  // Undecodable bytes give nothing through the shared path too.
  EXPECT_FALSE(DecodePictureShared(ByteVector{1, 2, 3, 4, 5, 6, 7}, std::nullopt, false));
}

}  // namespace
}  // namespace velkaro
