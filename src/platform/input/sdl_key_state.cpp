#include "platform/input/sdl_key_state.h"

#include <SDL.h>

#include "game/door.h"
#include "platform/input/key_map.h"

namespace velkaro::platform {

HeldKeys SampleHeldKeys(const Gamepads& pads) {
  HeldKeys held;
  for (int arrow : {vk::kLeft, vk::kRight}) held.Set(arrow, pads.Holds(arrow));
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  // Through the same mapping as key presses, so both Shift keys are 16 and
  // keypad 4 is '4', exactly as the key event reports them.
  for (int sc = 0; sc < count; ++sc) {
    if (!state[sc]) continue;
    auto scancode = static_cast<SDL_Scancode>(sc);
    const int virtualKey = VirtualKeyFor(SDL_GetKeyFromScancode(scancode), scancode);
    if (virtualKey != 0) held.Set(virtualKey, true);
  }
  return held;
}

}  // namespace velkaro::platform
