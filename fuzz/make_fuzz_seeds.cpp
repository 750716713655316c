// Writes the seed corpora of the fuzzers: one small picture per format and
// feature, made with the same writers as the decoder tests; small WAV and
// MIDI files; texts with the font choice the text fuzzer reads first.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>

#include "media/decode_test_image_writers.h"

namespace {

using velkaro::test::ByteVector;
namespace t = velkaro::test;

// Writes the bytes to folder/name in binary mode through a temporary stream that is closed when
// the statement ends.
void Save(const std::filesystem::path& folder, const char* name, const ByteVector& bytes) {
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Three frames: a full 6 x 4 frame whose 24 indices cycle i % 5 (0, 1, 2, 3, 4, 0, …), so index 5
// never appears in it; a 3 x 3 interlaced frame at left 4, top 2 with its own palette, transparent
// index 5, disposal 2 and a 7 cs delay, which reaches column 7 and row 5, past the 6 x 4 canvas;
// and a 1 x 1 frame with disposal 3.
ByteVector AnimatedGif() {
  t::GifSpec gif{6, 4, {0, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0, 0, 0}, {}};
  std::vector<uint8_t> indices;
  for (int i = 0; i < 24; ++i) indices.push_back(static_cast<uint8_t>(i % 5));
  gif.frames.push_back(t::FullFrame(6, 4, indices));
  t::GifFrameSpec second = t::FullFrame(3, 3, {1, 5, 5, 2, 5, 1, 0, 0, 0});
  second.left = 4, second.top = 2, second.transparentIndex = 5, second.disposal = 2;
  second.interlace = true, second.delayCs = 7;
  second.localPalette = {0xFFFFFF, 0, 0x808080, 0x123456};
  gif.frames.push_back(second);
  t::GifFrameSpec third = t::FullFrame(1, 1, {3});
  third.disposal = 3;
  gif.frames.push_back(third);
  return t::WriteGif(gif);
}

// A 5 x 3 picture of 15 values. At 8 bits or fewer they are indices i % 4 into a four-entry
// palette; above that they are direct colours 0x102030 * i, so i = 2 gives 0x204060.
t::BmpSpec Bitmap(int bits) {
  t::BmpSpec bmp;
  bmp.width = 5, bmp.height = 3, bmp.bitCount = bits;
  if (bits <= 8) bmp.palette = {0xFF, 0xFF00, 0xFF0000, 0xFFFFFF};
  for (int i = 0; i < 15; ++i) bmp.values.push_back(bits <= 8 ? i % 4 : 0x102030u * i);
  return bmp;
}

// Copies exactly four characters, which is why "fmt " keeps its trailing space.
void PutTag(ByteVector& b, const char* tag) {
  b.insert(b.end(), tag, tag + 4);
}
// Lowest n bytes of v, least significant first: v = 16, n = 4 gives 10 00 00 00.
void PutLe(ByteVector& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Most significant first: v = 96, n = 2 gives 00 60.
void PutBe(ByteVector& b, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A WAV with an odd-length chunk before "fmt " (padded, as the format wants).
ByteVector Wav(int channels, int bits, int rate, size_t frames) {
  ByteVector b;
  PutTag(b, "RIFF"), PutLe(b, 0, 4), PutTag(b, "WAVE");
  // The chunk declares 3 bytes, and the fourth byte written is its pad.
  PutTag(b, "LIST"), PutLe(b, 3, 4), b.insert(b.end(), {1, 2, 3, 0});
  // Bytes per sample frame: stereo 16-bit gives 2 * 16 / 8 = 4, and the byte rate after it is
  // 22050 * 4 = 88200.
  const int align = channels * bits / 8;
  PutTag(b, "fmt "), PutLe(b, 16, 4), PutLe(b, 1, 2), PutLe(b, channels, 2), PutLe(b, rate, 4);
  PutLe(b, rate * align, 4), PutLe(b, align, 2), PutLe(b, bits, 2);
  // mono8 has 9 frames * 1 = 9 bytes, which is odd, so one pad byte follows that the data size
  // does not count. stereo16 has 6 * 4 = 24 bytes and no pad.
  const size_t bytes = frames * align;
  PutTag(b, "data"), PutLe(b, static_cast<uint32_t>(bytes), 4);
  for (size_t i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(i * 37));
  if (bytes & 1) b.push_back(0);
  return b;
}

// Header chunk of length 6 with the format, the track count and 96 as the last field. Each track
// carries the same event bytes, and its length is taken from their count.
ByteVector Midi(int format, int tracks) {
  ByteVector b;
  PutTag(b, "MThd"), PutBe(b, 6, 4), PutBe(b, format, 2), PutBe(b, tracks, 2), PutBe(b, 96, 2);
  for (int t = 0; t < tracks; ++t) {
    const ByteVector events = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80,
                               0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    PutTag(b, "MTrk"), PutBe(b, static_cast<uint32_t>(events.size()), 4);
    b.insert(b.end(), events.begin(), events.end());
  }
  return b;
}

// Two WAVs, one with odd-length data, and MIDI files of format 0 with one track and format 1 with
// two.
void SaveSounds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  Save(folder, "mono8.wav", Wav(1, 8, 11025, 9));
  Save(folder, "stereo16.wav", Wav(2, 16, 22050, 6));
  Save(folder, "single-track.mid", Midi(0, 1));
  Save(folder, "two-tracks.mid", Midi(1, 2));
}

// Face (an index into the fuzzer's names), height (signed), flags (italic 1,
// underline 2, strike-out 4, bold 8, dialog font 16), colour, then the text.
void SaveText(const std::filesystem::path& folder, const char* name,
              std::initializer_list<uint8_t> font, const std::string& text) {
  // The four font bytes come first, so they are what the text fuzzer reads as its choice; the rest
  // is the text.
  ByteVector b(font);
  b.insert(b.end(), text.begin(), text.end());
  Save(folder, name, b);
}

void SaveTexts(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  SaveText(folder, "score.txt", {0, 12, 0, 0}, "得分：00000120");
  // 0xF0 read as a signed byte is a height of -16.
  SaveText(folder, "banner-bold.txt", {0, 0xF0, 8, 1}, "游戏结束，按下F2键开始游戏");
  // Flags 2 | 4 = 6 ask for underline and strike-out together.
  SaveText(folder, "lines-rules.txt", {2, 16, 2 | 4, 2}, "第一行\r\nsecond\n\nlast\n");
  SaveText(folder, "dialog-italic.txt", {7, 9, 1 | 16, 3}, "Velkaro 1.0");
  SaveText(folder, "bad-utf8.txt", {1, 24, 0, 0}, "a\xC3\x28\xE2\x82\xF0\x9F\x98\x80z");
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly three folders are needed; anything else prints the usage and returns 2.
  if (argc != 4) {
    std::cerr << "usage: make_fuzz_seeds <pictures folder> <sounds folder> <texts folder>\n";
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
  // 6 x 3 pixels of 4 bytes make 72 bytes; i * 11 wraps, so i = 24 gives 264 - 256 = 8.
  ByteVector rgba;
  for (int i = 0; i < 6 * 3 * 4; ++i) rgba.push_back(static_cast<uint8_t>(i * 11));
  // Kept in a variable because it is saved here and also embedded as the icon's second entry.
  ByteVector png = t::WritePng(t::MakePng(6, 3, PNG_COLOR_TYPE_RGBA, 8, true, rgba));
  Save(folder, "alpha.png", png);
  Save(folder, "palette.png",
       t::WritePng(t::MakePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {0xFF0000, 0x00FF00},
                              {255, 0})));
  // 16 x 8 pixels of 3 samples make 384 bytes.
  ByteVector samples(16 * 8 * 3);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
  Save(folder, "small.jpg", t::WriteJpeg(16, 8, JCS_RGB, 3, samples, 80));
  // One entry is a 24-bit bitmap with 15 mask bytes; the other holds the PNG bytes as they are.
  Save(folder, "bitmap.ico",
       t::WriteIco({{5, 3, t::IconBitmap(Bitmap(24), std::vector<uint8_t>(15, 0))}, {6, 3, png}}));
  t::PcxSpec pcx;
  // Three pixels per row but four bytes per line, so the 8 line bytes cover the 2 rows.
  pcx.width = 3, pcx.height = 2, pcx.bytesPerLine = 4;
  pcx.endPalette.assign(256, 0x123456);
  pcx.lineBytes = {1, 1, 1, 0, 2, 2, 0xC3, 0};
  Save(folder, "indexed.pcx", t::WritePcx(pcx));
  SaveSounds(argv[2]);
  SaveTexts(argv[3]);
  return 0;
}
