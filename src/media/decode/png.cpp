// PNG through libpng, into pixels with transparency 255 - alpha. libpng
// reports errors by longjmp, so nothing that needs a destructor lives across
// the setjmp frame except the picture, which is owned by the caller.

#include <png.h>

#include <csetjmp>
#include <vector>

#include "media/decode/formats.h"

namespace velkaro::decode_detail {
namespace {

struct MemoryReader {
  Bytes bytes;
  size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->bytes.size() - reader->position) png_error(png, "cut off");
  std::memcpy(out, reader->bytes.data() + reader->position, length);
  reader->position += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}
void FailOnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Every PNG colour type becomes 8-bit R, G, B, A in memory order.
void AskForRgba(png_structp png, png_infop info) {
  png_set_expand(png);  // palette to RGB, low gray depths to 8, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Turns R, G, B, A bytes, read in place, into 0xTTRRGGBB pixels.
void ToPixels(std::vector<uint32_t>& pixels) {
  for (uint32_t& pixel : pixels) {
    const auto* c = reinterpret_cast<const uint8_t*>(&pixel);
    uint32_t transparency = 255u - c[3];
    pixel = (transparency << 24) | MakeRgb(c[0], c[1], c[2]);
  }
}

// The part that may longjmp: locals here are plain values only.
bool ReadPng(png_structp png, png_infop info, std::optional<Picture>& picture,
             std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  picture = MakeSingleFrame(width, height, 0);
  if (!picture) return false;
  AskForRgba(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
  uint32_t* pixels = picture->frames[0].pixels.data();
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(pixels + y * width);
  png_read_image(png, rows.data());
  return true;
}

}  // namespace

std::optional<Picture> DecodePng(Bytes bytes) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailOnError, IgnoreWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{bytes};
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  std::optional<Picture> picture;
  std::vector<png_bytep> rows;
  bool ok = info && ReadPng(png, info, picture, rows);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) return std::nullopt;
  ToPixels(picture->frames[0].pixels);
  return picture;
}

}  // namespace velkaro::decode_detail
