#pragma once

#include <string>

#include "asset_set.h"

namespace velkaro::assettool {

// A contact sheet: every frame of every picture at 4x, on a checkerboard and
// on four depths of the stage (sky, surface, mid-sea, deep sea), with the
// game's transparency applied; the mine also turned as it falls; the icons;
// and the stage with the ship on it to judge the waterline. Every picture
// with a copy in `beforeDir` (assets/before/NAME.png, its frames side by
// side; icon-N.png) is shown before (a dark red tab) and after (a green
// tab); and the fireball's frames on a time axis over the explosion
// sound's envelope.
// With `only`, just the pictures whose names begin with it ("scene",
// "icon", "submarine3", "changes", "timeline"...), and at another `scale`
// for a closer look.
RgbaImage DrawPreview(const AssetSet& set, const std::string& beforeDir,
                      const std::string& only = "", int scale = 4);
// Byte sizes of every file and a few numbers about the sound, on stdout.
void PrintSummary(const AssetSet& set);

}  // namespace velkaro::assettool
