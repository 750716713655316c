/*
 * Rectangles with half-open edges: a width or height of 0 or less is empty, and touching
 * rectangles do not overlap.
 */
#pragma once

#include <algorithm>

namespace velkaro {

// A rectangle of whole pixels: [left, left + width) x [top, top + height).
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  Rect Intersect(const Rect& o) const {
    int l = std::max(left, o.left), t = std::max(top, o.top);
    int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    // Disjoint or merely touching rectangles give the default empty Rect: {0,0,4,4} and {4,0,2,2}
    // both reach column 4, so r equals l.
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
  }
  Rect Union(const Rect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    int l = std::min(left, o.left), t = std::min(top, o.top);
    return Rect{l, t, std::max(Right(), o.Right()) - l, std::max(Bottom(), o.Bottom()) - t};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace velkaro
