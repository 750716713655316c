#pragma once
// Pictures as the stage draws them: one or more frames of the same size.
//
// A pixel is 0xTTRRGGBB: TT is the transparency byte (0 opaque, 255 fully
// transparent), the low 24 bits the colour. Colours everywhere in the engine
// are 0x00RRGGBB.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velkaro {

using Rgb = uint32_t;  // 0x00RRGGBB

constexpr Rgb MakeRgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 255) << 16) | (static_cast<Rgb>(g & 255) << 8) |
         static_cast<Rgb>(b & 255);
}
constexpr int RedOf(uint32_t c) {
  return (c >> 16) & 255;
}
constexpr int GreenOf(uint32_t c) {
  return (c >> 8) & 255;
}
constexpr int BlueOf(uint32_t c) {
  return c & 255;
}
constexpr int TransparencyOf(uint32_t pixel) {
  return pixel >> 24;
}

struct Frame {
  std::vector<uint32_t> pixels;          // width * height, row by row
  std::optional<Rgb> transparentColour;  // pixels of this colour are not drawn
  int displayMs = 0;                     // GIF playback time of this frame

  // Built by Picture::Finish: one bit per solid pixel, 64 pixels per word,
  // `Picture::wordsPerRow` words per row. Bit i of word w is column w*64+i.
  std::vector<uint64_t> solidRows;
  bool anyPartial = false;  // some solid pixel has 0 < transparency < 255
  bool anySolid = false;
  // The smallest box holding every solid pixel, in picture coordinates
  // (empty without one): overlap tests start from it, not from the picture.
  int solidLeft = 0, solidTop = 0, solidRight = 0, solidBottom = 0;
  // Also built by Finish, for drawing: the runs of solid pixels, row by row;
  // those of row y are runs[runStart[y]] up to runs[runStart[y + 1]].
  struct Run {
    int begin, end;  // columns [begin, end)
  };
  std::vector<Run> runs;
  std::vector<uint32_t> runStart;

  bool IsSolid(uint32_t pixel) const {
    return TransparencyOf(pixel) != 255 &&
           !(transparentColour && (pixel & 0xFFFFFFu) == *transparentColour);
  }
};

struct Picture {
  int width = 0;
  int height = 0;
  int wordsPerRow = 0;
  std::vector<Frame> frames;

  bool Usable() const { return width > 0 && height > 0 && !frames.empty(); }
  bool SolidAt(int frame, int x, int y) const {
    const auto& f = frames[frame];
    return (f.solidRows[static_cast<size_t>(y) * wordsPerRow + (x >> 6)] >> (x & 63)) & 1u;
  }
  // Computes the solid masks and flags of every frame; call once after the
  // pixels and transparent colours are final.
  void Finish();
};

using PicturePtr = std::shared_ptr<const Picture>;

}  // namespace velkaro
