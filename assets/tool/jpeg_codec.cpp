/*
 * Converts between RgbaImage and in-memory JPEG bytes through libjpeg. Encoding writes RGB without
 * chroma subsampling and drops alpha; decoding sets every pixel's alpha to 255. Each function
 * routes libjpeg errors back to its setjmp, which destroys the codec object and throws.
 */
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <stdexcept>

#include "encoders.h"

namespace velkaro::assettool {
namespace {

// libjpeg would exit the process on an error; jump back and throw instead.
struct ErrorTrap {
  // This must stay the first member: info->err points at it, and OnError casts that pointer back
  // to ErrorTrap.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

}  // namespace

Bytes EncodeJpeg(const RgbaImage& image, int quality) {
  jpeg_compress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // A nonzero return means OnError jumped back. Freeing is fine here even before jpeg_mem_dest,
  // since buffer starts as null.
  if (setjmp(trap.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw std::runtime_error("JPEG writer failed");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = image.width;
  info.image_height = image.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Full-resolution chroma keeps the stated sky and sea colours exact enough.
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  // Computes Huffman tables fitted to this image, for a smaller file at the cost of an extra pass.
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < image.width; ++x) {
      // Each jpeg_write_scanlines call advances next_scanline by one, so rows go top to bottom.
      uint32_t p = image.At(x, static_cast<int>(info.next_scanline));
      row[x * 3] = RedOf(p), row[x * 3 + 1] = GreenOf(p), row[x * 3 + 2] = BlueOf(p);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocated the buffer with malloc, so it is copied out and then freed.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

RgbaImage DecodeJpeg(const Bytes& bytes) {
  jpeg_decompress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = OnError;
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error("JPEG reader failed");
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), bytes.size());
  jpeg_read_header(&info, TRUE);
  // Asking for RGB output after reading the header makes greyscale input come out as three
  // samples, matching the row size.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  RgbaImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
  while (info.output_scanline < info.output_height) {
    int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < image.width; ++x)
      image.At(x, y) = 0xFF000000u | MakeRgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

}  // namespace velkaro::assettool
