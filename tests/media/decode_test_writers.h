#pragma once
// GIF recipes for the decoder tests, written by the project's GIF writer, so
// every test picture is made here, from a few lines of data.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "media/picture.h"
#include "writers/gif_writer.h"

namespace velkaro::test {

using ByteVector = std::vector<uint8_t>;

using GifFrameSpec = writers::GifFrame;
using GifSpec = writers::GifImage;

inline ByteVector WriteGif(const GifSpec& recipe) {
  return writers::EncodeGif(recipe);
}

// One frame covering the whole screen.
inline GifFrameSpec FullFrame(int width, int height, std::vector<uint8_t> indices) {
  GifFrameSpec f;
  f.width = width;
  f.height = height;
  f.indices = std::move(indices);
  return f;
}

}  // namespace velkaro::test
