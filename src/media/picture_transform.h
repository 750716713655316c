#pragma once
// The settings that turn an object's source picture into the picture it
// displays: flips, rotation, zoom, tint and brightness.

#include "media/picture.h"

namespace velkaro {

struct PictureSettings {
  int turnType = 0;  // 0 none, 1 left-right, 2 top-bottom, 3 both
  bool rotateFollow = false;
  int angle = 0;    // 0..359, clockwise from straight up
  int zoom = 1000;  // per mille
  Rgb trendColor = 0xFFFFFF;
  int trendDepth = 0;  // percent
  int light = 0;

  bool IsNeutral() const {
    return (!rotateFollow || angle == 0) && trendDepth <= 0 && light == 0 && zoom == 1000 &&
           (turnType < 1 || turnType > 3);
  }
  bool operator==(const PictureSettings&) const = default;
};

// The displayed picture: the source itself when the settings are neutral,
// else a transformed copy. Equal (source, settings) pairs share one result
// for as long as anyone holds it, so a hundred turned mines hold one picture.
PicturePtr BuildDisplayedPicture(const PicturePtr& source, const PictureSettings& settings);

}  // namespace velkaro
