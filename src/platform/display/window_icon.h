#pragma once
// The window's icon, from the built-in PNG pictures.

#include <SDL.h>

namespace velkaro::platform {

// Gives the window every built-in icon size where the window system takes
// several (X11), and SDL the 32-pixel one (or the largest) elsewhere; no
// icon when none decodes.
void SetWindowIcon(SDL_Window* window);

}  // namespace velkaro::platform
