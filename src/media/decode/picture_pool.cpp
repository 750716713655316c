// One decoded picture per (bytes, settings) while anyone holds it: objects
// that are given the same picture bytes share one picture and its masks.

#include "media/decode/picture_pool.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkaro {
namespace {

// Holds its own copy of the bytes so that a hash match can be confirmed by a full comparison. The
// weak_ptr means the pool itself never keeps a picture alive.
struct SharedEntry {
  std::vector<uint8_t> bytes;
  std::optional<Rgb> transparent;
  bool topLeft = false;
  std::weak_ptr<const Picture> picture;

  bool Matches(std::span<const uint8_t> b, std::optional<Rgb> t, bool tl) const {
    return topLeft == tl && transparent == t &&
           std::equal(bytes.begin(), bytes.end(), b.begin(), b.end());
  }
};

using SharedTable = std::unordered_multimap<size_t, SharedEntry>;

// A single table shared by every call, created on first use.
SharedTable& Table() {
  static SharedTable table;
  return table;
}

size_t HashOf(std::span<const uint8_t> bytes) {
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return std::hash<std::string_view>{}(view);
}

// Drops the entries whose pictures nobody holds any more.
void ForgetExpired(SharedTable& table) {
  for (auto it = table.begin(); it != table.end();) {
    it = it->second.picture.expired() ? table.erase(it) : std::next(it);
  }
}

}  // namespace

PicturePtr DecodePictureShared(std::span<const uint8_t> bytes, std::optional<Rgb> transparent,
                               bool topLeftIsTransparent) {
  // Only the low 24 bits are kept. Settings that differ only in the top byte therefore share one
  // entry, and DecodePicture receives the masked value.
  if (transparent) *transparent &= 0xFFFFFFu;
  SharedTable& table = Table();
  size_t hash = HashOf(bytes);
  auto [first, last] = table.equal_range(hash);
  // Equal hashes may belong to different bytes or settings, so each candidate is checked with
  // Matches. An entry whose picture has already been released is passed over.
  for (auto it = first; it != last; ++it) {
    if (!it->second.Matches(bytes, transparent, topLeftIsTransparent)) continue;
    if (PicturePtr held = it->second.picture.lock()) return held;
  }
  // A failed decode is not recorded, so the same bad bytes are decoded again on every call.
  PicturePtr picture = DecodePicture(bytes, transparent, topLeftIsTransparent);
  if (!picture) return nullptr;
  // Pruning happens only when a new entry is added, and it walks the whole table. This also
  // removes any expired entry for these same bytes.
  ForgetExpired(table);
  table.emplace(hash, SharedEntry{std::vector<uint8_t>(bytes.begin(), bytes.end()), transparent,
                                  topLeftIsTransparent, picture});
  return picture;
}

}  // namespace velkaro
