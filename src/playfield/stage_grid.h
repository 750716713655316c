#pragma once
// A uniform grid of cells over the stage that lists, per cell, the collidable
// objects whose rectangle touches it. Objects beyond the stage go to the edge
// cells, so a query for any rectangle still finds every object that meets it.

#include <vector>

#include "playfield/rect.h"

namespace velkaro {

struct StageSlot;

struct GridCells {
  int c0 = 0, r0 = 0, c1 = -1, r1 = -1;  // inclusive; empty when c1 < c0
  bool Empty() const { return c1 < c0; }
  bool operator==(const GridCells&) const = default;
};

class SpatialGrid {
 public:
  static constexpr int kCell = 32;
  SpatialGrid(int width, int height);

  GridCells CellsOf(const Rect& r) const;
  // Moves `slot` from the cells `from` to the cells `to`.
  void Place(StageSlot* slot, const GridCells& from, const GridCells& to);
  // Appends every slot listed in the cells that `cells` names (duplicates possible).
  void Gather(const GridCells& cells, std::vector<StageSlot*>& out) const;

 private:
  int columns_, rows_;
  std::vector<std::vector<StageSlot*>> cells_;
};

}  // namespace velkaro
