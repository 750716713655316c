// Windows bitmaps: 1, 4, 8, 16, 24 and 32 bits, uncompressed, with bit
// fields or run-length compressed, bottom-up or top-down. Also the bitmaps
// inside icons, which carry an AND mask under the colour image.

#include "media/decode/bmp.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace velkaro::decode_detail {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;

bool ValidLayout(const DibInfo& info) {
  switch (info.compression) {
    case kBiRgb:
      return info.bitCount == 1 || info.bitCount == 4 || info.bitCount == 8 ||
             info.bitCount == 16 || info.bitCount == 24 || info.bitCount == 32;
    case kBiRle8:
      return info.bitCount == 8 && !info.topDown;
    case kBiRle4:
      return info.bitCount == 4 && !info.topDown;
    case kBiBitfields:
      return info.bitCount == 16 || info.bitCount == 32;
    default:
      return false;
  }
}

// Reads the palette that follows the header (and its masks); false when it
// is cut off.
bool ReadPalette(Bytes dib, size_t at, size_t entrySize, uint32_t used, DibInfo& info) {
  if (info.bitCount > 8) return true;
  size_t count = std::min<size_t>(used == 0 ? (1u << info.bitCount) : used, 256);
  if (at + count * entrySize > dib.size()) return false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = dib.data() + at + i * entrySize;
    info.palette.push_back(MakeRgb(e[2], e[1], e[0]));
  }
  info.pixelOffset = at + count * entrySize;
  return true;
}

void DefaultMasks(DibInfo& info) {
  if (info.bitCount == 16) info.masks = {0x7C00, 0x03E0, 0x001F};
  if (info.bitCount == 32) info.masks = {0xFF0000, 0x00FF00, 0x0000FF};
}

std::optional<DibInfo> ReadCoreHeader(Bytes dib) {
  DibInfo info;
  info.width = ReadU16(dib, 4);
  info.height = ReadU16(dib, 6);
  info.bitCount = ReadU16(dib, 10);
  if (!ReadPalette(dib, kCoreHeaderSize, 3, 0, info)) return std::nullopt;
  return info;
}

std::optional<DibInfo> ReadInfoHeader(Bytes dib, size_t headerSize) {
  DibInfo info;
  int64_t width = ReadI32(dib, 4), height = ReadI32(dib, 8);
  info.topDown = height < 0;
  // Icons double the height, so allow twice the side here; the final size
  // is checked once the mask is taken off.
  if (width <= 0 || width > kMaxPictureSide || std::abs(height) > 2 * kMaxPictureSide)
    return std::nullopt;
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(std::abs(height));
  info.bitCount = ReadU16(dib, 14);
  info.compression = ReadU32(dib, 16);
  DefaultMasks(info);
  size_t after = headerSize;
  if (info.compression == kBiBitfields) {
    // The masks sit at byte 40: right after a plain info header, or inside
    // the longer headers.
    if (kInfoHeaderSize + 12 > dib.size()) return std::nullopt;
    info.masks = {ReadU32(dib, 40), ReadU32(dib, 44), ReadU32(dib, 48)};
    if (headerSize == kInfoHeaderSize) after += 12;
  }
  info.pixelOffset = after;
  if (!ReadPalette(dib, after, 4, ReadU32(dib, 32), info)) return std::nullopt;
  return info;
}

std::optional<DibInfo> ReadDibInfo(Bytes dib, bool iconMask) {
  if (dib.size() < 4) return std::nullopt;
  size_t headerSize = ReadU32(dib, 0);
  if (headerSize > dib.size()) return std::nullopt;
  std::optional<DibInfo> info;
  if (headerSize == kCoreHeaderSize)
    info = ReadCoreHeader(dib);
  else if (headerSize >= kInfoHeaderSize)
    info = ReadInfoHeader(dib, headerSize);
  if (!info || !ValidLayout(*info)) return std::nullopt;
  if (iconMask) info->height /= 2;
  if (!SizeAllowed(info->width, info->height)) return std::nullopt;
  return info;
}

size_t Stride(int width, int bits) {
  return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

// One colour channel of a bit-field pixel, scaled to 0..255.
int Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  uint64_t top = mask >> shift;
  return static_cast<int>(((value & mask) >> shift) * 255 / top);
}

