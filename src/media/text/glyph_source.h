#pragma once
// Where the text renderer takes its letters from: a font face drawn by
// FreeType on the desktop, or the glyphs of that same face rendered at build
// time and built into the browser's program.

#include <cstdint>
#include <vector>

namespace velkaro {

// A glyph as 0/1 coverage bytes, placed relative to the pen and the baseline.
struct MonoGlyph {
  int width = 0, rows = 0;
  int left = 0, top = 0;  // bitmap origin: right of the pen, above the baseline
  int advance = 0;
  std::vector<uint8_t> bits;  // width * rows, 1 where the glyph has ink
};

// The line cell of a size: every line is `lineHeight` rows with its baseline
// `baseline` rows below its top.
struct LineCell {
  int lineHeight = 0;
  int baseline = 0;
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual const LineCell& CellAt(int pixels) = 0;
  virtual const MonoGlyph& GlyphAt(int pixels, char32_t cp) = 0;
};

}  // namespace velkaro
