// velkaro-web-tables: decodes the built-in pictures and renders the glyphs
// of every text the game draws, with the real decoders and font renderer,
// and writes them as the C++ tables the browser's build serves them from
// (media/media_tables.h). Fails when anything cannot be made, so the
// browser's build never lacks a picture or a character.
//
//   velkaro-web-tables OUT.cpp

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "form/builtin_assets.h"
#include "game/drawn_texts.h"
#include "game/session.h"
#include "media/decode/formats.h"
#include "media/media_tables.h"
#include "media/text/font_face.h"
#include "media/text/font_text_renderer.h"
#include "media/text/glyph_text_renderer.h"
#include "media/text/text_lines.h"

namespace velkaro {
namespace {

using decode_detail::Bytes;

struct NamedBytes {
  std::string name;
  Bytes bytes;
};

// The built-in pictures the game decodes. BMP, icon and PCX bytes need no
// table: their decoders are our own and build for the browser as they are.
// The window icons are left out: the page shows the icon files themselves.
std::vector<NamedBytes> GamePictures() {
  std::vector<NamedBytes> all = {{"background", assets::Background()},
                                 {"ship", assets::Ship()},
                                 {"mine", assets::Mine()},
                                 {"bullet", assets::Bullet()},
                                 {"missile", assets::Missile()},
                                 {"explosion", assets::Explosion()},
                                 {"hand cursor", assets::HandCursorPng()}};
  for (int member = 1; member <= 8; ++member)
    all.push_back({"submarine " + std::to_string(member), assets::Submarine(member)});
  return all;
}

std::optional<Picture> DecodeWithLibrary(Bytes bytes, bool& tabled) {
  tabled = true;
  if (StartsWith(bytes, "GIF8", 4)) return decode_detail::DecodeGif(bytes);
  if (StartsWith(bytes, "\x89PNG", 4)) return decode_detail::DecodePng(bytes);
  if (StartsWith(bytes, "\xFF\xD8", 2)) return decode_detail::DecodeJpeg(bytes);
  tabled = false;
  return std::nullopt;
}

// Passes every text to the real renderer and notes the fonts they are drawn in.
class FontRecorder final : public TextRenderer {
 public:
  explicit FontRecorder(std::unique_ptr<TextRenderer> real) : real_(std::move(real)) {}
  PicturePtr Render(std::string_view utf8, const std::optional<FontSpec>& font,
                    Rgb colour) override {
    const FontSpec style = EffectiveFont(font);
    used_->insert({style.face, style.height});
    return real_->Render(utf8, font, colour);
  }
  std::shared_ptr<std::set<std::pair<std::string, int>>> Used() const { return used_; }