uint32_t PixelAt(const DibInfo& info, const uint8_t* row, int x) {
  switch (info.bitCount) {
    case 1:
      return PaletteColour(info, (row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
      return PaletteColour(info, (row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case 8:
      return PaletteColour(info, row[x]);
    case 24:
      return MakeRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default:
      break;
  }
  uint32_t v =
      info.bitCount == 16 ? ReadU16(Bytes(row + 2 * x, 2), 0) : ReadU32(Bytes(row + 4 * x, 4), 0);
  return MakeRgb(Channel(v, info.masks[0]), Channel(v, info.masks[1]), Channel(v, info.masks[2]));
}

size_t RowOf(const DibInfo& info, int y) {
  return static_cast<size_t>(info.topDown ? y : info.height - 1 - y);
}

// Uncompressed pixels; the last row may lack its padding.
bool ReadRows(const DibInfo& info, Bytes data, std::vector<uint32_t>& pixels) {
  size_t stride = Stride(info.width, info.bitCount);
  size_t lastRow = (static_cast<size_t>(info.width) * info.bitCount + 7) / 8;
  if (data.size() < stride * (info.height - 1) + lastRow) return false;
  for (int y = 0; y < info.height; ++y) {
    const uint8_t* row = data.data() + RowOf(info, y) * stride;
    uint32_t* out = pixels.data() + static_cast<size_t>(y) * info.width;
    for (int x = 0; x < info.width; ++x) out[x] = PixelAt(info, row, x);
  }
  return true;
}

// 32-bit icons carry alpha; older ones leave it all zero and rely on the mask.
bool ApplyIconAlpha(const DibInfo& info, Bytes data, std::vector<uint32_t>& pixels) {
  if (info.bitCount != 32) return false;
  bool any = false;
  for (int y = 0; y < info.height && !any; ++y)
    for (int x = 0; x < info.width && !any; ++x)
      any = data[RowOf(info, y) * info.width * 4 + 4 * x + 3] != 0;
  if (!any) return false;
  for (int y = 0; y < info.height; ++y) {
    for (int x = 0; x < info.width; ++x) {
      uint32_t alpha = data[RowOf(info, y) * info.width * 4 + 4 * x + 3];
      uint32_t& p = pixels[static_cast<size_t>(y) * info.width + x];
      p = ((255u - alpha) << 24) | (p & 0xFFFFFFu);
    }
  }
  return true;
}

// The AND mask under an icon's colour image: a set bit is a see-through
// pixel. Rows missing from a cut-off file leave their pixels opaque.
void ApplyIconMask(const DibInfo& info, Bytes data, std::vector<uint32_t>& pixels) {
  size_t stride = Stride(info.width, 1);
  size_t start = Stride(info.width, info.bitCount) * info.height;
  for (int y = 0; y < info.height; ++y) {
    size_t at = start + RowOf(info, y) * stride;
    if (at + stride > data.size()) continue;
    for (int x = 0; x < info.width; ++x) {
      if ((data[at + x / 8] >> (7 - x % 8)) & 1)
        pixels[static_cast<size_t>(y) * info.width + x] |= 0xFF000000u;
    }
  }
}

std::optional<Picture> DecodeDibPixels(const DibInfo& info, Bytes data, bool iconMask) {
  bool compressed = info.compression == kBiRle4 || info.compression == kBiRle8;
  std::optional<Picture> picture =
      MakeSingleFrame(info.width, info.height, compressed ? kClearPixel : kOpaqueBlack);
  if (!picture) return std::nullopt;
  std::vector<uint32_t>& pixels = picture->frames[0].pixels;
  if (compressed) {
    DecodeRle(info, data, pixels);
  } else if (!ReadRows(info, data, pixels)) {
    return std::nullopt;
  }
  if (iconMask && !compressed && !ApplyIconAlpha(info, data, pixels))
    ApplyIconMask(info, data, pixels);
  return picture;
}

}  // namespace

std::optional<Picture> DecodeDib(Bytes dib, bool iconMask) {
  std::optional<DibInfo> info = ReadDibInfo(dib, iconMask);
  if (!info) return std::nullopt;
  return DecodeDibPixels(*info, dib.subspan(info->pixelOffset), iconMask);
}

std::optional<Picture> DecodeBmp(Bytes bytes) {
  if (bytes.size() < kFileHeaderSize + 4) return std::nullopt;
  Bytes dib = bytes.subspan(kFileHeaderSize);
  std::optional<DibInfo> info = ReadDibInfo(dib, false);
  if (!info) return std::nullopt;
  // The file header says where the pixels start; trust it when it points
  // past the palette and inside the file.
  size_t offset = ReadU32(bytes, 10);
  if (offset >= kFileHeaderSize + info->pixelOffset && offset < bytes.size())
    info->pixelOffset = offset - kFileHeaderSize;
  return DecodeDibPixels(*info, dib.subspan(info->pixelOffset), false);
}

}  // namespace velkaro::decode_detail
