// Our own writers for the two simple formats: a 16-colour bitmap and PCM WAV.
#include <stdexcept>
#include <string_view>

#include "encoders.h"

namespace velkaro::assettool {
namespace {

// Writes the low 16 bits little-endian, low byte first, as BMP and RIFF headers need.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(v & 255);
  out.push_back((v >> 8) & 255);
}
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(Bytes& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

}  // namespace

Bytes EncodeBmp4(const IndexedPicture& picture) {
  if (picture.palette.size() > 16) throw std::runtime_error("BMP: more than 16 colours");
  // Each row holds two pixels per byte and is padded to a multiple of 4 bytes. A width of 15 needs
  // 60 bits, which rounds up to 2 words, giving 8 bytes.
  const uint32_t stride = ((picture.width * 4 + 31) / 32) * 4;
  // The 14-byte file header, the 40-byte info header and sixteen 4-byte palette entries make 118
  // bytes.
  const uint32_t headers = 14 + 40 + 16 * 4;
  const uint32_t imageSize = stride * picture.height;
  Bytes out;
  PutTag(out, "BM");
  Put32(out, headers + imageSize);
  Put32(out, 0);
  Put32(out, headers);
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, picture.width);
  Put32(out, picture.height);  // positive: rows stored bottom-up
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // no compression
  Put32(out, imageSize);
  Put32(out, 2835), Put32(out, 2835);  // 72 dpi
  // Sixteen palette entries are stored; 0 means all are important.
  Put32(out, 16), Put32(out, 0);
  for (size_t i = 0; i < 16; ++i) {
    // Unused entries are padded with black, and each entry is stored blue, green, red, then a zero
    // byte.
    Rgb c = i < picture.palette.size() ? picture.palette[i] : 0;
    out.push_back(BlueOf(c)), out.push_back(GreenOf(c)), out.push_back(RedOf(c)), out.push_back(0);
  }
  const auto& pixels = picture.frames.at(0).pixels;
  for (int y = picture.height - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < picture.width; ++x) {
      uint8_t index = pixels[static_cast<size_t>(y) * picture.width + x];
      // The even pixel takes the high nibble, so pixels 0 and 1 with indices 3 and 5 pack into
      // 0x35.
      row[x / 2] |= (x % 2 == 0) ? index << 4 : index;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  Bytes out;
  PutTag(out, "RIFF");
  // The RIFF size counts everything after its own field: 4 bytes for "WAVE", 24 for the fmt chunk
  // and 8 for the data chunk header, which is 36 plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, sampleRate);
  // For one channel of 16-bit samples, the byte rate is twice the sample rate and each frame is 2
  // bytes.
  Put32(out, sampleRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace velkaro::assettool
