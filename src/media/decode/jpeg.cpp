// JPEG through libjpeg into RGB. The library's default error handler ends
// the process; ours jumps back and gives no picture instead.

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared before it
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "media/decode/formats.h"

namespace velkaro::decode_detail {
namespace {

// Progressive files with thousands of scans cost time without adding
// anything a picture needs; refuse them.
constexpr int kMaxScans = 1000;

struct ErrorManager {
  jpeg_error_mgr base;  // first, so that the library's pointer is ours too
  jmp_buf jump;
};

void JumpOnError(j_common_ptr info) {
  longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void StayQuiet(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
  auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
  if (decoder->input_scan_number > kMaxScans) JumpOnError(info);
}

// Adobe files store CMYK inverted: a stored 255 means no ink.
uint32_t FromCmyk(const uint8_t* c) {
  return MakeRgb(c[0] * c[3] / 255, c[1] * c[3] / 255, c[2] * c[3] / 255);
}

void StoreRow(const j_decompress_ptr info, const uint8_t* row, uint32_t* out) {
  bool cmyk = info->out_color_space == JCS_CMYK;
  for (JDIMENSION x = 0; x < info->output_width; ++x) {
    const uint8_t* c = row + x * info->output_components;
    out[x] = cmyk ? FromCmyk(c) : MakeRgb(c[0], c[1], c[2]);
  }
}

void ChooseOutput(j_decompress_ptr info) {
  bool inked = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = inked ? JCS_CMYK : JCS_RGB;
}

// Progressive and multi-scan files keep the coefficients of the whole picture
// while the scans arrive. Those buffers and our pixels together stay within
// the picture memory limit: the library has no backing store, so asking for
// more makes it fail before it allocates anything.
void LimitLibraryMemory(jpeg_decompress_struct& info) {
  const int64_t pixelBytes = int64_t{info.image_width} * info.image_height * 4;
  info.mem->max_memory_to_use =
      static_cast<long>(std::max<int64_t>(kMaxPictureBytes - pixelBytes, 1));
}

// The part that may longjmp: the picture and the row buffer are owned by
// the caller, so no destructor is skipped.
bool ReadJpeg(jpeg_decompress_struct& info, ErrorManager& errors, jpeg_progress_mgr& progress,
              Bytes bytes, std::optional<Picture>& picture, std::vector<uint8_t>& row) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&info);  // clears everything but the error manager
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!SizeAllowed(info.image_width, info.image_height)) return false;
  ChooseOutput(&info);
  LimitLibraryMemory(info);
  jpeg_start_decompress(&info);
  picture = MakeSingleFrame(info.output_width, info.output_height, 0);
  if (!picture) return false;
  row.resize(static_cast<size_t>(info.output_width) * info.output_components);
  uint32_t* out = picture->frames[0].pixels.data();
  while (info.output_scanline < info.output_height) {
    uint8_t* rows[] = {row.data()};
    JDIMENSION y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    StoreRow(&info, row.data(), out + static_cast<size_t>(y) * info.output_width);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::optional<Picture> DecodeJpeg(Bytes bytes) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpOnError;
  errors.base.output_message = StayQuiet;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = LimitScans;
  std::optional<Picture> picture;
  std::vector<uint8_t> row;
  bool ok = ReadJpeg(info, errors, progress, bytes, picture, row);
  jpeg_destroy_decompress(&info);
  if (!ok) return std::nullopt;
  return picture;
}

}  // namespace velkaro::decode_detail
