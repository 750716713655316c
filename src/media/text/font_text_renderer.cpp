// Texts drawn with a Song face from its embedded bitmaps, monochrome, in one
// flat colour on a key colour that becomes the picture's transparent colour.
#include "media/text/font_text_renderer.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "media/text/font_face.h"
#include "media/text/text_lines.h"
#include "media/text/text_renderer.h"

namespace velkaro {

namespace {

constexpr const char* kInstallHint =
    ": install the Debian package fonts-arphic-uming (apt-get install fonts-arphic-uming)";
constexpr int kMaxPixels = 256;        // character height
constexpr int kMaxSide = 8192;         // picture width or height
constexpr int64_t kMaxArea = 1 << 24;  // pixels of one picture

// The system's default dialog font is the same Song face at 12 pixels.
FontSpec EffectiveFont(const std::optional<FontSpec>& font) {
  FontSpec style = font.value_or(FontSpec{});
  if (style.height == 0) style.height = 12;
  style.height = std::clamp(style.height < 0 ? -style.height : style.height, 1, kMaxPixels);
  if (style.face.empty()) style.face = "宋体";
  return style;
}

struct Layout {
  std::vector<std::u32string> lines;
  std::vector<int> widths;
  LineCell cell;
  int width = 0, height = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb key)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, key) {}
  void Plot(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
      pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  }
  std::vector<uint32_t>& Pixels() { return pixels_; }

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

class FontTextRenderer : public TextRenderer {
 public:
  // `fixed` set: every typeface name uses it; else faces come from fontconfig,
  // each one showing every character of `needed`.
  explicit FontTextRenderer(std::shared_ptr<FontFace> fixed, std::u32string needed = {})
      : fixed_(std::move(fixed)), needed_(std::move(needed)) {}

  PicturePtr Render(std::string_view utf8, const std::optional<FontSpec>& font,
                    Rgb colour) override;
  FontFace* FaceFor(const std::string& family, std::string& error);

 private:
  PicturePtr Draw(std::string_view utf8, const FontSpec& style, Rgb colour);
  Layout Measure(FontFace& face, std::string_view utf8, const FontSpec& style);
  void DrawLine(Canvas& canvas, FontFace& face, const FontSpec& style, const std::u32string& line,
                int top, int baseline, Rgb colour);
  void PruneCache();

  std::shared_ptr<FontFace> fixed_;
  std::u32string needed_;
  std::map<std::string, std::shared_ptr<FontFace>> byFamily_;
  std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> byFile_;
  std::unordered_map<std::string, std::weak_ptr<const Picture>> cache_;
  size_t pruneAt_ = 64;
};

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
  if (search.nearest.empty()) return "velkaro: no usable font for " + family + kInstallHint;
  constexpr size_t kShown = 24;
  std::string missing = EncodeUtf8(std::u32string_view(search.missing).substr(0, kShown));
  if (search.missing.size() > kShown) missing += "...";
  return "velkaro: no installed font shows all of the game's texts (" + search.nearest +
         " lacks \"" + missing + "\")" + kInstallHint;
}

bool IsBold(const FontSpec& style) {
  return style.weight >= 700;
}

std::string CacheKey(std::string_view utf8, const FontSpec& f, Rgb colour) {
  std::string key(utf8);
  key += '\0' + f.face + '\0' + std::to_string(f.height) + ',' + std::to_string(f.weight) + ',' +
         std::to_string(f.italic) + std::to_string(f.underline) + std::to_string(f.strikeOut) +
         ',' + std::to_string(colour);
  return key;
}

FontFace* FontTextRenderer::FaceFor(const std::string& family, std::string& error) {
  if (fixed_) return fixed_.get();
  if (auto it = byFamily_.find(family); it != byFamily_.end()) return it->second.get();
  FaceSearch search = FindFaceShowing(family, needed_);
  if (!search.found) {
    error = NoFaceLine(family, search);
    return nullptr;
  }
  const FontLocation& where = *search.found;
  auto& face = byFile_[{where.path, where.index}];
  if (!face) face = FontFace::Open(where.path, where.index, error);
  if (!face) return nullptr;
  byFamily_[family] = face;
  return face.get();
}

