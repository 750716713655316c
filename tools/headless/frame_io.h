#pragma once
// Saving and hashing composed frames (0x00RRGGBB pixels).

#include <cstdint>
#include <string>

namespace velkaro::headless {

bool WriteFramePng(const std::string& path, const uint32_t* frame, int width, int height);
// SHA-256 of the frame's RGB bytes, row by row, as lowercase hex.
std::string FrameSha256(const uint32_t* frame, int width, int height);

}  // namespace velkaro::headless
