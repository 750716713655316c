// The browser's text renderer: the glyph renderer fed by the glyphs the
// native build rendered with the real face (media_tables.h). A text with a
// character the table lacks is refused when the game starts, not drawn with
// a hole.
#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "media/media_tables.h"
#include "media/text/font_text_renderer.h"
#include "media/text/glyph_text_renderer.h"
#include "media/text/text_lines.h"

namespace velkaro {
namespace {

// Serves one family from the built-in tables. Each size and each (size, character) is looked up
// once and cached, so a miss is reported on stderr once and then gives a zero cell or an empty
// glyph.
class TableFaceSource final : public GlyphSource {
 public:
  explicit TableFaceSource(std::string family) : family_(std::move(family)) {}

  const LineCell& CellAt(int pixels) override {
    auto it = cells_.find(pixels);
    if (it != cells_.end()) return it->second;
    LineCell cell;
    if (const media_tables::TableFace* face = Find(pixels)) {
      cell = {face->lineHeight, face->baseline};
    } else {
      std::fprintf(stderr, "velkaro: no built-in glyphs of %s at %d pixels\n", family_.c_str(),
                   pixels);
    }
    // std::map keeps its nodes in place, so the reference returned stays valid while later entries
    // are added.
    return cells_.emplace(pixels, cell).first->second;
  }

  const MonoGlyph& GlyphAt(int pixels, char32_t cp) override {
    auto it = glyphs_.find({pixels, cp});
    if (it != glyphs_.end()) return it->second;
    MonoGlyph glyph;
    // Find yields null for a size the table lacks; Lookup passes that through as a miss.
    if (const media_tables::TableGlyph* g = Lookup(Find(pixels), cp)) {
      glyph = {g->width,
               g->rows,
               g->left,
               g->top,
               g->advance,
               std::vector<uint8_t>(g->bits, g->bits + static_cast<size_t>(g->width) * g->rows)};
    } else {
      std::fprintf(stderr, "velkaro: no built-in glyph U+%04X of %s at %d pixels\n",
                   static_cast<unsigned>(cp), family_.c_str(), pixels);
    }
    return glyphs_.emplace(std::pair{pixels, cp}, std::move(glyph)).first->second;
  }

  // A linear scan of every table face, done only on a cache miss.
  const media_tables::TableFace* Find(int pixels) const {
    for (const media_tables::TableFace& face : media_tables::Faces())
      if (face.family == family_ && face.pixels == pixels) return &face;
    return nullptr;
  }

  // Binary search, which needs each face's glyphs sorted by ascending code point; null when the
  // character or the face is absent.
  static const media_tables::TableGlyph* Lookup(const media_tables::TableFace* face, char32_t cp) {
    if (!face) return nullptr;
    const media_tables::TableGlyph* end = face->glyphs + face->glyphCount;
    const media_tables::TableGlyph* at = std::lower_bound(
        face->glyphs, end, cp,
        [](const media_tables::TableGlyph& g, char32_t wanted) { return g.cp < wanted; });
    return at != end && at->cp == cp ? at : nullptr;
  }

 private:
  std::string family_;
  std::map<int, LineCell> cells_;
  std::map<std::pair<int, char32_t>, MonoGlyph> glyphs_;
};

class TableFaces {
 public:
  GlyphSource* FaceFor(const std::string& family, std::string& error) {
    auto it = byFamily_.find(family);
    if (it != byFamily_.end()) return &it->second;
    for (const media_tables::TableFace& face : media_tables::Faces())
      if (face.family == family) return &byFamily_.emplace(family, family).first->second;
    error = "velkaro: no built-in glyphs of the face " + family;
    return nullptr;
  }

 private:
  std::map<std::string, TableFaceSource> byFamily_;
};

// Every character of `mustShow` (line breaks aside) at every size the
// table holds for `family`; the first one missing otherwise.
std::optional<char32_t> FirstMissing(const std::string& family, std::string_view mustShow) {
  // A character passes only when every table size of the family has it, so any size may later be
  // drawn; "\n" and "\r" are skipped.
  for (char32_t cp : DecodeUtf8(mustShow)) {
    if (cp == U'\n' || cp == U'\r') continue;
    for (const media_tables::TableFace& face : media_tables::Faces())
      if (face.family == family && !TableFaceSource::Lookup(&face, cp)) return cp;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string_view mustShow,
                                                     std::string& error) {
  // Shared with the lookup lambda below, which keeps it alive for the renderer's lifetime.
  auto faces = std::make_shared<TableFaces>();
  const std::string family = "宋体";
  // Confirms the family exists before checking characters; FaceFor writes the error line.
  if (!faces->FaceFor(family, error)) return nullptr;
  if (std::optional<char32_t> missing = FirstMissing(family, mustShow)) {
    // 96 bytes hold the message for any code point; snprintf would cut a longer one short.
    char line[96];
    std::snprintf(line, sizeof line, "velkaro: the built-in glyphs lack U+%04X",
                  static_cast<unsigned>(*missing));
    error = line;
    return nullptr;
  }
  return CreateGlyphTextRenderer(
      [faces](const std::string& name, std::string& why) { return faces->FaceFor(name, why); });
}

std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string& error) {
  // An empty `mustShow` only checks that the default family has built-in glyphs.
  return CreateFontTextRenderer({}, error);
}

}  // namespace velkaro
