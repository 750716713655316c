// The game's GIF pictures through the project's GIF writer: whole-screen
// frames that keep what they cover, the palette padded to a power of two.
#include <stdexcept>

#include "encoders.h"
#include "writers/gif_writer.h"

namespace velkaro::assettool {

Bytes EncodeGif(const IndexedPicture& picture, const GifOptions& options) {
  writers::GifImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.loop = options.loop;
  image.palette = picture.palette;
  size_t count = 2;
  while (count < image.palette.size()) count *= 2;
  image.palette.resize(count, 0);
  for (const IndexedFrame& source : picture.frames) {
    writers::GifFrame frame;
    frame.width = picture.width;
    frame.height = picture.height;
    frame.indices = source.pixels;
    frame.delayCs = source.delayMs / 10;
    frame.transparentIndex = options.transparentIndex.value_or(-1);
    frame.disposal = 1;  // keep the frame: each frame covers the whole picture
    image.frames.push_back(std::move(frame));
  }
  bool ok = false;
  Bytes bytes = writers::EncodeGif(image, &ok);
  if (!ok) throw std::runtime_error("GIF writer failed");
  return bytes;
}

}  // namespace velkaro::assettool
