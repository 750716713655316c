#pragma once
// Puts the 598 x 368 frame on the window at the viewport's whole-number
// scale, centred on the face colour. Two ways: a renderer (a GPU scales the
// texture), or the window's own surface filled by our integer scaler with
// only the changed rectangles (no GPU: the CPU does the work either way,
// and copying only what changed costs least).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/door.h"
#include "media/rect.h"
#include "platform/display/viewport.h"

namespace velkaro::platform {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Copies the given rectangles of the frame (0x00RRGGBB, `stride` pixels a
  // row, the picture's size) towards the screen.
  virtual void Upload(const uint32_t* frame, int stride, std::span<const Rect> rects) = 0;
  // Puts what was uploaded on the screen.
  virtual void Show() = 0;
  // The output changed size (resize, fullscreen): the next upload must
  // carry the whole frame, and the face colour is laid anew.
  virtual void Resized() = 0;
  // Where the picture lies in the output, in output pixels.
  virtual const Viewport& Placement() const = 0;
  // Output pixels per window coordinate (above 1 on high-density Wayland).
  virtual double PixelsPerPoint() const = 0;
};

// With a renderer: a streaming texture drawn scaled by nearest neighbour.
// nullptr, with SDL's reason in `error`, when the texture cannot be made.
std::unique_ptr<Presenter> MakeTexturePresenter(SDL_Window* window, SDL_Renderer* renderer,
                                                int width, int height, std::string& error);
// With the window's surface and our integer scaler. nullptr, with SDL's
// reason in `error`, when the window has no surface (Wayland without GPU).
std::unique_ptr<Presenter> MakeSurfacePresenter(SDL_Window* window, int width, int height,
                                                std::string& error);
// A Wayland window without a GPU: shared-memory buffers filled by our
// integer scaler, only the changed rectangles damaged. nullptr, with the
// reason in `error`, when the window is not a Wayland one.
std::unique_ptr<Presenter> MakeWaylandPresenter(SDL_Window* window, int width, int height,
                                                std::string& error);

}  // namespace velkaro::platform
