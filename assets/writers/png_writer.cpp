/*
 * Turns PngRows into PNG bytes in memory with libpng. It also has two helpers that unpack 32-bit
 * pixels into 8-bit RGBA or RGB rows, and a function that saves bytes to a file. EncodePng builds
 * an array of row pointers into rowBytes, creates the libpng structures and passes everything to
 * Write. Write's setjmp catches libpng errors, and on failure EncodePng clears the result, so
 * empty bytes mean failure. Output reaches the Bytes vector through AppendBytes, with the vector
 * registered as libpng's io pointer.
 */
#include "writers/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace velkaro::writers {
namespace {

// libpng's write callback. No flush callback is registered.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Palette entries are split like 0x00RRGGBB; alphas become tRNS values for the leading palette
// entries.
void PutPalette(png_structp png, png_infop info, const PngRows& rows) {
  std::vector<png_color> colours;
  for (uint32_t c : rows.palette) {
    colours.push_back(png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                static_cast<png_byte>(c)});
  }
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  if (!rows.alphas.empty()) {
    png_set_tRNS(png, info, rows.alphas.data(), static_cast<int>(rows.alphas.size()), nullptr);
  }
}

// libpng reports errors by a long jump, so nothing with a destructor lives in
// the frame that sets it up.
bool Write(png_structp png, png_infop info, const PngRows& rows, png_bytep* rowPointers,
           Bytes& out) {
  // An error in any later libpng call jumps back here with a nonzero value, and Write then returns
  // false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_compression_level(png, rows.compression);
  // With Adam7, png_write_image runs the interlace passes itself from the full row array.
  png_set_IHDR(png, info, rows.width, rows.height, rows.bitDepth, rows.colourType,
               rows.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (rows.colourType == PNG_COLOR_TYPE_PALETTE) PutPalette(png, info, rows);
  png_write_info(png, info);
  png_write_image(png, rowPointers);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Bytes EncodePng(const PngRows& rows) {
  if (rows.width <= 0 || rows.height <= 0) return {};
  // Row size is the total divided by height. For example, 160 bytes over 4 rows gives 40, which is
  // a 10-pixel RGBA row; any remainder bytes are ignored.
  const size_t rowSize = rows.rowBytes.size() / static_cast<size_t>(rows.height);
  std::vector<png_bytep> pointers;
  for (int y = 0; y < rows.height; ++y) {
    // const_cast only because libpng's row pointer type is not const.
    pointers.push_back(const_cast<png_bytep>(rows.rowBytes.data() + y * rowSize));
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  Bytes out;
  // Write runs only when both structures exist.
  const bool ok = info && Write(png, info, rows, pointers.data(), out);
  // The info pointer is passed only when it was created.
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) out.clear();
  return out;
}

Bytes EncodeRgbaPng(const uint32_t* pixels, int width, int height) {
  PngRows rows;
  // Keeps the default RGBA colour type and uses zlib level 9.
  rows.width = width, rows.height = height, rows.compression = 9;
  const size_t count = static_cast<size_t>(width) * height;
  rows.rowBytes.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    // 0xAARRGGBB is reordered into R, G, B, A bytes. For example, 0x80FF0000 becomes FF, 00, 00,
    // 80.
    const uint32_t p = pixels[i];
    rows.rowBytes[i * 4] = static_cast<uint8_t>(p >> 16);
    rows.rowBytes[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    rows.rowBytes[i * 4 + 2] = static_cast<uint8_t>(p);
    rows.rowBytes[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
  }
  return EncodePng(rows);
}

// The stride lets the frame sit inside a wider buffer. Only the first width pixels of each row are
// read, and their top byte is dropped.
Bytes EncodeRgbPng(const uint32_t* frame, int width, int height, int stride) {
  PngRows rows;
  rows.width = width, rows.height = height, rows.colourType = PNG_COLOR_TYPE_RGB;
  rows.rowBytes.reserve(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = frame + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      rows.rowBytes.push_back(static_cast<uint8_t>(row[x] >> 16));
      rows.rowBytes.push_back(static_cast<uint8_t>(row[x] >> 8));
      rows.rowBytes.push_back(static_cast<uint8_t>(row[x]));
    }
  }
  return EncodePng(rows);
}

// Refusing empty bytes also catches a failed EncodePng.
bool WriteFile(const std::string& path, const Bytes& bytes) {
  if (bytes.empty()) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // The handle is released and closed explicitly so that a failed close counts as a failure; on
  // the early return the unique_ptr closes it instead.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace velkaro::writers
