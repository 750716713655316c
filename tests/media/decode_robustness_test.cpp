#include <gtest/gtest.h>

#include "decode_test_checks.h"
#include "decode_test_image_writers.h"

namespace velkaro {
namespace {

using test::ByteVector;

// One small valid file of every format, each with a few features in play.
std::vector<std::pair<const char*, ByteVector>> SmallFiles() {
  test::GifSpec gif{4, 3, {0, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0, 0, 0}, {}};
  gif.frames.push_back(test::FullFrame(4, 3, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}));
  test::GifFrameSpec second = test::FullFrame(2, 2, {1, 5, 5, 2});
  second.left = 3, second.top = 2, second.transparentIndex = 5, second.disposal = 3;
  second.interlace = true;
  gif.frames.push_back(second);

  test::BmpSpec bmp;
  bmp.width = 3, bmp.height = 2, bmp.bitCount = 4, bmp.palette = {0xFF, 0xFF00, 0xFF0000};
  bmp.values = {0, 1, 2, 2, 1, 0};
  test::BmpSpec rle = bmp;
  rle.bitCount = 8, rle.compression = 1;
  ByteVector rleData = {2, 1, 0, 3, 0, 1, 2, 0, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1};

  test::PcxSpec pcx;
  pcx.width = 3, pcx.height = 2, pcx.bytesPerLine = 4;
  pcx.endPalette.assign(256, 0x123456);
  pcx.lineBytes = {1, 1, 1, 0, 2, 2, 0xC3, 0};

  ByteVector png =
      test::WritePng(test::MakePng(3, 2, PNG_COLOR_TYPE_RGBA, 8, true, ByteVector(24, 0x80)));
  ByteVector jpeg = test::WriteJpeg(8, 8, JCS_RGB, 3, ByteVector(8 * 8 * 3, 0x40));
  test::BmpSpec icon = bmp;
  icon.bitCount = 24, icon.palette.clear(), icon.values = {0xFF, 0xFF00, 0xFF0000, 0, 1, 2};
  return {{"gif", test::WriteGif(gif)},
          {"bmp", test::WriteBmp(bmp)},
          {"bmp-rle", test::WriteBmp(rle, rleData)},
          {"pcx", test::WritePcx(pcx)},
          {"png", png},
          {"jpeg", jpeg},
          {"ico", test::WriteIco({{3, 2, test::IconBitmap(icon, {1, 0, 0, 0, 0, 1})}})},
          {"ico-png", test::WriteIco({{3, 2, png}})}};
}

// Every byte of every file, spoiled in three ways: the decoders must give
// nothing or a well-formed picture, never crash or read out of bounds (run
// this under the sanitizer build to see the latter).
TEST(DecodeRobustness, EverySpoiledByteDecodesSafely) {
  for (const auto& [name, whole] : SmallFiles()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(DecodePicture(whole, std::nullopt, false));
    for (size_t at = 0; at < whole.size(); ++at) {
      for (uint8_t spoil : {uint8_t{0xFF}, uint8_t{0x80}, uint8_t{0x01}}) {
        ByteVector bytes = whole;
        bytes[at] ^= spoil;
        PicturePtr p = DecodePicture(bytes, std::nullopt, true);
        if (p) test::ExpectWellFormed(*p);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST(DecodeRobustness, EveryPrefixOfEveryFormatIsSafe) {
  for (const auto& [name, whole] : SmallFiles()) {
    SCOPED_TRACE(name);
    test::ExpectEveryPrefixSafe(whole);
  }
}

}  // namespace
}  // namespace velkaro
