#pragma once
// The window's icon, from the built-in PNG pictures.

#include <SDL.h>

namespace velkaro::platform {

// Sets the 32-pixel icon, or the largest one built in; none when there is none.
void SetWindowIcon(SDL_Window* window);

}  // namespace velkaro::platform
