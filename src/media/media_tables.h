#pragma once
// The browser's build has no picture decoders and no font renderer: every
// picture it can be asked to decode is one of the game's own, and every text
// it draws is made of a known set of characters. A native tool decodes those
// pictures and renders those glyphs with the real libraries at build time
// and writes them as these tables, which the browser's media library serves
// behind the same decode and text interfaces.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velkaro::media_tables {

// Names picture bytes: FNV-1a over every byte (the built-in pictures are few
// and known, so length and this hash tell them apart).
constexpr uint64_t BytesHash(std::span<const uint8_t> bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

struct TableFrame {
  int displayMs;
  const uint32_t* pixels;  // width * height, as the decoder made them
};

struct TablePicture {
  uint64_t bytesHash;
  size_t byteCount;
  int width, height;
  int frameCount;
  const TableFrame* frames;
};

struct TableGlyph {
  char32_t cp;
  int width, rows, left, top, advance;
  const uint8_t* bits;  // width * rows, 1 where the glyph has ink
};

// One typeface name at one pixel height: its line cell and its glyphs,
// ascending by code point.
struct TableFace {
  const char* family;  // UTF-8, as the game names it
  int pixels;
  int lineHeight, baseline;
  int glyphCount;
  const TableGlyph* glyphs;
};

std::span<const TablePicture> Pictures();
std::span<const TableFace> Faces();

}  // namespace velkaro::media_tables
