#pragma once
// Watches a long run tick by tick: the peaks of what is on the stage, that
// every new object gets an id above all earlier ones, and that submarines stay
// within what the rules allow (ten at the start of a game, at most one more
// per kill, since a kill brings one or two and leaving brings exactly one).

#include <cstdint>
#include <string_view>
#include <vector>

#include "census.h"

namespace velkaro::headless {

struct SoakFigures {
  size_t peakObjects = 0, peakSubmarines = 0, peakMines = 0, peakBullets = 0, peakExplosions = 0;
  bool idsIncreasing = true;
  uint64_t ticksOverSubmarineBound = 0;
};

class SoakWatch {
 public:
  static constexpr size_t kSubmarinesAtStart = 10;

  // `ids` as the stage lists them; `killText` the kill counter's text.
  void Observe(const std::vector<ObjectId>& ids, const Census& census, std::string_view killText);
  const SoakFigures& Figures() const { return figures_; }

 private:
  void CheckIds(const std::vector<ObjectId>& ids);

  SoakFigures figures_;
  std::vector<ObjectId> previous_;  // sorted ids of the last observed tick
  ObjectId highest_ = 0;
};

}  // namespace velkaro::headless
