// Icon and cursor files: the largest image of the directory, stored either
// as a bitmap with an AND mask or as a whole PNG file.

#include <algorithm>
#include <vector>

#include "media/decode/formats.h"

namespace velkaro::decode_detail {
namespace {

constexpr size_t kDirectoryStart = 6;
constexpr size_t kEntrySize = 16;
// A damaged best entry falls back to the next ones, but only a few: a
// directory of thousands of broken entries must not cost thousands of tries.
constexpr size_t kMaxTries = 4;

struct IconEntry {
  int64_t area = 0;
  int bitCount = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
};

IconEntry ReadEntry(Bytes bytes, size_t at) {
  int width = bytes[at] == 0 ? 256 : bytes[at];
  int height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
  return IconEntry{static_cast<int64_t>(width) * height, ReadU16(bytes, at + 6),
                   ReadU32(bytes, at + 8), ReadU32(bytes, at + 12)};
}

std::vector<IconEntry> LargestFirst(Bytes bytes) {
  size_t count = std::min<size_t>(ReadU16(bytes, 4), (bytes.size() - kDirectoryStart) / kEntrySize);
  std::vector<IconEntry> entries;
  for (size_t i = 0; i < count; ++i)
    entries.push_back(ReadEntry(bytes, kDirectoryStart + i * kEntrySize));
  std::stable_sort(entries.begin(), entries.end(), [](const IconEntry& a, const IconEntry& b) {
    return a.area != b.area ? a.area > b.area : a.bitCount > b.bitCount;
  });
  return entries;
}

std::optional<Picture> DecodeEntry(Bytes bytes, const IconEntry& entry) {
  if (entry.offset >= bytes.size()) return std::nullopt;
  Bytes image = bytes.subspan(entry.offset);
  image = image.first(std::min<size_t>(image.size(), entry.size));
  if (StartsWith(image, "\x89PNG\r\n\x1a\n", 8)) return DecodePng(image);
  return DecodeDib(image, true);
}

}  // namespace

bool LooksLikeIco(Bytes bytes) {
  if (bytes.size() < kDirectoryStart) return false;
  uint16_t type = ReadU16(bytes, 2);
  return ReadU16(bytes, 0) == 0 && (type == 1 || type == 2) && ReadU16(bytes, 4) > 0;
}

std::optional<Picture> DecodeIco(Bytes bytes) {
  std::vector<IconEntry> entries = LargestFirst(bytes);
  for (size_t i = 0; i < entries.size() && i < kMaxTries; ++i) {
    if (std::optional<Picture> picture = DecodeEntry(bytes, entries[i])) return picture;
  }
  return std::nullopt;
}

}  // namespace velkaro::decode_detail
