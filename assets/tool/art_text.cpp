/*
 * Turns the hand-drawn art text format into an IndexedPicture. ParseArt splits the text into
 * lines, drops a trailing carriage return and feeds each line to one Parser, whose palette lookup,
 * line count and owed grid rows carry over from line to line. A frame line without a reuse word
 * puts Line into grid mode until `height` rows have been read, and `size` must come before any
 * frame. ReadArt reads a whole file and passes its path as the name that error messages start
 * with.
 */
#include "art_text.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velkaro::assettool {
namespace {

struct Parser {
  std::string name;
  IndexedPicture picture;
  // Maps each character byte to its palette index; ParseArt fills it with -1, meaning the
  // character has no legend.
  std::array<int, 256> indexOf{};
  int line = 0;
  int rowsWanted = 0;  // grid rows still to read for the last frame

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
  }

  void Colour(std::istringstream& in) {
    std::string key, hex;
    in >> key >> hex;
    if (key.size() != 1 || hex.size() != 6) Fail("expected: colour <char> <RRGGBB>");
    auto k = static_cast<unsigned char>(key[0]);
    if (indexOf[k] >= 0) Fail("colour key used twice");
    if (picture.palette.size() >= 256) Fail("more than 256 colours");
    indexOf[k] = static_cast<int>(picture.palette.size());
    // The six hex digits become one packed Rgb, and the next free index becomes this key's, so
    // indices follow legend order.
    picture.palette.push_back(static_cast<Rgb>(std::stoul(hex, nullptr, 16)));
  }

  void Frame(std::istringstream& in) {
    if (picture.width <= 0) Fail("frame before size");
    IndexedFrame frame;
    std::string how;
    size_t from = 0;
    in >> frame.delayMs >> how >> from;
    if (how.empty()) {
      frame.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
      rowsWanted = picture.height;
    } else {
      // Only frames already read can be reused, so `copy 0` on the first frame line fails.
      if (from >= picture.frames.size()) Fail("no such frame to reuse");
      IndexedPicture one{picture.width, picture.height, picture.palette,
                         {picture.frames[from]}};
      // The source frame is wrapped in a one-frame picture so Mirrored can flip it.
      if (how == "mirror") one = Mirrored(one);
      else if (how != "copy") Fail("expected mirror or copy");
      frame.pixels = one.frames[0].pixels;
    }
    picture.frames.push_back(std::move(frame));
  }

  void Row(const std::string& text) {
    if (static_cast<int>(text.size()) != picture.width)
      Fail("row is " + std::to_string(text.size()) + " wide, not " +
           std::to_string(picture.width));
    for (char c : text) {
      int index = indexOf[static_cast<unsigned char>(c)];
      if (index < 0) Fail(std::string("colour '") + c + "' has no legend");
      picture.frames.back().pixels.push_back(static_cast<uint8_t>(index));
    }
    --rowsWanted;
  }

  void Line(const std::string& text) {
    ++line;
    // In grid mode every line is a row, even blank or '#' lines, so a comment inside a grid counts
    // against the width check.
    if (rowsWanted > 0) return Row(text);
    if (text.empty() || text[0] == '#') return;
    std::istringstream in(text);
    std::string word;
    in >> word;
    if (word == "size") in >> picture.width >> picture.height;
    else if (word == "colour") Colour(in);
    else if (word == "frame") Frame(in);
    else Fail("unknown line: " + text);
  }
};

}  // namespace

IndexedPicture ParseArt(const std::string& text, const std::string& name) {
  Parser parser;
  parser.name = name;
  parser.indexOf.fill(-1);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    parser.Line(line);
  }
  // A file that stops mid-grid would leave the last frame short of pixels.
  if (parser.rowsWanted > 0) parser.Fail("grid ends early");
  if (parser.picture.frames.empty()) parser.Fail("no frame");
  return parser.picture;
}

IndexedPicture ReadArt(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream all;
  all << in.rdbuf();
  return ParseArt(all.str(), path);
}

}  // namespace velkaro::assettool
