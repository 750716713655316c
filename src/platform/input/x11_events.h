#pragma once
// What SDL does not tell about an X11 window, read from the X events it
// passes on as SDL_SYSWMEVENT: whether the window is fully covered (then
// nothing needs drawing), and which keys were already held down when the
// window got the focus. X sends the repeats of a key held in another
// window to whichever window has the focus, and SDL reports the first of
// them as a fresh press; a key held from elsewhere must not act in the game.
// On any other video driver it learns nothing and drops nothing.

#include <SDL.h>

#include <bitset>

namespace velkaro::platform {

class X11Events {
 public:
  // Asks SDL for the X events and X for the window's visibility changes.
  explicit X11Events(SDL_Window* window);

  enum class Note { kNothing, kCovered, kUncovered, kPressOfKeyHeldBeforeFocus };
  // Reads one SDL_SYSWMEVENT. kPressOfKeyHeldBeforeFocus: the key-down
  // SDL makes of this press (its next event) is to be dropped.
  Note Take(const SDL_SysWMmsg& message);

 private:
  void* display_ = nullptr;  // the X Display, when on X11
  unsigned long window_ = 0;
  bool focused_ = false;
  std::bitset<256> heldBeforeFocus_;  // by X key code
};

}  // namespace velkaro::platform
