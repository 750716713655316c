// The headless runner under node (the browser's build): the frame's SHA-256
// comes from node's own crypto, over the same RGB bytes the native runner
// hashes, so both records can be compared to the letter.
#include <emscripten.h>

#include <iostream>
#include <vector>

#include "frame_io.h"

namespace velkaro::headless {
namespace {

// clang-format off
EM_JS(void, NodeSha256Hex, (const uint8_t* bytes, int length, char* hex), {
  const digest = require('crypto').createHash('sha256')
      .update(HEAPU8.subarray(bytes, bytes + length)).digest('hex');
  stringToUTF8(digest, hex, 65);
});
// clang-format on

}  // namespace

bool WriteFramePng(const std::string& path, const uint32_t*, int, int) {
  std::cerr << "velkaro-headless: " << path << ": snapshots are made by the native runner\n";
  return false;
}

std::string FrameSha256(const uint32_t* frame, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    rgb[i * 3] = static_cast<uint8_t>(frame[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(frame[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(frame[i]);
  }
  char hex[65] = {};
  NodeSha256Hex(rgb.data(), static_cast<int>(rgb.size()), hex);
  return hex;
}

}  // namespace velkaro::headless
