#pragma once
// Reading fixed-width integers out of file bytes: the hand-parsed picture
// formats and the sound formats. Callers check the length first.

#include <cstdint>
#include <cstring>
#include <span>

namespace velkaro {

using ByteSpan = std::span<const uint8_t>;

inline bool StartsWith(ByteSpan bytes, const char* magic, size_t n) {
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

inline uint16_t ReadU16(ByteSpan b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t ReadU32(ByteSpan b, size_t at) {
  return static_cast<uint32_t>(ReadU16(b, at)) | (static_cast<uint32_t>(ReadU16(b, at + 2)) << 16);
}
inline int32_t ReadI32(ByteSpan b, size_t at) {
  return static_cast<int32_t>(ReadU32(b, at));
}

// Big-endian, as MIDI files store their lengths.
inline uint16_t ReadU16Be(ByteSpan b, size_t at) {
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}
inline uint32_t ReadU32Be(ByteSpan b, size_t at) {
  return (static_cast<uint32_t>(ReadU16Be(b, at)) << 16) | ReadU16Be(b, at + 2);
}

}  // namespace velkaro
