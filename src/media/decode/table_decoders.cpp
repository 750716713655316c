// The browser's GIF, PNG and JPEG "decoders": the built-in pictures decoded
// at build time by the real ones (media_tables.h). Bytes the table lacks are
// no picture, and say so loudly: a blank sprite would hide a missing entry.
#include <cstdio>

#include "media/decode/formats.h"
#include "media/media_tables.h"

namespace velkaro::decode_detail {
namespace {

std::optional<Picture> FromTable(Bytes bytes, const char* format) {
  const uint64_t hash = media_tables::BytesHash(bytes);
  for (const media_tables::TablePicture& entry : media_tables::Pictures()) {
    if (entry.byteCount != bytes.size() || entry.bytesHash != hash) continue;
    Picture picture;
    picture.width = entry.width;
    picture.height = entry.height;
    const size_t count = static_cast<size_t>(entry.width) * entry.height;
    for (int i = 0; i < entry.frameCount; ++i) {
      Frame frame;
      frame.pixels.assign(entry.frames[i].pixels, entry.frames[i].pixels + count);
      frame.displayMs = entry.frames[i].displayMs;
      picture.frames.push_back(std::move(frame));
    }
    return picture;
  }
  std::fprintf(stderr, "velkaro: a %s picture of %zu bytes is not among the built-in ones\n",
               format, bytes.size());
  return std::nullopt;
}

}  // namespace

std::optional<Picture> DecodeGif(Bytes bytes) {
  return FromTable(bytes, "GIF");
}

std::optional<Picture> DecodePng(Bytes bytes) {
  return FromTable(bytes, "PNG");
}

std::optional<Picture> DecodeJpeg(Bytes bytes) {
  return FromTable(bytes, "JPEG");
}

}  // namespace velkaro::decode_detail
