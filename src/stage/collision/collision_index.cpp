/*
 * Keeps a grid of 16-pixel cells for each (layer, type) group, holding indices into a dense
 * entries_ table whose freed slots are recycled through free_. Update fills an entry, picks its
 * group and cell span, and Place moves the index from the handle's old cells to the new ones. The
 * handle remembers where the object was filed, so the next Update or Remove can undo it.
 */
#include "stage/collision/collision_index.h"

#include <algorithm>

namespace velkaro {

namespace {
// Rounds toward minus infinity for positive b: FloorDiv(-17, 16) is -((15 + 17) / 16) = -2, where
// -17 / 16 would give -1.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((b - 1 - a) / b);
}
}  // namespace

// Rounds up so a partial last cell still exists, with at least one cell: a width of 100 gives (100
// + 15) / 16 = 7 columns.
CollisionIndex::CollisionIndex(int width, int height)
    : columns_(std::max(1, (width + kCell - 1) / kCell)),
      rows_(std::max(1, (height + kCell - 1) / kCell)) {}

GridCells CollisionIndex::CellsOf(const Rect& r) const {
  // The default span has c1 = -1, so every loop over it runs zero times.
  if (r.Empty()) return {};
  auto col = [&](int x) { return std::clamp(FloorDiv(x, kCell), 0, columns_ - 1); };
  auto row = [&](int y) { return std::clamp(FloorDiv(y, kCell), 0, rows_ - 1); };
  // The last pixel is Right() - 1, so left 10 with width 6 stays in column 0; clamping puts
  // off-stage parts into the edge cells.
  return GridCells{col(r.left), row(r.top), col(r.Right() - 1), row(r.Bottom() - 1)};
}

int CollisionIndex::GroupOf(int layer, int type) {
  for (size_t i = 0; i < groups_.size(); ++i) {
    const Group& g = groups_[i];
    if (!g.mixed && g.layer == layer && g.type == type) return static_cast<int>(i);
  }
  // From kMaxGroups on, new pairs share one mixed group, which is created with mixed set if none
  // exists yet.
  const bool full = groups_.size() >= kMaxGroups;
  if (full) {
    for (size_t i = 0; i < groups_.size(); ++i)
      if (groups_[i].mixed) return static_cast<int>(i);
  }
  Group g;
  g.layer = layer;
  g.type = type;
  g.mixed = full;
  g.cells.resize(static_cast<size_t>(columns_) * rows_);
  groups_.push_back(std::move(g));
  return static_cast<int>(groups_.size() - 1);
}

void CollisionIndex::Place(uint32_t entry, int fromGroup, const GridCells& from, int toGroup,
                           const GridCells& to) {
  if (fromGroup == toGroup && from == to) return;
  if (fromGroup >= 0) {
    auto& cells = groups_[static_cast<size_t>(fromGroup)].cells;
    for (int r = from.r0; r <= from.r1; ++r)
      for (int c = from.c0; c <= from.c1; ++c) {
        auto& cell = cells[static_cast<size_t>(r) * columns_ + c];
        auto it = std::find(cell.begin(), cell.end(), entry);
        if (it != cell.end()) {
          *it = cell.back();
          cell.pop_back();
        }
      }
  }
  if (toGroup < 0) return;
  auto& cells = groups_[static_cast<size_t>(toGroup)].cells;
  for (int r = to.r0; r <= to.r1; ++r)
    for (int c = to.c0; c <= to.c1; ++c)
      cells[static_cast<size_t>(r) * columns_ + c].push_back(entry);
}

void CollisionIndex::Update(GridHandle& h, StageSlot* slot, int id, int layer, int type,
                            const Rect& rect) {
  // An unfiled handle takes a recycled index if there is one, else a new slot at the end.
  if (h.entry == GridHandle::kNone) {
    if (free_.empty()) {
      h.entry = static_cast<uint32_t>(entries_.size());
      entries_.emplace_back();
    } else {
      h.entry = free_.back();
      free_.pop_back();
    }
  }
  entries_[h.entry] =
      GridEntry{id, layer, type, rect.left, rect.top, rect.Right(), rect.Bottom(), slot};
  const int group = GroupOf(layer, type);
  const GridCells cells = CellsOf(rect);
  Place(h.entry, h.group, h.cells, group, cells);
  h.group = group;
  h.cells = cells;
}

void CollisionIndex::Remove(GridHandle& h) {
  if (h.entry == GridHandle::kNone) return;
  Place(h.entry, h.group, h.cells, -1, GridCells{});
  entries_[h.entry] = GridEntry{};
  free_.push_back(h.entry);
  // Resetting the handle makes a second Remove do nothing.
  h = GridHandle{};
}

}  // namespace velkaro
