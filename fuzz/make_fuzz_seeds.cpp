// Writes the seed corpus of the decoder fuzzer: one small file per format
// and feature, made with the same writers as the decoder tests.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "decode_test_image_writers.h"

namespace {

using velkaro::test::ByteVector;
namespace t = velkaro::test;

void Save(const std::filesystem::path& folder, const char* name, const ByteVector& bytes) {
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

ByteVector AnimatedGif() {
  t::GifSpec gif{6, 4, {0, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0, 0, 0}, {}};
  std::vector<uint8_t> indices;
  for (int i = 0; i < 24; ++i) indices.push_back(static_cast<uint8_t>(i % 5));
  gif.frames.push_back(t::FullFrame(6, 4, indices));
  t::GifFrameSpec second = t::FullFrame(3, 3, {1, 5, 5, 2, 5, 1, 0, 0, 0});
  second.left = 4, second.top = 2, second.transparentIndex = 5, second.disposal = 2;
  second.interlace = true, second.delay = 7;
  second.localPalette = {0xFFFFFF, 0, 0x808080, 0x123456};
  gif.frames.push_back(second);
  t::GifFrameSpec third = t::FullFrame(1, 1, {3});
  third.disposal = 3;
  gif.frames.push_back(third);
  return t::WriteGif(gif);
}

t::BmpSpec Bitmap(int bits) {
  t::BmpSpec bmp;
  bmp.width = 5, bmp.height = 3, bmp.bitCount = bits;
  if (bits <= 8) bmp.palette = {0xFF, 0xFF00, 0xFF0000, 0xFFFFFF};
  for (int i = 0; i < 15; ++i) bmp.values.push_back(bits <= 8 ? i % 4 : 0x102030u * i);
  return bmp;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_seeds <folder>\n";
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  Save(folder, "animated.gif", AnimatedGif());
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    std::string name = "depth" + std::to_string(bits) + ".bmp";
    Save(folder, name.c_str(), t::WriteBmp(Bitmap(bits)));
  }
  t::BmpSpec rle = Bitmap(8);
  rle.compression = 1;
  Save(folder, "rle8.bmp",
       t::WriteBmp(rle, {0, 3, 1, 2, 3, 0, 2, 1, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1}));
  ByteVector rgba;
  for (int i = 0; i < 6 * 3 * 4; ++i) rgba.push_back(static_cast<uint8_t>(i * 11));
  ByteVector png = t::WritePng(t::MakePng(6, 3, PNG_COLOR_TYPE_RGBA, 8, true, rgba));
  Save(folder, "alpha.png", png);
  Save(folder, "palette.png",
       t::WritePng(t::MakePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {0xFF0000, 0x00FF00},
                              {255, 0})));
  ByteVector samples(16 * 8 * 3);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
  Save(folder, "small.jpg", t::WriteJpeg(16, 8, JCS_RGB, 3, samples, 80));
  Save(folder, "bitmap.ico",
       t::WriteIco({{5, 3, t::IconBitmap(Bitmap(24), std::vector<uint8_t>(15, 0))}, {6, 3, png}}));
  t::PcxSpec pcx;
  pcx.width = 3, pcx.height = 2, pcx.bytesPerLine = 4;
  pcx.endPalette.assign(256, 0x123456);
  pcx.lineBytes = {1, 1, 1, 0, 2, 2, 0xC3, 0};
  Save(folder, "indexed.pcx", t::WritePcx(pcx));
  return 0;
}
