#pragma once
// Every built-in asset: the drawn pictures and sound, and their file bytes.

#include <map>
#include <string>
#include <vector>

#include "encoders.h"
#include "image.h"

namespace velkaro::assettool {

// A picture as the game sees it, for the preview: its frames and whether
// pure black is see-through as well as the top-left colour.
struct DrawnPicture {
  std::string name;
  IndexedPicture picture;
  bool blackIsClear = false;
};

struct AssetSet {
  RgbaImage background;
  std::vector<DrawnPicture> pictures;  // ship, mine, bullet, missile, explosion, subs 1..8
  std::vector<int16_t> sound;
  std::map<int, RgbaImage> icons;
  RgbaImage handCursor;  // the pointer over the link strip, 32 x 32
  // File bytes by the name of the function that serves them ("Ship",
  // "Submarine3", "IconPng48"...), with the file name for the build tree.
  struct File {
    std::string function;
    std::string fileName;
    Bytes bytes;
  };
  std::vector<File> files;
};

// 256 is for software centres and large desktop views.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// 16, 32 and 48 come from art/iconN.art; the larger ones from DrawIcon.
constexpr int kLargestHandDrawnIcon = 48;

// Draws and encodes everything from the sources in `assetsDir` (assets/).
AssetSet BuildAssets(const std::string& assetsDir);

// The submarines' palette: 256 colours with black at index 16, which their
// control block declares transparent.
IndexedPicture WithBlackAtSixteen(const IndexedPicture& art);

}  // namespace velkaro::assettool
