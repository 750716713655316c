// Feeds arbitrary texts and font choices to the real text renderer (faces
// found through fontconfig, drawn with FreeType). The first four bytes choose
// the font and colour, the rest is the text. A picture that comes back must
// be well-formed and in two colours; anything else is a finding.

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "media/text/font_text_renderer.h"

namespace {

// A fixed set of names keeps the renderer's face cache bounded: installed
// Song faces, names that fall back to one, and no name at all.
const std::array<const char*, 8> kFaces = {"宋体",           "",     "新宋体",      "SimSun",
                                           "AR PL UMing CN", "黑体", "Courier New", "nonexistent"};
const std::array<velkaro::Rgb, 4> kColours = {0x000000, 0xFFFFFF, 0xFF0000, 0x0A246A};

// The renderer keeps every glyph it drew; a fresh one now and then keeps a
// long run from filling memory with glyphs the game never draws.
constexpr int kRunsPerRenderer = 4096;

velkaro::TextRenderer& Renderer() {
  static std::unique_ptr<velkaro::TextRenderer> renderer;
  static int runs = 0;
  if (!renderer || ++runs % kRunsPerRenderer == 0) {
    std::string error;
    renderer = velkaro::CreateFontTextRenderer(error);
    if (!renderer) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
  }
  return *renderer;
}

void Check(const velkaro::Picture& p, velkaro::Rgb colour) {
  if (!p.Usable() || p.frames.size() != 1 || p.width <= 0 || p.height <= 0) std::abort();
  const velkaro::Frame& frame = p.frames[0];
  if (frame.pixels.size() != static_cast<size_t>(p.width) * p.height) std::abort();
  if (!frame.transparentColour) std::abort();
  for (uint32_t pixel : frame.pixels)
    if (pixel != colour && pixel != *frame.transparentColour) std::abort();
}

}  // namespace

// Fontconfig keeps a few blocks for the process's life; run with
// LSAN_OPTIONS=suppressions=tests/lsan.supp so they are not taken for leaks.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Renderer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  velkaro::FontSpec style;
  style.face = kFaces[data[0] % kFaces.size()];
  style.height = static_cast<int8_t>(data[1]);
  style.italic = data[2] & 1;
  style.underline = data[2] & 2;
  style.strikeOut = data[2] & 4;
  style.weight = data[2] & 8 ? 700 : 400;
  const bool dialogFont = data[2] & 16;
  const velkaro::Rgb colour = kColours[data[3] % kColours.size()];
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  std::optional<velkaro::FontSpec> font;
  if (!dialogFont) font = style;
  velkaro::PicturePtr picture = Renderer().Render(text, font, colour);
  if (text.empty() && picture) std::abort();
  if (picture) Check(*picture, colour);
  return 0;
}
