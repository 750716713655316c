/*
 * Keeps a coarse index of which slots overlap which 32-pixel cells. CellsOf maps a rectangle to an
 * inclusive cell range, Place moves a slot between ranges, and Gather collects candidates. The
 * grid keeps no per-slot record, so the caller must pass each slot's current range as `from`.
 */
#include "playfield/stage_grid.h"

#include <algorithm>

namespace velkaro {

namespace {
// Floor division for positive b: FloorDiv(-1, 32) is -((31 + 1) / 32) = -1, where plain / would
// give 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }
}  // namespace

// A width of 600 gives (600 + 31) / 32 = 19 columns; even a zero size gets one row and one column.
SpatialGrid::SpatialGrid(int width, int height)
    : columns_(std::max(1, (width + kCell - 1) / kCell)),
      rows_(std::max(1, (height + kCell - 1) / kCell)),
      cells_(static_cast<size_t>(columns_) * rows_) {}

GridCells SpatialGrid::CellsOf(const Rect& r) const {
  if (r.Empty()) return {};
  auto col = [&](int x) { return std::clamp(FloorDiv(x, kCell), 0, columns_ - 1); };
  auto row = [&](int y) { return std::clamp(FloorDiv(y, kCell), 0, rows_ - 1); };
  // Right() and Bottom() are exclusive, hence the -1. Clamping puts any part beyond the stage into
  // the edge cells.
  return GridCells{col(r.left), row(r.top), col(r.Right() - 1), row(r.Bottom() - 1)};
}

// Removal swaps the slot with the cell's last entry, so the order within a cell is not kept.
void SpatialGrid::Place(StageSlot* slot, const GridCells& from, const GridCells& to) {
  if (from == to) return;
  for (int r = from.r0; r <= from.r1; ++r)
    for (int c = from.c0; c <= from.c1; ++c) {
      auto& cell = cells_[static_cast<size_t>(r) * columns_ + c];
      auto it = std::find(cell.begin(), cell.end(), slot);
      if (it != cell.end()) {
        *it = cell.back();
        cell.pop_back();
      }
    }
  for (int r = to.r0; r <= to.r1; ++r)
    for (int c = to.c0; c <= to.c1; ++c) cells_[static_cast<size_t>(r) * columns_ + c].push_back(slot);
}

void SpatialGrid::Gather(const GridCells& cells, std::vector<StageSlot*>& out) const {
  for (int r = cells.r0; r <= cells.r1; ++r)
    for (int c = cells.c0; c <= cells.c1; ++c) {
      const auto& cell = cells_[static_cast<size_t>(r) * columns_ + c];
      out.insert(out.end(), cell.begin(), cell.end());
    }
}

}  // namespace velkaro
