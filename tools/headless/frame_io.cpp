/*
 * Turns composed 0x00RRGGBB frames into a PNG file or a lowercase SHA-256 hex string. Both keep
 * only the red, green and blue bytes, so the unused top byte never changes the hash, and the hash
 * is fed one row at a time through RgbRow.
 */
#include "frame_io.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "writers/png_writer.h"

namespace velkaro::headless {
namespace {

// Packs one row as R, G, B bytes in that order; e.g. 0x00123456 becomes 0x12, 0x34, 0x56.
std::vector<uint8_t> RgbRow(const uint32_t* row, int width) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    out[x * 3] = static_cast<uint8_t>(row[x] >> 16);
    out[x * 3 + 1] = static_cast<uint8_t>(row[x] >> 8);
    out[x * 3 + 2] = static_cast<uint8_t>(row[x]);
  }
  return out;
}

}  // namespace

bool WriteFramePng(const std::string& path, const uint32_t* frame, int width, int height) {
  return writers::WriteFile(path, writers::EncodeRgbPng(frame, width, height, width));
}

std::string FrameSha256(const uint32_t* frame, int width, int height) {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> row = RgbRow(frame + static_cast<size_t>(y) * width, width);
    EVP_DigestUpdate(ctx.get(), row.data(), row.size());
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &length);
  static const char* kHex = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // Each digest byte becomes two hex digits, high nibble first, so 0xA5 gives "a5" and the
    // 32-byte SHA-256 gives 64 characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace velkaro::headless
