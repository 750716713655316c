#pragma once
// One FreeType face, drawn monochrome at whole pixel sizes, and the search for
// the Song face through fontconfig.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "media/text/glyph_source.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace velkaro {

class FontFace final : public GlyphSource {
 public:
  // Nullptr with `error` set when the file is no font FreeType can open.
  static std::unique_ptr<FontFace> Open(const std::string& path, int index, std::string& error);
  ~FontFace() override;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Covers(char32_t cp) const;
  const LineCell& CellAt(int pixels) override;
  const MonoGlyph& GlyphAt(int pixels, char32_t cp) override;

 private:
  FontFace(FT_LibraryRec_* library, FT_FaceRec_* face) : library_(library), face_(face) {}
  MonoGlyph LoadGlyph(int pixels, char32_t cp);
  LineCell MeasureCell(int pixels);

  FT_LibraryRec_* library_;
  FT_FaceRec_* face_;
  int selectedPixels_ = 0;
  std::map<int, LineCell> cells_;
  std::map<std::pair<int, char32_t>, MonoGlyph> glyphs_;
};

struct FontLocation {
  std::string path;
  int index = 0;
};

// The best installed face for `family` that shows Chinese text: `family`
// itself when installed, else a Song/Ming face, else any face with the
// Chinese letters. Nothing when fontconfig knows no such face.
std::optional<FontLocation> FindChineseFace(const std::string& family);

// What a search for a face that shows given characters came to.
struct FaceSearch {
  std::optional<FontLocation> found;
  // When nothing was found although faces with Chinese letters exist: the
  // family of the best of them and the characters it lacks.
  std::string nearest;
  std::u32string missing;
};

// As FindChineseFace, taking only a face that has every character of
// `needed` too (line breaks aside).
FaceSearch FindFaceShowing(const std::string& family, std::u32string_view needed);

// True when the face has the letters of the game's Chinese texts.
bool ShowsChinese(const FontFace& face);

}  // namespace velkaro
