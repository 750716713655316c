#pragma once

#include "asset_set.h"

namespace velkaro::assettool {

// A contact sheet: every frame of every picture at 4x, on a checkerboard and
// on the sea colour, with the game's transparency applied; the icons; and
// the stage with the ship on it to judge the waterline.
RgbaImage DrawPreview(const AssetSet& set);
// Byte sizes of every file and a few numbers about the sound, on stdout.
void PrintSummary(const AssetSet& set);

}  // namespace velkaro::assettool
