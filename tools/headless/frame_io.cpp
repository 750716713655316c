#include "frame_io.h"

#include <openssl/evp.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace velkaro::headless {
namespace {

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
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> row = RgbRow(frame + static_cast<size_t>(y) * width, width);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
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
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace velkaro::headless
