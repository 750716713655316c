#include "platform/sdl_key_state.h"

#include <SDL.h>

#include "platform/key_map.h"

namespace velkaro::platform {

bool SdlKeyState::IsDown(int virtualKey) const {
  if (virtualKey == 0) return false;
  int count = 0;
  const Uint8* held = SDL_GetKeyboardState(&count);
  // Through the same mapping as key presses, so both Shift keys are 16 and
  // keypad 4 is '4', exactly as the key event reports them.
  for (int sc = 0; sc < count; ++sc) {
    if (!held[sc]) continue;
    auto scancode = static_cast<SDL_Scancode>(sc);
    if (VirtualKeyFor(SDL_GetKeyFromScancode(scancode), scancode) == virtualKey) return true;
  }
  return false;
}

}  // namespace velkaro::platform
