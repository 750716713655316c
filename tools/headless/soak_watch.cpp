#include "soak_watch.h"

#include <algorithm>
#include <charconv>

namespace velkaro::headless {
namespace {

// The counter shows eight digits; anything else (no counter yet) counts as 0.
uint64_t ReadCount(std::string_view text) {
  uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void SoakWatch::CheckIds(const std::vector<ObjectId>& ids) {
  std::vector<ObjectId> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  // An id not there last tick is new, and a new id must be above every earlier one.
  for (ObjectId id : sorted) {
    if (std::binary_search(previous_.begin(), previous_.end(), id)) continue;
    if (id <= highest_) figures_.idsIncreasing = false;
    highest_ = std::max(highest_, id);
  }
  previous_.swap(sorted);
}

void SoakWatch::Observe(const std::vector<ObjectId>& ids, const Census& census,
                        std::string_view killText) {
  CheckIds(ids);
  SoakFigures& f = figures_;
  f.peakObjects = std::max(f.peakObjects, census.objects);
  f.peakSubmarines = std::max(f.peakSubmarines, census.submarines);
  f.peakMines = std::max(f.peakMines, census.mines);
  f.peakBullets = std::max(f.peakBullets, census.bullets);
  f.peakExplosions = std::max(f.peakExplosions, census.explosions);
  if (census.submarines > kSubmarinesAtStart + ReadCount(killText)) ++f.ticksOverSubmarineBound;
}

}  // namespace velkaro::headless
