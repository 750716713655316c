/*
 * Picks out fullscreen key presses; a held Ctrl or GUI rules out both, F11 included.
 */
#include "platform/input/fullscreen_keys.h"

namespace velkaro::platform {

bool IsFullscreenToggle(const SDL_Keysym& key) {
  if (key.mod & (KMOD_CTRL | KMOD_GUI)) return false;
  if (key.sym == SDLK_F11) return true;
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

}  // namespace velkaro::platform
