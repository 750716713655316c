#pragma once
// The game window on the desktop: fixed client size, centred, with its title
// and icon. With a graphics card the frame goes through a streaming texture
// presented in step with the screen's refresh; where drawing would be done by
// the CPU anyway (a software rasteriser, as under Xvfb), only the changed
// rectangles are copied to the window's own surface, which costs far less.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "media/rect.h"

namespace velkaro::platform {

class DisplayWindow {
 public:
  // nullptr and one line in `error` when the window cannot be made.
  static std::unique_ptr<DisplayWindow> Open(const std::string& title, int width, int height,
                                             std::string& error);
  ~DisplayWindow();
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;

  // Copies the given rectangles of `frame` (0x00RRGGBB, `stride` pixels per
  // row, the window's size) into the texture.
  void Upload(const uint32_t* frame, int stride, std::span<const Rect> rects);
  // Puts what was uploaded on the screen (waits for the refresh with vsync);
  // with nothing uploaded since the last call, the whole frame again.
  void Show();
  // Milliseconds between two refreshes of the window's screen (60 Hz if unknown).
  int RefreshIntervalMs() const;
  SDL_Window* Handle() const { return window_; }

 private:
  DisplayWindow() = default;
  bool CreateParts(const std::string& title, std::string& error);
  bool MakeWindow(const std::string& title);
  void CopyToSurface(const uint32_t* frame, int stride, const Rect& r);

  int width_ = 0, height_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The surface path: the frame wrapped as a surface, and the areas to show.
  SDL_Surface* frameSurface_ = nullptr;
  std::vector<SDL_Rect> pending_;
};

}  // namespace velkaro::platform
