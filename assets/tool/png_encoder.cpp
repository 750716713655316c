// The game's PNG icons and the preview through the project's PNG writer;
// and, for the preview's "before" pictures, reading a PNG back with libpng.
#include <png.h>

#include <stdexcept>

#include "encoders.h"
#include "writers/png_writer.h"

namespace velkaro::assettool {

Bytes EncodePng(const RgbaImage& image) {
  Bytes bytes = writers::EncodeRgbaPng(image.pixels.data(), image.width, image.height);
  if (bytes.empty()) throw std::runtime_error("PNG writer failed");
  return bytes;
}

RgbaImage DecodePng(const Bytes& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error("not a PNG the tool can read");
  image.format = PNG_FORMAT_RGBA;
  Bytes rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + image.message);
  RgbaImage out(int(image.width), int(image.height));
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] =
        uint32_t(rgba[4 * i + 3]) << 24 | MakeRgb(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
  return out;
}

}  // namespace velkaro::assettool
