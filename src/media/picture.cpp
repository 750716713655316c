/*
 * Builds each frame's drawing data once its pixels are final: a bit mask of solid pixels with its
 * bounding box and flags, then each row's runs of solid pixels read back from that mask. Finish
 * sets wordsPerRow first because both passes index the mask with it, and FindRuns must follow
 * FindSolids.
 */
#include "media/picture.h"

#include <algorithm>

namespace velkaro {

namespace {

void FindSolids(Frame& f, int width, int height, int wordsPerRow) {
  f.solidRows.assign(static_cast<size_t>(wordsPerRow) * height, 0);
  f.anyPartial = false;
  f.anySolid = false;
  // The box starts inverted, with left at width and right at 0, so the first solid pixel sets
  // every edge; with no solid pixel, left and top are zeroed below, giving an empty box.
  f.solidLeft = width, f.solidTop = height, f.solidRight = 0, f.solidBottom = 0;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = f.pixels.data() + static_cast<size_t>(y) * width;
    uint64_t* bits = f.solidRows.data() + static_cast<size_t>(y) * wordsPerRow;
    for (int x = 0; x < width; ++x) {
      if (!f.IsSolid(row[x])) continue;
      bits[x >> 6] |= uint64_t{1} << (x & 63);
      f.anySolid = true;
      if (TransparencyOf(row[x]) != 0) f.anyPartial = true;
      f.solidLeft = std::min(f.solidLeft, x), f.solidRight = std::max(f.solidRight, x + 1);
      f.solidTop = std::min(f.solidTop, y), f.solidBottom = y + 1;
    }
  }
  if (!f.anySolid) f.solidLeft = f.solidTop = 0;
}

void FindRuns(Frame& f, int width, int height, int wordsPerRow) {
  f.runs.clear();
  f.runStart.assign(1, 0);
  f.runStart.reserve(static_cast<size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    const uint64_t* bits = f.solidRows.data() + static_cast<size_t>(y) * wordsPerRow;
    auto solid = [&](int x) { return (bits[x >> 6] >> (x & 63)) & 1u; };
    for (int x = 0; x < width;) {
      if (!solid(x)) {
        ++x;
        continue;
      }
      const int begin = x;
      while (x < width && solid(x)) ++x;
      f.runs.push_back(Frame::Run{begin, x});
    }
    // This is pushed even for rows without runs, so runStart holds height + 1 entries.
    f.runStart.push_back(static_cast<uint32_t>(f.runs.size()));
  }
}

}  // namespace

void Picture::Finish() {
  wordsPerRow = (width + 63) / 64;
  for (auto& f : frames) {
    FindSolids(f, width, height, wordsPerRow);
    FindRuns(f, width, height, wordsPerRow);
  }
}

}  // namespace velkaro
