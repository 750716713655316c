/*
 * Encodes a GifImage into GIF89a bytes held in memory, using giflib. EncodeGif opens an encoder
 * whose output callback appends to a Bytes vector, then writes the logical screen with the global
 * palette, the optional looping block and each frame through PutFrame, and finally closes the
 * encoder. PutFrame writes an optional graphic control extension, then an image descriptor with
 * any local palette, then the frame's rows in the order the stream stores them. Each result is
 * folded into one flag instead of stopping early.
 */
#include "writers/gif_writer.h"

#include <gif_lib.h>

namespace velkaro::writers {
namespace {

// giflib's output callback: UserData is the Bytes given to EGifOpen, and returning the full length
// reports every byte as written.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// An empty palette gives nullptr, meaning no table at this level. Each 0x00RRGGBB entry is split
// by shifts, so 0x336699 gives red 0x33, green 0x66, blue 0x99, and the top byte is dropped. The
// caller frees the result.
ColorMapObject* MakeMap(const std::vector<uint32_t>& palette) {
  if (palette.empty()) return nullptr;
  std::vector<GifColorType> colours;
  for (uint32_t c : palette) {
    colours.push_back(GifColorType{static_cast<GifByteType>(c >> 16),
                                   static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
  }
  return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

// Lines in the order an interlaced stream stores them.
std::vector<int> StreamRowOrder(int height, bool interlace) {
  std::vector<int> rows;
  if (!interlace) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // The four interlace passes start at rows 0, 4, 2, 1 with steps 8, 8, 4, 2. For height 5 the
  // order is 0, 4, 2, 1, 3.
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
  return rows;
}

bool PutLoopBlock(GifFileType* gif) {
  static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  // The && chain stops at the first call giflib refuses.
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApp, kApp) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const GifFrame& f) {
  bool ok = true;
  if (f.controlBlock) {
    // A transparentIndex of -1 matches giflib's value for no transparent colour.
    GraphicsControlBlock control{f.disposal, false, f.delayCs, f.transparentIndex};
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&control, block);
    ok &= EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) == GIF_OK;
  }
  ColorMapObject* local = MakeMap(f.localPalette);
  ok &= EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, local) == GIF_OK;
  GifFreeMapObject(local);
  // Row y is taken from indices y*width up to (y+1)*width. For width 10, row 3 is entries 30 to
  // 39, so indices must hold width*height entries.
  for (int y : StreamRowOrder(f.height, f.interlace)) {
    std::vector<GifPixelType> line(f.indices.begin() + static_cast<ptrdiff_t>(y) * f.width,
                                   f.indices.begin() + static_cast<ptrdiff_t>(y + 1) * f.width);
    ok &= EGifPutLine(gif, line.data(), f.width) == GIF_OK;
  }
  // The encoder forgets a local table when the next image has none; free it here.
  GifFreeMapObject(gif->Image.ColorMap);
  // Nulled so the image no longer points at the freed table.
  gif->Image.ColorMap = nullptr;
  return ok;
}

}  // namespace

Bytes EncodeGif(const GifImage& image, bool* ok) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
  // If the encoder cannot be opened, the result is empty bytes and false.
  if (!gif) {
    if (ok) *ok = false;
    return out;
  }
  // Selects GIF89, which the control and application extensions need.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = MakeMap(image.palette);
  // Colour resolution 8 and background index 0.
  bool fine = EGifPutScreenDesc(gif, image.width, image.height, 8, 0, global) == GIF_OK;
  GifFreeMapObject(global);
  if (fine && image.loop) fine = PutLoopBlock(gif);
  // Every frame is written even after a refusal: the decoder tests want
  // whatever giflib makes of odd recipes.
  for (const GifFrame& f : image.frames) fine &= PutFrame(gif, f);
  // Closing writes the trailer and frees gif. Even when fine is false, out keeps whatever was
  // written.
  fine &= EGifCloseFile(gif, &error) == GIF_OK;
  if (ok) *ok = fine;
  return out;
}

}  // namespace velkaro::writers
