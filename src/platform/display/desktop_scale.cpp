#include "platform/display/desktop_scale.h"

#include <cstdlib>

namespace velkaro::platform {
namespace {

// A positive number, or 0 for anything else (empty, words, "2x").
double PositiveNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (!end || *end != '\0' || !(value > 0) || value > 1e6) return 0;
  return value;
}

}  // namespace

int DesktopScale(const DesktopHints& hints) {
  // GDK_SCALE is the user's own word for this session: it goes first.
  if (double gdk = PositiveNumber(hints.gdkScale); gdk >= 1) return static_cast<int>(gdk);
  if (double dpi = PositiveNumber(hints.xftDpi); dpi >= 96) return static_cast<int>(dpi / 96);
  if (hints.outputScale >= 1) return hints.outputScale;
  return 1;
}

int FitScale(int wanted, int pictureWidth, int pictureHeight, int frameWidth, int frameHeight,
             int usableWidth, int usableHeight) {
  for (int scale = wanted; scale > 1; --scale) {
    if (pictureWidth * scale + frameWidth <= usableWidth &&
        pictureHeight * scale + frameHeight <= usableHeight) {
      return scale;
    }
  }
  return 1;
}

}  // namespace velkaro::platform
