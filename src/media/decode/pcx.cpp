// PCX: run-length coded scan lines of 1 to 8 bits in one or more planes;
// 256-colour files keep their palette at the very end of the file.

#include <array>
#include <vector>

#include "media/decode/formats.h"

namespace velkaro::decode_detail {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kEndPaletteSize = 769;  // marker 0x0C and 256 RGB triples

struct PcxInfo {
  int width = 0, height = 0;
  int bits = 0, planes = 0;
  size_t bytesPerLine = 0;
  bool compressed = true;
  std::array<Rgb, 256> palette{};
  Bytes data;  // the coded scan lines
};

bool SupportedDepth(int bits, int planes) {
  if (planes == 1) return bits == 1 || bits == 2 || bits == 4 || bits == 8;
  return (bits == 1 && (planes == 3 || planes == 4)) || (bits == 8 && (planes == 3 || planes == 4));
}

// 256-colour files end with their palette; shorter depths use the header's
// sixteen colours, and one-bit files are black and white.
void ReadPalette(Bytes bytes, PcxInfo& info) {
  bool paletteAtEnd = info.bits == 8 && info.planes == 1;
  size_t end = bytes.size();
  if (paletteAtEnd && end >= kHeaderSize + kEndPaletteSize &&
      bytes[end - kEndPaletteSize] == 0x0C) {
    const uint8_t* p = bytes.data() + end - kEndPaletteSize + 1;
    for (int i = 0; i < 256; ++i) info.palette[i] = MakeRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    end -= kEndPaletteSize;
  } else if (paletteAtEnd) {
    for (int i = 0; i < 256; ++i) info.palette[i] = MakeRgb(i, i, i);  // no palette: grey
  } else if (info.bits == 1 && info.planes == 1) {
    info.palette[1] = MakeRgb(255, 255, 255);
  } else {
    for (int i = 0; i < 16; ++i)
      info.palette[i] = MakeRgb(bytes[16 + 3 * i], bytes[17 + 3 * i], bytes[18 + 3 * i]);
  }
  info.data = bytes.subspan(kHeaderSize, end - kHeaderSize);
}

std::optional<PcxInfo> ReadHeader(Bytes bytes) {
  PcxInfo info;
  int xMin = ReadU16(bytes, 4), yMin = ReadU16(bytes, 6);
  int xMax = ReadU16(bytes, 8), yMax = ReadU16(bytes, 10);
  info.width = xMax - xMin + 1;
  info.height = yMax - yMin + 1;
  info.bits = bytes[3];
  info.planes = bytes[65];
  info.bytesPerLine = ReadU16(bytes, 66);
  info.compressed = bytes[2] == 1;
  if (!SizeAllowed(info.width, info.height) || !SupportedDepth(info.bits, info.planes))
    return std::nullopt;
  if (info.bytesPerLine * 8 < static_cast<size_t>(info.width) * info.bits) return std::nullopt;
  ReadPalette(bytes, info);
  return info;
}

// Pulls the bytes of scan lines out of the coded data; runs may carry over
// from one line to the next.
class LineReader {
 public:
  explicit LineReader(const PcxInfo& info) : info_(info) {}
  bool Read(std::vector<uint8_t>& line) {
    for (uint8_t& out : line) {
      if (runLeft_ == 0 && !StartRun()) return false;
      out = runValue_;
      --runLeft_;
    }
    return true;
  }

 private:
  bool StartRun() {
    while (runLeft_ == 0) {  // a run of length 0 is legal and adds nothing
      if (at_ >= info_.data.size()) return false;
      uint8_t b = info_.data[at_++];
      if (!info_.compressed || b < 0xC0) {
        runValue_ = b;
        runLeft_ = 1;
        return true;
      }
      if (at_ >= info_.data.size()) return false;
      runValue_ = info_.data[at_++];
      runLeft_ = b & 0x3F;
    }
    return true;
  }
  const PcxInfo& info_;
  size_t at_ = 0;
  size_t runLeft_ = 0;
  uint8_t runValue_ = 0;
};

uint32_t PixelAt(const PcxInfo& info, const std::vector<uint8_t>& line, int x) {
  const uint8_t* plane = line.data();
  size_t n = info.bytesPerLine;
  if (info.bits == 8 && info.planes >= 3) return MakeRgb(plane[x], plane[n + x], plane[2 * n + x]);
  if (info.planes == 1) {
    int perByte = 8 / info.bits;
    int shift = 8 - info.bits * (x % perByte + 1);
    return info.palette[(plane[x / perByte] >> shift) & ((1 << info.bits) - 1)];
  }
  int index = 0;
  for (int p = 0; p < info.planes; ++p) index |= ((plane[p * n + x / 8] >> (7 - x % 8)) & 1) << p;
  return info.palette[index];
}

}  // namespace

bool LooksLikePcx(Bytes bytes) {
  if (bytes.size() < kHeaderSize || bytes[0] != 0x0A) return false;
  uint8_t version = bytes[1], encoding = bytes[2];
  return (version <= 5 && version != 1) && encoding <= 1;
}

std::optional<Picture> DecodePcx(Bytes bytes) {
  std::optional<PcxInfo> info = ReadHeader(bytes);
  if (!info) return std::nullopt;
  std::optional<Picture> picture = MakeSingleFrame(info->width, info->height, 0);
  if (!picture) return std::nullopt;
  std::vector<uint8_t> line(info->bytesPerLine * info->planes);
  LineReader reader(*info);
  uint32_t* out = picture->frames[0].pixels.data();
  for (int y = 0; y < info->height; ++y, out += info->width) {
    if (!reader.Read(line)) return std::nullopt;  // cut off: no picture
    for (int x = 0; x < info->width; ++x) out[x] = PixelAt(*info, line, x);
  }
  return picture;
}

}  // namespace velkaro::decode_detail
