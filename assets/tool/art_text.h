#pragma once
// Reads hand-drawn pixel art: a text grid with one character per pixel and a
// legend that gives each character its colour. The file format:
//
//   # a comment
//   size 15 15
//   colour . 000000  background
//   colour r D02020  red band
//   frame 100            (display time in ms, then `size` rows of the grid)
//   ...............
//   frame 100 mirror 0   (frame 0 turned left to right, no grid follows)
//   frame 100 copy 1     (the same pixels as frame 1, no grid follows)
//
// Palette indices follow the order of the `colour` lines.

#include <string>

#include "image.h"

namespace velkaro::assettool {

// Throws std::runtime_error naming the file and line on any mistake.
IndexedPicture ReadArt(const std::string& path);
IndexedPicture ParseArt(const std::string& text, const std::string& name);

}  // namespace velkaro::assettool
