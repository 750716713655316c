#pragma once
// Sleeping until input arrives or a time has passed. On X11 the game waits
// on the display connection itself: SDL's own wait sends itself wake-up
// messages through a second connection, and one of those still in flight
// when the window closes makes Xlib end the program with a BadWindow error.

#include <SDL.h>

namespace velkaro::platform {

class InputWait {
 public:
  explicit InputWait(SDL_Window* window);
  // Returns when input may have arrived or after `timeoutMs` (-1: no limit).
  void Wait(int timeoutMs) const;

 private:
  int connection_ = -1;      // the X display connection's descriptor, or -1
  void* display_ = nullptr;  // the X Display, when on X11
};

}  // namespace velkaro::platform
