#pragma once
// The two key presses that belong to the window, not to the game: F11 and
// Alt+Enter switch fullscreen on and off. They never reach the stage.

#include <SDL.h>

namespace velkaro::platform {

// Whether this key press is F11 or Alt+Enter (either Enter key, either Alt;
// not with Ctrl, which desktops keep for themselves).
bool IsFullscreenToggle(const SDL_Keysym& key);

}  // namespace velkaro::platform