PicturePtr FontTextRenderer::Render(std::string_view utf8, const std::optional<FontSpec>& font,
                                    Rgb colour) {
  if (utf8.empty()) return nullptr;
  FontSpec style = EffectiveFont(font);
  colour &= 0xFFFFFFu;
  std::string key = CacheKey(utf8, style, colour);
  if (auto it = cache_.find(key); it != cache_.end())
    if (PicturePtr kept = it->second.lock()) return kept;
  PicturePtr picture = Draw(utf8, style, colour);
  if (picture) {
    cache_[key] = picture;
    PruneCache();
  }
  return picture;
}

// Forgets texts nobody shows any more, so changing counters do not pile up.
void FontTextRenderer::PruneCache() {
  if (cache_.size() < pruneAt_) return;
  std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
  pruneAt_ = std::max<size_t>(64, cache_.size() * 2);
}

Layout FontTextRenderer::Measure(FontFace& face, std::string_view utf8, const FontSpec& style) {
  Layout layout;
  layout.cell = face.CellAt(style.height);
  const int extra = IsBold(style) ? 1 : 0;  // the doubled stroke widens every letter
  for (std::string_view text : SplitTextLines(utf8)) {
    std::u32string line = DecodeUtf8(text);
    int width = 0;
    for (char32_t cp : line) width += face.GlyphAt(style.height, cp).advance + extra;
    layout.width = std::max(layout.width, width);
    layout.widths.push_back(width);
    layout.lines.push_back(std::move(line));
  }
  const int count = static_cast<int>(layout.lines.size());
  layout.height = count * layout.cell.lineHeight + 2 * (count - 1);
  return layout;
}

void FontTextRenderer::DrawLine(Canvas& canvas, FontFace& face, const FontSpec& style,
                                const std::u32string& line, int top, int baseline, Rgb colour) {
  const int strokes = IsBold(style) ? 2 : 1;
  int pen = 0;
  for (char32_t cp : line) {
    const MonoGlyph& g = face.GlyphAt(style.height, cp);
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x) {
        if (!g.bits[static_cast<size_t>(y) * g.width + x]) continue;
        for (int s = 0; s < strokes; ++s)
          canvas.Plot(pen + g.left + x + s, top + baseline - g.top + y, colour);
      }
    pen += g.advance + strokes - 1;
  }
}

void DrawRule(Canvas& canvas, int width, int y, Rgb colour) {
  for (int x = 0; x < width; ++x) canvas.Plot(x, y, colour);
}

PicturePtr FontTextRenderer::Draw(std::string_view utf8, const FontSpec& style, Rgb colour) {
  std::string error;
  FontFace* face = FaceFor(style.face, error);
  if (!face) return nullptr;
  Layout layout = Measure(*face, utf8, style);
  if (layout.width <= 0 || layout.height <= 0 || layout.width > kMaxSide ||
      layout.height > kMaxSide || int64_t{layout.width} * layout.height > kMaxArea)
    return nullptr;
  // White letters sit on black, all others on white; the key is see-through.
  const Rgb key = colour == 0xFFFFFFu ? 0x000000u : 0xFFFFFFu;
  Canvas canvas(layout.width, layout.height, key);
  const LineCell cell = layout.cell;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const int top = static_cast<int>(i) * (cell.lineHeight + 2);
    DrawLine(canvas, *face, style, layout.lines[i], top, cell.baseline, colour);
    if (style.underline) DrawRule(canvas, layout.widths[i], top + cell.baseline + 1, colour);
    if (style.strikeOut) DrawRule(canvas, layout.widths[i], top + cell.baseline * 2 / 3, colour);
  }
  // One flat colour: whatever is not exactly the key becomes the text colour.
  for (uint32_t& p : canvas.Pixels())
    if (p != key) p = colour;
  auto picture = std::make_shared<Picture>();
  picture->width = layout.width;
  picture->height = layout.height;
  Frame frame;
  frame.pixels = std::move(canvas.Pixels());
  frame.transparentColour = key;
  picture->frames.push_back(std::move(frame));
  picture->Finish();
  return picture;
}

}  // namespace

std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string_view mustShow,
                                                     std::string& error) {
  auto renderer = std::make_unique<FontTextRenderer>(nullptr, DecodeUtf8(mustShow));
  if (!renderer->FaceFor("宋体", error)) return nullptr;
  return renderer;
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
  return std::make_unique<FontTextRenderer>(std::move(face));
}

}  // namespace velkaro
