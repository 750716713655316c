#pragma once
// The collision index: for every (layer, type value) group of collidable
// objects, a uniform grid of cells over the stage listing the objects whose
// rectangle touches each cell. A moving object asks only the groups of its own
// layer with another type value, so falling mines never look at each other.
// Objects beyond the stage go to the edge cells, so a query for any rectangle
// still finds every object that meets it.

#include <cstdint>
#include <vector>

#include "media/rect.h"

namespace velkaro {

struct StageSlot;

struct GridCells {
  int c0 = 0, r0 = 0, c1 = -1, r1 = -1;  // inclusive; empty when c1 < c0
  bool operator==(const GridCells&) const = default;
};

// What the collision filter reads of an object, kept densely for the cache.
struct GridEntry {
  int id = 0, layer = 0, type = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  StageSlot* slot = nullptr;
  bool Meets(const Rect& r) const {
    return left < r.Right() && r.left < right && top < r.Bottom() && r.top < bottom;
  }
};

// Where an object is filed; held by the object.
struct GridHandle {
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t entry = kNone;
  int group = -1;
  GridCells cells;
};

class CollisionIndex {
 public:
  static constexpr int kCell = 16;
  // Beyond this many (layer, type) groups the rest share one mixed group.
  static constexpr size_t kMaxGroups = 16;
  CollisionIndex(int width, int height);

  // Files (or refiles) an object with its settings and rectangle.
  void Update(GridHandle& h, StageSlot* slot, int id, int layer, int type, const Rect& rect);
  void Remove(GridHandle& h);

  // Calls fn(const GridEntry&) for every object filed under `layer` with a type
  // value other than `type` whose cells meet `area`; an object spanning several
  // cells may come several times. The caller still checks layer and type (the
  // mixed group holds any) and the rectangle.
  template <class Fn>
  void ForEachOther(int layer, int type, const Rect& area, Fn&& fn) const {
    const GridCells cells = CellsOf(area);
    for (const Group& g : groups_) {
      if (!g.mixed && (g.layer != layer || g.type == type)) continue;
      for (int r = cells.r0; r <= cells.r1; ++r)
        for (int c = cells.c0; c <= cells.c1; ++c)
          for (uint32_t e : g.cells[static_cast<size_t>(r) * columns_ + c]) fn(entries_[e]);
    }
  }

 private:
  struct Group {
    int layer = 0, type = 0;
    bool mixed = false;
    std::vector<std::vector<uint32_t>> cells;
  };
  GridCells CellsOf(const Rect& r) const;
  int GroupOf(int layer, int type);
  void Place(uint32_t entry, int fromGroup, const GridCells& from, int toGroup,
             const GridCells& to);

  int columns_, rows_;
  std::vector<Group> groups_;
  std::vector<GridEntry> entries_;
  std::vector<uint32_t> free_;
};

}  // namespace velkaro
