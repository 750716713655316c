#pragma once
// The mouse pointer: a hand over the link strip, the arrow elsewhere.

#include <SDL.h>

namespace velkaro::platform {

class PointerCursors {
 public:
  PointerCursors();
  ~PointerCursors();
  PointerCursors(const PointerCursors&) = delete;
  PointerCursors& operator=(const PointerCursors&) = delete;

  // Switches only when the wanted shape differs from the one shown.
  void ShowHand(bool hand);

 private:
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  bool handShown_ = false;
};

}  // namespace velkaro::platform
