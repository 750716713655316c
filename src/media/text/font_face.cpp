#include "media/text/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace velkaro {

namespace {

// Letters of the game's own texts: a face without them cannot show the game.
constexpr char32_t kChineseProbe[] = {U'得', U'分', U'按', U'游', U'戏'};

// Glyphs that fill the line cell of a Song face: a digit and a 'g' (the
// embedded half-width cells are full height), a Chinese letter and a
// full-width bracket.
constexpr char32_t kCellProbe[] = {U'0', U'g', U'国', U'（'};

bool Ink(const FT_Bitmap& bitmap, const unsigned char* row, unsigned x) {
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] >> (7 - (x & 7))) & 1;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) return row[x] >= 128;
  return false;
}

void CopyBitmap(const FT_Bitmap& bitmap, MonoGlyph& glyph) {
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.bits.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
  const unsigned char* first = bitmap.buffer;
  if (bitmap.pitch < 0) first -= static_cast<ptrdiff_t>(bitmap.pitch) * (glyph.rows - 1);
  for (int y = 0; y < glyph.rows; ++y) {
    const unsigned char* row = first + static_cast<ptrdiff_t>(bitmap.pitch) * y;
    for (int x = 0; x < glyph.width; ++x)
      glyph.bits[static_cast<size_t>(y) * glyph.width + x] = Ink(bitmap, row, x);
  }
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index, std::string& error) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "velkaro: the FreeType library could not be started";
    return nullptr;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &face) != 0) {
    FT_Done_FreeType(library);
    error = "velkaro: cannot open the font file " + path;
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(library, face));
}

FontFace::~FontFace() {
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

bool FontFace::Covers(char32_t cp) const {
  return FT_Get_Char_Index(face_, cp) != 0;
}

const LineCell& FontFace::CellAt(int pixels) {
  auto it = cells_.find(pixels);
  if (it == cells_.end()) it = cells_.emplace(pixels, MeasureCell(pixels)).first;
  return it->second;
}

// The highest glyph top is the baseline, the lowest glyph bottom ends the
// line, and a line is never shorter than the pixel size. The Song face's
// embedded cells give 12 rows with the baseline 11 down at 12 pixels, and 16
// rows with the baseline 14 down at 16 pixels.
LineCell FontFace::MeasureCell(int pixels) {
  int above = 0, below = 0;
  for (char32_t cp : kCellProbe) {
    if (!Covers(cp)) continue;
    const MonoGlyph& g = GlyphAt(pixels, cp);
    if (g.rows == 0) continue;
    above = std::max(above, g.top);
    below = std::max(below, g.rows - g.top);
  }
  if (above == 0) above = pixels;
  return LineCell{std::max(pixels, above + below), above};
}

const MonoGlyph& FontFace::GlyphAt(int pixels, char32_t cp) {
  auto key = std::make_pair(pixels, cp);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) it = glyphs_.emplace(key, LoadGlyph(pixels, cp)).first;
  return it->second;
}

// Embedded bitmaps are taken when the face has a strike of this size; other
// sizes are drawn from the outlines, monochrome too.
MonoGlyph FontFace::LoadGlyph(int pixels, char32_t cp) {
  MonoGlyph glyph;
  if (selectedPixels_ != pixels) {
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) return glyph;
    selectedPixels_ = pixels;
  }
  FT_UInt index = FT_Get_Char_Index(face_, cp);
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
    return glyph;
  FT_GlyphSlot slot = face_->glyph;
  CopyBitmap(slot->bitmap, glyph);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  return glyph;
}

bool ShowsChinese(const FontFace& face) {
  return std::all_of(std::begin(kChineseProbe), std::end(kChineseProbe),
                     [&](char32_t cp) { return face.Covers(cp); });
}

namespace {

FcPattern* SongPattern(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  // The asked family first; then the Song/Ming faces that stand in for it.
  for (const char* name : {family.c_str(), "SimSun", "AR PL UMing CN", "AR PL UMing TW"})
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

bool HasChineseLetters(FcCharSet* charset) {
  return std::all_of(std::begin(kChineseProbe), std::end(kChineseProbe),
                     [&](char32_t cp) { return FcCharSetHasChar(charset, cp); });
}

// The characters of `needed` that `charset` lacks, each once, in code order
// (digits and Latin letters first, which is what a reader checks first).
std::u32string Lacking(FcCharSet* charset, std::u32string_view needed) {
  std::u32string missing;
  for (char32_t cp : needed) {
    if (cp != U'\n' && cp != U'\r' && !FcCharSetHasChar(charset, cp)) missing += cp;
  }
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  return missing;
}

std::string FamilyOf(FcPattern* font) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return "unnamed";
  return reinterpret_cast<const char*>(family);
}

}  // namespace

FaceSearch FindFaceShowing(const std::string& family, std::u32string_view needed) {
  FaceSearch search;
  if (!FcInit()) return search;
  FcPattern* pattern = SongPattern(family);
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  for (int i = 0; fonts && i < fonts->nfont && !search.found; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcCharSet* charset = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !HasChineseLetters(charset) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
      continue;
    std::u32string missing = Lacking(charset, needed);
    if (missing.empty()) {
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      search.found = FontLocation{reinterpret_cast<const char*>(file), index};
    } else if (search.nearest.empty()) {
      search.nearest = FamilyOf(font);
      search.missing = std::move(missing);
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return search;
}

std::optional<FontLocation> FindChineseFace(const std::string& family) {
  return FindFaceShowing(family, {}).found;
}

}  // namespace velkaro
