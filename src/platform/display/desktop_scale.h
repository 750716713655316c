#pragma once
// The scale the desktop asks for, and the window size that follows from it.
// A desktop at 200 % (GDK_SCALE=2, Xft.dpi 192, or a Wayland output of
// scale 2) doubles every pixel; fractions are dropped, since a block of 1.5
// pixels cannot be drawn without blurring. The window never outgrows the
// usable part of the screen.

#include <optional>
#include <string>

namespace velkaro::platform {

struct DesktopHints {
  std::optional<std::string> gdkScale;  // the GDK_SCALE variable, when set
  std::optional<std::string> xftDpi;    // Xft.dpi from the X resources, when set
  int outputScale = 0;                  // the Wayland output's scale, 0 when none
};

// The whole-number part of the first hint that says something: GDK_SCALE,
// then Xft.dpi / 96, then the output scale; 1 when none does.
int DesktopScale(const DesktopHints& hints);

// The largest scale from `wanted` down to 1 at which a window of
// pictureWidth x pictureHeight, with `frame` pixels of decoration added to
// each dimension, fits into usableWidth x usableHeight (1 if none does).
int FitScale(int wanted, int pictureWidth, int pictureHeight, int frameWidth, int frameHeight,
             int usableWidth, int usableHeight);

}  // namespace velkaro::platform
