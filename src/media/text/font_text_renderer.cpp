// The desktop's text renderer: the glyph renderer fed by Song faces that
// fontconfig finds (or one given file), drawn by FreeType from their
// embedded bitmaps.
#include "media/text/font_text_renderer.h"

#include <map>
#include <utility>

#include "media/text/font_face.h"
#include "media/text/glyph_text_renderer.h"
#include "media/text/text_lines.h"

namespace velkaro {

namespace {

// The text appended to every failure line these factories put into `error`.
constexpr const char* kInstallHint =
    ": install the Debian package fonts-arphic-uming (apt-get install fonts-arphic-uming)";

// Picks the byte count from the code point's range, 1 below 0x80, 2 below 0x800, 3 below 0x10000,
// else 4, and spreads the bits six per trailing byte; e.g. U+5B8B (宋) takes three bytes: 0xE0|0x5
// = E5, 0x80|0x2E = AE, 0x80|0x0B = 8B.
std::string EncodeUtf8(std::u32string_view text) {
  std::string utf8;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
      utf8 += static_cast<char>(0xC0 | (cp >> 6));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (cp >> 12));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (cp >> 18));
      utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return utf8;
}

// No face at all, or the nearest one and (the first few of) what it lacks.
std::string NoFaceLine(const std::string& family, const FaceSearch& search) {
  // An empty `nearest` means the search found no face with Chinese letters at all, so only the
  // family can be named.
  if (search.nearest.empty()) return "velkaro: no usable font for " + family + kInstallHint;
  // At most 24 missing characters are quoted; with 30 missing the line shows the first 24 followed
  // by "...".
  constexpr size_t kShown = 24;
  std::string missing = EncodeUtf8(std::u32string_view(search.missing).substr(0, kShown));
  if (search.missing.size() > kShown) missing += "...";
  return "velkaro: no installed font shows all of the game's texts (" + search.nearest +
         " lacks \"" + missing + "\")" + kInstallHint;
}

// The faces behind the typeface names: `fixed` for every name when set,
// else the face fontconfig finds for each name that shows all of `needed`.
class InstalledFaces {
 public:
  // A non-null `fixed` answers every family, so `needed` is then never consulted.
  InstalledFaces(std::shared_ptr<FontFace> fixed, std::u32string needed)
      : fixed_(std::move(fixed)), needed_(std::move(needed)) {}

  FontFace* FaceFor(const std::string& family, std::string& error) {
    if (fixed_) return fixed_.get();
    // A family already resolved is answered from the map without another fontconfig search.
    if (auto it = byFamily_.find(family); it != byFamily_.end()) return it->second.get();
    FaceSearch search = FindFaceShowing(family, needed_);
    if (!search.found) {
      error = NoFaceLine(family, search);
      return nullptr;
    }
    const FontLocation& where = *search.found;
    // Keyed by file and face index, so two families that resolve to the same face share one
    // FontFace and its glyph caches; a failed Open leaves a null entry here, which the next
    // request for that file retries.
    auto& face = byFile_[{where.path, where.index}];
    if (!face) face = FontFace::Open(where.path, where.index, error);
    if (!face) return nullptr;
    // Only successes are remembered; a family that found nothing is searched again on its next
    // request.
    byFamily_[family] = face;
    return face.get();
  }

 private:
  std::shared_ptr<FontFace> fixed_;
  std::u32string needed_;
  std::map<std::string, std::shared_ptr<FontFace>> byFamily_;
  std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> byFile_;
};

std::unique_ptr<TextRenderer> RendererOf(const std::shared_ptr<InstalledFaces>& faces) {
  // The lambda holds `faces` by shared pointer, so the faces stay alive as long as the renderer's
  // lookup does.
  return CreateGlyphTextRenderer([faces](const std::string& family, std::string& error) {
    // The cast makes the lambda return GlyphSource*, the type FaceLookup expects; a null FontFace
    // stays null.
    return static_cast<GlyphSource*>(faces->FaceFor(family, error));
  });
}

}  // namespace

std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string_view mustShow,
                                                     std::string& error) {
  auto faces = std::make_shared<InstalledFaces>(nullptr, DecodeUtf8(mustShow));
  // Resolving the default family here reports a missing or incomplete font when the renderer is
  // made, not at its first draw; the face found is then cached for later lookups.
  if (!faces->FaceFor("宋体", error)) return nullptr;
  return RendererOf(faces);
}

std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string& error) {
  return CreateFontTextRenderer({}, error);
}

std::unique_ptr<TextRenderer> CreateFontTextRendererFromFile(const std::string& path, int faceIndex,
                                                             std::string& error) {
  std::shared_ptr<FontFace> face = FontFace::Open(path, faceIndex, error);
  if (!face) return nullptr;
  if (!ShowsChinese(*face)) {
    error = "velkaro: the font " + path + " has no Chinese letters" + kInstallHint;
    return nullptr;
  }
  // The needed text is left empty because the fixed face answers every family.
  return RendererOf(std::make_shared<InstalledFaces>(std::move(face), std::u32string{}));
}

}  // namespace velkaro
