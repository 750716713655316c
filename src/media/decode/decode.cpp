/*
 * Decodes picture bytes of any supported format into a shared, finished Picture. The format is
 * chosen from the leading bytes, an unusable result is dropped, and each frame gets its
 * transparent colour before Finish runs. MakeSingleFrame builds a one-frame picture filled with
 * one value for the bitmap decoder.
 */
#include "media/decode/decode.h"

#include "media/decode/formats.h"

namespace velkaro {

using namespace decode_detail;

namespace {

// The fixed signatures are checked first, and the icon and PCX guesses come last.
std::optional<Picture> DecodeAnyFormat(Bytes bytes) {
  if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return DecodeGif(bytes);
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return DecodePng(bytes);
  if (StartsWith(bytes, "\xFF\xD8", 2)) return DecodeJpeg(bytes);
  if (StartsWith(bytes, "BM", 2)) return DecodeBmp(bytes);
  if (LooksLikeIco(bytes)) return DecodeIco(bytes);
  if (LooksLikePcx(bytes)) return DecodePcx(bytes);
  return std::nullopt;
}

void SetTransparentColours(Picture& picture, std::optional<Rgb> transparent, bool topLeft) {
  for (Frame& frame : picture.frames) {
    frame.transparentColour =
        topLeft ? std::optional<Rgb>(frame.pixels[0] & 0xFFFFFFu) : transparent;
  }
}

}  // namespace

std::optional<Picture> decode_detail::MakeSingleFrame(int64_t width, int64_t height,
                                                      uint32_t fill) {
  if (!SizeAllowed(width, height)) return std::nullopt;
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.frames.resize(1);
  // SizeAllowed has already bounded the sides, so width * height is taken as the pixel count.
  picture.frames[0].pixels.assign(static_cast<size_t>(width * height), fill);
  return picture;
}

PicturePtr DecodePicture(std::span<const uint8_t> bytes, std::optional<Rgb> transparent,
                         bool topLeftIsTransparent) {
  // Inputs under six bytes are refused before any format is tried.
  if (bytes.size() < 6) return nullptr;
  std::optional<Picture> picture = DecodeAnyFormat(bytes);
  if (!picture || !picture->Usable()) return nullptr;
  // Only the 24 colour bits are kept, matching the mask used for the top-left colour.
  if (transparent) *transparent &= 0xFFFFFFu;
  SetTransparentColours(*picture, transparent, topLeftIsTransparent);
  picture->Finish();
  return std::make_shared<const Picture>(std::move(*picture));
}

}  // namespace velkaro
