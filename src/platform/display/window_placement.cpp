// Sizing and placing the game window: the desktop's scale at start, the
// picture placed anew after every resize, and desktop fullscreen.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/display/desktop_scale.h"
#include "platform/display/display_window.h"
#include "platform/display/x_resources.h"

namespace velkaro::platform {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

void DisplayWindow::Place(const WindowOptions& options) {
  // On high-density Wayland outputs the window is measured in points of
  // several pixels each; that ratio is the output's scale.
  const double pixelsPerPoint = presenter_->PixelsPerPoint();
  DesktopHints hints{Variable("GDK_SCALE"), XftDpiOf(window_),
                     pixelsPerPoint > 1 ? static_cast<int>(std::lround(pixelsPerPoint)) : 0};
  const int wanted = options.scale > 0 ? options.scale : DesktopScale(hints);
  int scale = wanted;
  SDL_Rect usable;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const bool knowsUsable = SDL_GetDisplayUsableBounds(display, &usable) == 0;
  const auto pixels = [&](int points) { return static_cast<int>(points * pixelsPerPoint); };
  int top = 0, left = 0, bottom = 0, right = 0;
  if (knowsUsable) {
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);  // 0s until mapped
    scale = FitScale(wanted, width_, height_, pixels(left + right), pixels(top + bottom),
                     pixels(usable.w), pixels(usable.h));
  }
  const auto points = [&](int count) {
    return static_cast<int>(std::ceil(count / pixelsPerPoint));
  };
  SDL_SetWindowMinimumSize(window_, points(width_), points(height_));
  const int windowWidth = points(width_ * scale), windowHeight = points(height_ * scale);
  SDL_SetWindowSize(window_, windowWidth, windowHeight);
  int x = SDL_WINDOWPOS_CENTERED_DISPLAY(display), y = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
  if (knowsUsable) {
    // Centred, its title bar would lie above the screen: it goes to the
    // top-left of the usable area instead, where it can still be moved.
    if (windowWidth + left + right > usable.w) x = usable.x;
    if (windowHeight + top + bottom > usable.h) y = usable.y;
    if (pixels(usable.w) < width_ || pixels(usable.h) < height_) {
      warning_ = "velkaro: the screen's usable area (" + std::to_string(pixels(usable.w)) + " x " +
                 std::to_string(pixels(usable.h)) + ") is smaller than the game's " +
                 std::to_string(width_) + " x " + std::to_string(height_) +
                 " window: part of it lies off-screen";
    }
  }
  SDL_SetWindowPosition(window_, x, y);
  if (options.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  Resized();
}

bool DisplayWindow::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DisplayWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Resized();
}

void DisplayWindow::Resized() {
  presenter_->Resized();
}

void DisplayWindow::ToPicture(int x, int y, int& pictureX, int& pictureY) const {
  const double perPoint = presenter_->PixelsPerPoint();
  const Viewport& v = presenter_->Placement();
  pictureX = v.PictureX(static_cast<int>(std::floor(x * perPoint)));
  pictureY = v.PictureY(static_cast<int>(std::floor(y * perPoint)));
}

int DisplayWindow::Scale() const {
  return presenter_->Placement().scale;
}

}  // namespace velkaro::platform
