// The game's PNG icons and the preview through the project's PNG writer.
#include <stdexcept>

#include "encoders.h"
#include "writers/png_writer.h"

namespace velkaro::assettool {

Bytes EncodePng(const RgbaImage& image) {
  Bytes bytes = writers::EncodeRgbaPng(image.pixels.data(), image.width, image.height);
  if (bytes.empty()) throw std::runtime_error("PNG writer failed");
  return bytes;
}

}  // namespace velkaro::assettool
