#pragma once
// SDL keys as the stage's key event wants them: Windows virtual-key codes and
// the modifier sum 1 Ctrl, 2 Shift, 4 Alt.

#include <SDL.h>

namespace velkaro::platform {

// The virtual-key code of a key, or 0 for keys the game has no code for.
// The keycode follows the keyboard layout, as letters do on the desktop; the
// scancode is the fallback for letters and digits on non-Latin layouts.
int VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode);

// The modifier state of a key press. A modifier key does not count itself:
// pressing Shift alone reports 0, Shift with Ctrl held reports 1.
int ModifierState(Uint16 sdlMods, int virtualKey);

}  // namespace velkaro::platform
