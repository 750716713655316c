#pragma once
// The game window on the desktop: centred, with its title and icon, at the
// desktop's whole-number scale (or the one asked for) as far as the screen
// holds it; resizable and able to go fullscreen, the picture always at the
// largest whole scale that fits, centred. With a graphics card the frame
// goes through a texture; where drawing would be done by the CPU anyway (a
// software rasteriser, as under Xvfb), our integer scaler copies only the
// changed rectangles into the window's own surface (on Wayland, into
// shared-memory buffers), which costs far less.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "media/rect.h"
#include "platform/display/presenter.h"

namespace velkaro::platform {

struct WindowOptions {
  int scale = 0;  // 0: the desktop's
  bool fullscreen = false;
};

class DisplayWindow {
 public:
  // nullptr and one line in `error` when the window cannot be made.
  static std::unique_ptr<DisplayWindow> Open(const std::string& title, int width, int height,
                                             const WindowOptions& options, std::string& error);
  ~DisplayWindow();
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;

  // Copies the given rectangles of `frame` (0x00RRGGBB, `stride` pixels per
  // row, the picture's size) towards the screen.
  void Upload(const uint32_t* frame, int stride, std::span<const Rect> rects);
  // Puts what was uploaded on the screen (waits for the refresh with vsync);
  // with nothing uploaded since the last call, the whole frame again. The
  // first call shows the window.
  void Show();
  // Milliseconds between two refreshes of the window's screen (60 Hz if unknown).
  int RefreshIntervalMs() const;
  SDL_Window* Handle() const { return window_; }

  // Desktop fullscreen on or off.
  void ToggleFullscreen();
  bool Fullscreen() const;
  // The window's size changed: the picture is placed anew.
  void Resized();
  // The picture pixel under a window position (pointer events); positions
  // over the face colour around the picture lie outside the picture.
  void ToPicture(int x, int y, int& pictureX, int& pictureY) const;
  // The scale the picture is shown at now.
  int Scale() const;
  // One line for the player about the window's place (a screen too small
  // to hold it), or nothing.
  const std::string& Warning() const { return warning_; }

 private:
  DisplayWindow() = default;
  bool CreateParts(const std::string& title, std::string& error);
  bool MakeWindow(const std::string& title);
  void Place(const WindowOptions& options);

  int width_ = 0, height_ = 0;
  bool shown_ = false;  // the first frame has gone out
  std::string warning_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace velkaro::platform
