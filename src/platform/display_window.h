#pragma once
// The game window on the desktop: fixed client size, centred, with its title
// and icon, and a streaming texture that holds the composed frame.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "playfield/rect.h"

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
  // Puts the whole texture on the screen (waits for the refresh with vsync).
  void Show();
  // Milliseconds between two refreshes of the window's screen (60 Hz if unknown).
  int RefreshIntervalMs() const;
  SDL_Window* Handle() const { return window_; }

 private:
  DisplayWindow() = default;
  bool CreateParts(const std::string& title, std::string& error);

  int width_ = 0, height_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace velkaro::platform