 private:
  std::unique_ptr<TextRenderer> real_;
  std::shared_ptr<std::set<std::pair<std::string, int>>> used_ =
      std::make_shared<std::set<std::pair<std::string, int>>>();
};

// The typeface names and heights of every text the game's window draws: the
// window, its templates (whose fonts the counters and the banner keep) and
// the controls are all built when a session starts.
bool FontsTheGameUses(std::set<std::pair<std::string, int>>& used, std::string& error) {
  std::unique_ptr<TextRenderer> real = CreateFontTextRenderer(TextsTheGameDraws(), error);
  if (!real) return false;
  auto recorder = std::make_unique<FontRecorder>(std::move(real));
  auto seen = recorder->Used();
  ManualClock clock;
  SilentSoundPlayer sound;
  Session session(std::move(recorder), clock, sound);
  used = *seen;
  return !used.empty();
}

std::string Escaped(const std::string& utf8) {
  std::string out;
  char octal[8];
  for (unsigned char c : utf8) {
    std::snprintf(octal, sizeof octal, "\\%03o", c);
    out += octal;
  }
  return out;
}

void WriteWords(std::ostream& out, const std::vector<uint32_t>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    out << words[i] << "u,";
    if (i % 16 == 15) out << '\n';
  }
}

bool WritePictures(std::ostream& out, std::string& error) {
  std::ostringstream table;
  int count = 0;
  for (const NamedBytes& each : GamePictures()) {
    bool tabled = false;
    std::optional<Picture> picture = DecodeWithLibrary(each.bytes, tabled);
    if (!tabled) continue;
    if (!picture || !picture->Usable()) {
      error = "the built-in " + each.name + " does not decode";
      return false;
    }
    const std::string name = "kPicture" + std::to_string(count);
    for (size_t f = 0; f < picture->frames.size(); ++f) {
      out << "const uint32_t " << name << "Frame" << f << "[] = {\n";
      WriteWords(out, picture->frames[f].pixels);
      out << "};\n";
    }
    out << "const TableFrame " << name << "Frames[] = {\n";
    for (size_t f = 0; f < picture->frames.size(); ++f)
      out << "  {" << picture->frames[f].displayMs << ", " << name << "Frame" << f << "},\n";
    out << "};\n";
    table << "  {" << media_tables::BytesHash(each.bytes) << "ull, " << each.bytes.size() << ", "
          << picture->width << ", " << picture->height << ", " << picture->frames.size() << ", "
          << name << "Frames},  // " << each.name << "\n";
    ++count;
  }
  out << "const TablePicture kPictures[] = {\n" << table.str() << "};\n\n";
  return true;
}

bool WriteFaces(std::ostream& out, std::string& error) {
  std::set<std::pair<std::string, int>> used;
  if (!FontsTheGameUses(used, error)) {
    if (error.empty()) error = "the game draws no text";
    return false;
  }
  const std::u32string texts = DecodeUtf8(TextsTheGameDraws());
  std::set<char32_t> characters(texts.begin(), texts.end());
  characters.erase(U'\n');
  characters.erase(U'\r');
  std::ostringstream table;
  int faceCount = 0;
  for (const auto& [family, pixels] : used) {
    FaceSearch search = FindFaceShowing(family, texts);
    if (!search.found) {
      error = "no installed face shows every text in " + family;
      return false;
    }
    std::unique_ptr<FontFace> face = FontFace::Open(search.found->path, search.found->index, error);
    if (!face) return false;
    const std::string name = "kFace" + std::to_string(faceCount++);
    std::ostringstream glyphs;
    int glyphCount = 0;
    for (char32_t cp : characters) {  // ascending, as the lookup needs
      const MonoGlyph& g = face->GlyphAt(pixels, cp);
      std::string bits = "nullptr";
      if (!g.bits.empty()) {
        bits = name + "Glyph" + std::to_string(glyphCount);
        out << "const uint8_t " << bits << "[] = {";
        for (uint8_t b : g.bits) out << int{b} << ',';
        out << "};\n";
      }
      glyphs << "  {" << static_cast<uint32_t>(cp) << "u, " << g.width << ", " << g.rows << ", "
             << g.left << ", " << g.top << ", " << g.advance << ", " << bits << "},\n";
      ++glyphCount;
    }
    out << "const TableGlyph " << name << "Glyphs[] = {\n" << glyphs.str() << "};\n";
    const LineCell& cell = face->CellAt(pixels);
    table << "  {\"" << Escaped(family) << "\", " << pixels << ", " << cell.lineHeight << ", "
          << cell.baseline << ", " << glyphCount << ", " << name << "Glyphs},\n";
  }
  out << "const TableFace kFaces[] = {\n" << table.str() << "};\n\n";
  return true;
}

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velkaro-web-tables OUT.cpp\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Made by velkaro-web-tables from the built-in pictures and the game's texts.\n"
         "#include \"media/media_tables.h\"\n\n"
         "namespace velkaro::media_tables {\nnamespace {\n\n";
  std::string error;
  if (!velkaro::WritePictures(out, error) || !velkaro::WriteFaces(out, error)) {
    std::cerr << "velkaro-web-tables: " << error << "\n";
    return 1;
  }
  out << "}  // namespace\n\n"
         "std::span<const TablePicture> Pictures() {\n  return kPictures;\n}\n"
         "std::span<const TableFace> Faces() {\n  return kFaces;\n}\n\n"
         "}  // namespace velkaro::media_tables\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  if (!file) {
    std::cerr << "velkaro-web-tables: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
