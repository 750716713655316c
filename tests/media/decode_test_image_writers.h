/*
 * Turns small recipes into complete image files for the decoder tests. PNG goes through
 * writers::EncodePng and JPEG through libjpeg's memory destination, while BMP, icon and PCX bytes
 * are assembled here with the little-endian helpers. BmpRows and DibHeader build the rows and the
 * info header that WriteBmp wraps with a file header, and IconBitmap reuses them, with a doubled
 * height and an AND mask, for WriteIco's directory. WritePcx puts a 128-byte header before
 * run-length coded lines and an optional end palette.
 */
#pragma once
// Writers for the single-picture formats used by the decoder tests: PNG and
// JPEG through their libraries, BMP, icons and PCX by hand.

#include <png.h>  // the colour type names

#include <cstdio>  // jpeglib.h needs FILE and size_t declared before it
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "decode_test_writers.h"
#include "writers/png_writer.h"

namespace velkaro::test {

// Writes little-endian, so 0x1234 is pushed as 0x34 then 0x12; bits above 16 are dropped.
inline void PushU16(ByteVector& out, uint32_t v) {
  out.push_back(v & 255);
  out.push_back((v >> 8) & 255);
}
inline void PushU32(ByteVector& out, uint32_t v) {
  PushU16(out, v & 0xFFFF);
  PushU16(out, v >> 16);
}

// ---- PNG ----------------------------------------------------------------

using PngSpec = writers::PngRows;

inline PngSpec MakePng(int width, int height, int colourType, int bitDepth, bool interlace,
                       ByteVector rowBytes, std::vector<Rgb> palette = {},
                       std::vector<uint8_t> alphas = {}) {
  PngSpec recipe;
  recipe.width = width, recipe.height = height, recipe.colourType = colourType;
  recipe.bitDepth = bitDepth, recipe.interlace = interlace, recipe.rowBytes = std::move(rowBytes);
  recipe.palette = std::move(palette), recipe.alphas = std::move(alphas);
  return recipe;
}

inline ByteVector WritePng(const PngSpec& recipe) {
  ByteVector out = writers::EncodePng(recipe);
  // An empty result means the writer failed. Throwing stops the test instead of feeding empty
  // bytes to a decoder.
  if (out.empty()) throw std::runtime_error("png write failed");
  return out;
}

// ---- JPEG ---------------------------------------------------------------

// `samples`: width * height * components bytes, row by row.
inline ByteVector WriteJpeg(int width, int height, J_COLOR_SPACE space, int components,
                            const ByteVector& samples, int quality = 95, bool progressive = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = space;
  // jpeg_set_defaults reads in_color_space, so the size and colour space must be set before it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows are packed back to back, so with width 8 and 3 components, row 2 starts at byte 48. The
    // cast is there because JSAMPROW is not const.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  ByteVector out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocates the buffer and leaves it to the caller, so it is freed only after the
  // bytes are copied out.
  free(buffer);
  return out;
}

// ---- BMP ----------------------------------------------------------------

struct BmpSpec {
  int width = 0, height = 0;
  int bitCount = 24;
  bool topDown = false;
  std::vector<Rgb> palette;
  std::vector<uint32_t> values;  // per pixel, top row first: an index, or a raw value
  uint32_t compression = 0;
  std::vector<uint32_t> masks;  // bit fields, written after the info header
};

// Values of 8 bits or more are written little-endian at byte x * bits / 8. Narrower values are
// packed from the high bit down, so 4 bits at x = 1 fill the low nibble of byte 0. The narrow case
// ORs into the byte, so the row must start zeroed.
inline void PutBits(ByteVector& row, int bits, int x, uint32_t value) {
  if (bits >= 8) {
    for (int b = 0; b < bits / 8; ++b) row[x * bits / 8 + b] = (value >> (8 * b)) & 255;
    return;
  }
  int bitPos = x * bits;
  row[bitPos / 8] |= static_cast<uint8_t>(value << (8 - bits - bitPos % 8));
}

inline ByteVector BmpRows(const BmpSpec& s, int rows) {
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 4 bits are 12 bits, giving (12 + 31) /
  // 32 * 4 = 4 bytes.
  size_t stride = (static_cast<size_t>(s.width) * s.bitCount + 31) / 32 * 4;
  ByteVector out;
  for (int i = 0; i < rows; ++i) {
    // Unless topDown is set, the bottom row is stored first.
    int y = s.topDown ? i : rows - 1 - i;
    ByteVector row(stride, 0);
    for (int x = 0; x < s.width; ++x) PutBits(row, s.bitCount, x, s.values[y * s.width + x]);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Info header, masks and palette: the part a bitmap and an icon share.
inline ByteVector DibHeader(const BmpSpec& s, int storedHeight) {
  ByteVector out;
  PushU32(out, 40);
  PushU32(out, s.width);
  // A negative height marks top-down rows. storedHeight is a parameter because icons store twice
  // the picture height.
  PushU32(out, static_cast<uint32_t>(s.topDown ? -storedHeight : storedHeight));
  PushU16(out, 1);
  PushU16(out, s.bitCount);
  PushU32(out, s.compression);
  for (int i = 0; i < 3; ++i) PushU32(out, 0);
  PushU32(out, static_cast<uint32_t>(s.palette.size()));
  PushU32(out, 0);
  for (uint32_t m : s.masks) PushU32(out, m);
  for (Rgb c : s.palette) PushU32(out, c);  // B, G, R, 0 in memory
  return out;
}

// Writes the 14-byte file header: the signature, the file size, four reserved zero bytes, and the
// offset of the pixels from the start of the file.
inline ByteVector WrapBitmapFile(const ByteVector& dib, size_t pixelStart) {
  ByteVector out = {'B', 'M'};
  PushU32(out, static_cast<uint32_t>(14 + dib.size()));
  PushU32(out, 0);
  PushU32(out, static_cast<uint32_t>(14 + pixelStart));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

inline ByteVector WriteBmp(const BmpSpec& s, const ByteVector& rawPixels = {}) {
  ByteVector dib = DibHeader(s, s.height);
  // This is taken before the pixels are appended, so the offset points just past the palette.
  // rawPixels, such as RLE-coded data, replaces the rows built from values.
  size_t pixelStart = dib.size();
  ByteVector pixels = rawPixels.empty() ? BmpRows(s, s.height) : rawPixels;
  dib.insert(dib.end(), pixels.begin(), pixels.end());
  return WrapBitmapFile(dib, pixelStart);
}

// ---- Icons --------------------------------------------------------------

struct IconImage {
  int width = 0, height = 0;  // as the directory says
  ByteVector data;            // a PNG file or a bitmap without file header
};

// Bitmap for an icon: colour rows, then the AND mask (1 = see-through).
inline ByteVector IconBitmap(const BmpSpec& s, const std::vector<uint8_t>& maskBits) {
  ByteVector out = DibHeader(s, s.height * 2);
  ByteVector colour = BmpRows(s, s.height);
  out.insert(out.end(), colour.begin(), colour.end());
  // A 1-bit bottom-up bitmap with no palette, whose rows are padded to 4 bytes like the colour
  // rows.
  BmpSpec mask{s.width, s.height, 1, false, {}, {}, 0, {}};
  mask.values.assign(maskBits.begin(), maskBits.end());
  ByteVector maskRows = BmpRows(mask, s.height);
  out.insert(out.end(), maskRows.begin(), maskRows.end());
  return out;
}

// Writes a 6-byte header (0, type, count), then a 16-byte entry per image, then the images in
// order; with two images the first data starts at 6 + 32 = 38. Widths and heights keep only their
// low byte, so 256 is stored as 0.
inline ByteVector WriteIco(const std::vector<IconImage>& images, int type = 1) {
  ByteVector out;
  PushU16(out, 0);
  PushU16(out, type);
  PushU16(out, static_cast<uint32_t>(images.size()));
  size_t offset = 6 + 16 * images.size();
  for (const IconImage& im : images) {
    out.push_back(static_cast<uint8_t>(im.width & 255));
    out.push_back(static_cast<uint8_t>(im.height & 255));
    out.insert(out.end(), {0, 0});
    PushU16(out, 1);
    PushU16(out, 32);
    PushU32(out, static_cast<uint32_t>(im.data.size()));
    PushU32(out, static_cast<uint32_t>(offset));
    offset += im.data.size();
  }
  for (const IconImage& im : images) out.insert(out.end(), im.data.begin(), im.data.end());
  return out;
}

// ---- PCX ----------------------------------------------------------------

struct PcxSpec {
  int width = 0, height = 0;
  int bits = 8, planes = 1;
  int bytesPerLine = 0;
  std::vector<Rgb> headerPalette;  // up to 16 colours
  std::vector<Rgb> endPalette;     // 256 colours, or empty
  ByteVector lineBytes;            // all scan lines, planes * bytesPerLine each
};

// Run-length codes the whole stream at once, so runs may cross lines.
inline ByteVector PcxRle(const ByteVector& raw) {
  ByteVector out;
  for (size_t i = 0; i < raw.size();) {
    size_t run = 1;
    while (i + run < raw.size() && raw[i + run] == raw[i] && run < 63) ++run;
    // Runs stop at 63, the most the low six bits of 0xC0 | run can hold. A lone byte of 0xC0 or
    // more still gets a count of one, or it would be read as a count, so {5, 5, 5, 0xC7} becomes
    // C3 05 C1 C7.
    if (run > 1 || raw[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
    out.push_back(raw[i]);
    i += run;
  }
  return out;
}

inline ByteVector WritePcx(const PcxSpec& s) {
  ByteVector out(128, 0);
  out[0] = 0x0A, out[1] = 5, out[2] = 1, out[3] = static_cast<uint8_t>(s.bits);
  auto put16 = [&](size_t at, int v) { out[at] = v & 255, out[at + 1] = (v >> 8) & 255; };
  // The window starts at (10, 20) and its right and bottom edges are inclusive, so width 5 gives
  // 14 and a decoder must subtract the origin.
  put16(4, 10), put16(6, 20), put16(8, 10 + s.width - 1), put16(10, 20 + s.height - 1);
  for (size_t i = 0; i < s.headerPalette.size(); ++i) {
    out[16 + 3 * i] = RedOf(s.headerPalette[i]);
    out[17 + 3 * i] = GreenOf(s.headerPalette[i]);
    out[18 + 3 * i] = BlueOf(s.headerPalette[i]);
  }
  out[65] = static_cast<uint8_t>(s.planes);
  put16(66, s.bytesPerLine);
  ByteVector coded = PcxRle(s.lineBytes);
  out.insert(out.end(), coded.begin(), coded.end());
  if (!s.endPalette.empty()) {
    // 0x0C marks the 256-colour palette, which follows the coded lines at three bytes per colour.
    out.push_back(0x0C);
    for (Rgb c : s.endPalette)
      out.insert(out.end(), {uint8_t(RedOf(c)), uint8_t(GreenOf(c)), uint8_t(BlueOf(c))});
  }
  return out;
}

}  // namespace velkaro::test
