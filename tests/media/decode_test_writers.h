#pragma once
// Small writers that build picture files inside the decoder tests, so every
// test picture is made here, from a few lines of data.

#include <gif_lib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "media/picture.h"

namespace velkaro::test {

using ByteVector = std::vector<uint8_t>;

struct GifFrameSpec {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices;  // width * height, row by row
  int delay = 0;
  int transparentIndex = -1;  // -1: no transparent index
  int disposal = 0;
  bool interlace = false;
  std::vector<Rgb> localPalette;  // empty: use the global one
  bool controlBlock = true;       // write a graphic control block
};

struct GifSpec {
  int width = 0, height = 0;
  std::vector<Rgb> palette;  // global palette, a power of two in size
  std::vector<GifFrameSpec> frames;
};

inline int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<ByteVector*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

inline ColorMapObject* MakeMap(const std::vector<Rgb>& palette) {
  if (palette.empty()) return nullptr;
  std::vector<GifColorType> colours;
  for (Rgb c : palette) {
    colours.push_back(GifColorType{static_cast<GifByteType>(RedOf(c)),
                                   static_cast<GifByteType>(GreenOf(c)),
                                   static_cast<GifByteType>(BlueOf(c))});
  }
  return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

// Lines in the order an interlaced stream stores them.
inline std::vector<int> StreamRowOrder(int height, bool interlace) {
  std::vector<int> rows;
  if (!interlace) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
  return rows;
}

inline void PutGifFrame(GifFileType* gif, const GifFrameSpec& f) {
  if (f.controlBlock) {
    GraphicsControlBlock gcb{f.disposal, false, f.delay, f.transparentIndex};
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
  }
  ColorMapObject* local = MakeMap(f.localPalette);
  EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, local);
  GifFreeMapObject(local);
  for (int y : StreamRowOrder(f.height, f.interlace)) {
    std::vector<GifPixelType> line(f.indices.begin() + y * f.width,
                                   f.indices.begin() + (y + 1) * f.width);
    EGifPutLine(gif, line.data(), f.width);
  }
  // The encoder forgets a local table when the next image has none; free it here.
  GifFreeMapObject(gif->Image.ColorMap);
  gif->Image.ColorMap = nullptr;
}

inline ByteVector WriteGif(const GifSpec& recipe) {
  ByteVector out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  if (!gif) throw std::runtime_error("EGifOpen failed");
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = MakeMap(recipe.palette);
  EGifPutScreenDesc(gif, recipe.width, recipe.height, 8, 0, global);
  GifFreeMapObject(global);
  for (const GifFrameSpec& f : recipe.frames) PutGifFrame(gif, f);
  EGifCloseFile(gif, &error);
  return out;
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
