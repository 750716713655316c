// Texts drawn from a face's glyphs, monochrome, in one flat colour on a key
// colour that becomes the picture's transparent colour.
#include "media/text/glyph_text_renderer.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "media/text/text_lines.h"

namespace velkaro {

namespace {

// EffectiveFont clamps heights to kMaxPixels; Draw refuses any picture wider or taller than
// kMaxSide or larger than kMaxArea (16,777,216 pixels).
constexpr int kMaxPixels = 256;        // character height
constexpr int kMaxSide = 8192;         // picture width or height
constexpr int64_t kMaxArea = 1 << 24;  // pixels of one picture

// The decoded lines, each line's width in pixels (bold widening included), the widest of them, and
// the total height with gaps.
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
  // Points outside the canvas are dropped, so a glyph with a negative `left` or a bold stroke past
  // the last column is clipped, not written out of bounds.
  void Plot(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
      pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  }
  std::vector<uint32_t>& Pixels() { return pixels_; }

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

// Renders are cached by weak pointer: a text drawn again while its earlier picture is still held
// elsewhere gets that same picture back.
class GlyphTextRenderer : public TextRenderer {
 public:
  explicit GlyphTextRenderer(FaceLookup faceFor) : faceFor_(std::move(faceFor)) {}

  PicturePtr Render(std::string_view utf8, const std::optional<FontSpec>& font,
                    Rgb colour) override;

 private:
  PicturePtr Draw(std::string_view utf8, const FontSpec& style, Rgb colour);
  Layout Measure(GlyphSource& face, std::string_view utf8, const FontSpec& style);
  void DrawLine(Canvas& canvas, GlyphSource& face, const FontSpec& style,
                const std::u32string& line, int top, int baseline, Rgb colour);
  void PruneCache();

  FaceLookup faceFor_;
  std::unordered_map<std::string, std::weak_ptr<const Picture>> cache_;
  // The cache size at which expired entries are next swept.
  size_t pruneAt_ = 64;
};

bool IsBold(const FontSpec& style) {
  return style.weight >= 700;
}

// NUL bytes separate the text, the face name and the numbers; the three flags become one digit
// each, so "A" in 宋体 at 12 pixels, weight 400, no flags, colour 255 gives "A", NUL, "宋体", NUL,
// "12,400,000,255".
std::string CacheKey(std::string_view utf8, const FontSpec& f, Rgb colour) {
  std::string key(utf8);
  key += '\0' + f.face + '\0' + std::to_string(f.height) + ',' + std::to_string(f.weight) + ',' +
         std::to_string(f.italic) + std::to_string(f.underline) + std::to_string(f.strikeOut) +
         ',' + std::to_string(colour);
  return key;
}

PicturePtr GlyphTextRenderer::Render(std::string_view utf8, const std::optional<FontSpec>& font,
                                     Rgb colour) {
  // Returned before any face lookup.
  if (utf8.empty()) return nullptr;
  FontSpec style = EffectiveFont(font);
  // Only the low 24 bits count, so colours that differ only in the top byte share one cache key
  // and one picture.
  colour &= 0xFFFFFFu;
  std::string key = CacheKey(utf8, style, colour);
  // An expired entry falls through here, and the new picture replaces it below.
  if (auto it = cache_.find(key); it != cache_.end())
    if (PicturePtr kept = it->second.lock()) return kept;
  PicturePtr picture = Draw(utf8, style, colour);
  // Failed draws are not cached, so they are tried again on the next call.
  if (picture) {
    cache_[key] = picture;
    PruneCache();
  }
  return picture;
}

// Forgets texts nobody shows any more, so changing counters do not pile up.
void GlyphTextRenderer::PruneCache() {
  // Sweeps only at the threshold, then sets it to twice the survivors but at least 64: with 64
  // entries of which 10 live, the next sweep comes at 64 again; with 50 live, at 100.
  if (cache_.size() < pruneAt_) return;
  std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
  pruneAt_ = std::max<size_t>(64, cache_.size() * 2);
}

Layout GlyphTextRenderer::Measure(GlyphSource& face, std::string_view utf8, const FontSpec& style) {
  Layout layout;
  layout.cell = face.CellAt(style.height);
  // Must match DrawLine, whose pen moves one extra column per bold letter.
  const int extra = IsBold(style) ? 1 : 0;  // the doubled stroke widens every letter
  for (std::string_view text : SplitTextLines(utf8)) {
    std::u32string line = DecodeUtf8(text);
    int width = 0;
    // Each GlyphAt here also fills the face's cache, which DrawLine then reads.
    for (char32_t cp : line) width += face.GlyphAt(style.height, cp).advance + extra;
    layout.width = std::max(layout.width, width);
    layout.widths.push_back(width);
    layout.lines.push_back(std::move(line));
  }
  const int count = static_cast<int>(layout.lines.size());
  // Lines are stacked with a 2-row gap between them; e.g. 3 lines with a 16-row cell give 3*16 +
  // 2*2 = 52 rows.
  layout.height = count * layout.cell.lineHeight + 2 * (count - 1);
  return layout;
}

void GlyphTextRenderer::DrawLine(Canvas& canvas, GlyphSource& face, const FontSpec& style,
                                 const std::u32string& line, int top, int baseline, Rgb colour) {
  // Bold plots every ink pixel twice, one column apart, and moves the pen one column further per
  // letter.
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

PicturePtr GlyphTextRenderer::Draw(std::string_view utf8, const FontSpec& style, Rgb colour) {
  std::string error;
  // The lookup's error line is discarded here; a family without glyphs only makes this text fail
  // to render.
  GlyphSource* face = faceFor_(style.face, error);
  if (!face) return nullptr;
  Layout layout = Measure(*face, utf8, style);
  // A text made only of line breaks measures 0 wide and is refused here, as is any picture past
  // the limits.
  if (layout.width <= 0 || layout.height <= 0 || layout.width > kMaxSide ||
      layout.height > kMaxSide || int64_t{layout.width} * layout.height > kMaxArea)
    return nullptr;
  // White letters sit on black, all others on white; the key is see-through.
  const Rgb key = colour == 0xFFFFFFu ? 0x000000u : 0xFFFFFFu;
  Canvas canvas(layout.width, layout.height, key);
  const LineCell cell = layout.cell;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    // Matches Measure's layout: the 2-row gap is added once per earlier line.
    const int top = static_cast<int>(i) * (cell.lineHeight + 2);
    DrawLine(canvas, *face, style, layout.lines[i], top, cell.baseline, colour);
    // The underline lies one row below the baseline and the strike-out at two thirds of the
    // baseline's depth; e.g. baseline 12 puts it on row 8 of the line.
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
  // The pixels are moved out; the canvas is not used after this.
  frame.pixels = std::move(canvas.Pixels());
  frame.transparentColour = key;
  picture->frames.push_back(std::move(frame));
  picture->Finish();
  return picture;
}

}  // namespace

// A zero height becomes 12 and a negative one its magnitude, then clamped to 1..256: -300 gives
// 300, then 256. An empty face name becomes 宋体.
FontSpec EffectiveFont(const std::optional<FontSpec>& font) {
  FontSpec style = font.value_or(FontSpec{});
  if (style.height == 0) style.height = 12;
  style.height = std::clamp(style.height < 0 ? -style.height : style.height, 1, kMaxPixels);
  if (style.face.empty()) style.face = "宋体";
  return style;
}

std::unique_ptr<TextRenderer> CreateGlyphTextRenderer(FaceLookup faceFor) {
  return std::make_unique<GlyphTextRenderer>(std::move(faceFor));
}

}  // namespace velkaro
