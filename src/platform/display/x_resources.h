#pragma once
// The desktop's Xft.dpi setting, read from the X resources of the display
// the window is on (the setting desktops change for their scale).

#include <SDL.h>

#include <optional>
#include <string>

namespace velkaro::platform {

// Xft.dpi as written in the resources; nothing when it is not set, or when
// the window is not on an X display.
std::optional<std::string> XftDpiOf(SDL_Window* window);

}  // namespace velkaro::platform
