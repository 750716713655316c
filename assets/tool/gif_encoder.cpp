#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>

#include "encoders.h"

namespace velkaro::assettool {
namespace {

int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

void Check(int status, const char* what) {
  if (status != GIF_OK) throw std::runtime_error(std::string("GIF writer: ") + what);
}

ColorMapObject* MakePalette(const std::vector<Rgb>& palette) {
  int count = 2;
  while (count < static_cast<int>(palette.size())) count *= 2;
  std::vector<GifColorType> colours(count, GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {static_cast<GifByteType>(RedOf(palette[i])),
                  static_cast<GifByteType>(GreenOf(palette[i])),
                  static_cast<GifByteType>(BlueOf(palette[i]))};
  }
  return GifMakeMapObject(count, colours.data());
}

void PutLoopBlock(GifFileType* gif) {
  static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop block");
  Check(EGifPutExtensionBlock(gif, sizeof kApp, kApp), "loop block");
  Check(EGifPutExtensionBlock(gif, sizeof kForever, kForever), "loop block");
  Check(EGifPutExtensionTrailer(gif), "loop block");
}

void PutFrame(GifFileType* gif, const IndexedPicture& picture, const IndexedFrame& frame,
              const GifOptions& options) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = frame.delayMs / 10;
  control.TransparentColor = options.transparentIndex.value_or(NO_TRANSPARENT_COLOR);
  GifByteType block[4];
  size_t length = EGifGCBToExtension(&control, block);
  Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block),
        "control block");
  Check(EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr),
        "image descriptor");
  std::vector<GifPixelType> row(picture.width);
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(frame.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width,
                picture.width, row.begin());
    Check(EGifPutLine(gif, row.data(), picture.width), "pixels");
  }
}

}  // namespace

Bytes EncodeGif(const IndexedPicture& picture, const GifOptions& options) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
  if (!gif) throw std::runtime_error("GIF writer: cannot open");
  EGifSetGifVersion(gif, true);
  ColorMapObject* palette = MakePalette(picture.palette);
  try {
    Check(EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, palette), "screen");
    if (options.loop) PutLoopBlock(gif);
    for (const auto& frame : picture.frames) PutFrame(gif, picture, frame, options);
  } catch (...) {
    GifFreeMapObject(palette);
    EGifCloseFile(gif, &error);
    throw;
  }
  GifFreeMapObject(palette);
  if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error("GIF writer: close");
  return out;
}

}  // namespace velkaro::assettool
