#pragma once
// What SDL leaves undone on an X11 desktop, done through Xlib on SDL's own
// connection: every icon size on the window, a legacy title that old tools
// read right, the frame (not only the client area) centred on the screen,
// and the game's own line when the display connection is lost. On any other
// video driver each of these does nothing.

#include <SDL.h>

#include <string>
#include <vector>

#include "game/door.h"

namespace velkaro::platform {

// Puts every image in `icons` into _NET_WM_ICON, replacing SDL's one size.
void SetX11Icons(SDL_Window* window, const std::vector<HostPicture>& icons);

// WM_NAME as compound text, so that it reads as the same title as
// _NET_WM_NAME (SDL writes the UTF-8 bytes there as if they were Latin-1).
void SetX11LegacyTitle(SDL_Window* window, const std::string& utf8);

// Once the window is mapped: when the window manager reports the frame it
// drew around the window, places that frame's outer corner at ((screen
// width - outer width) / 2, (screen height - outer height) / 2), but never
// above or left of the usable area. Without a reported frame the client
// area stays centred as it was created.
void CentreX11Frame(SDL_Window* window);

// From now on, a lost display connection ends the game with status 1 and the
// line "velkaro: the display connection was lost" instead of Xlib's own.
void SayWhenTheX11DisplayIsLost();

}  // namespace velkaro::platform
